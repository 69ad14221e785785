// Info > "New Events Info": five script constructs explained in message boxes.
#include "core/platform/dialogs.h"
#include "mainwindow/tform1.h"

void TForm1::PLOOP1Click()
{
    // Line breaks and tabs inside the one literal lay out the sample.
    Dialogs::instance().showMessage(QStringLiteral("Real Player Loop\n\nPLOOP\n\tactions(player)    \nEND"));
}

void TForm1::GLOOP1Click()
{
    // GLOOP takes the group by name, which matches groupInsertText(): on a line with "gloop" it
    // inserts the name and not the number.
    Dialogs::instance().showMessage(QStringLiteral("Named Group Loop\n\nGLOOP group\n\tactions(item)    \nEND"));
}

void TForm1::ENTER1Click()
{
    // Here and in the LEAVE sample the double slash stands inside the literal, so the user sees
    // it.
    Dialogs::instance().showMessage(
        QStringLiteral("Can 'and never then' replace, but fire again if the condition was false\n\nIF triggers ENTER "
                       "//triggers on first true\n\tactions    \nENDIF"));
}

void TForm1::LEAVE1Click()
{
    Dialogs::instance().showMessage(
        QStringLiteral("IF triggers LEAVE //triggers after last true\n\tactions    \nENDIF"));
}

void TForm1::IFNAME1Click()
{
    Dialogs::instance().showMessage(QStringLiteral(
        "Give the condition a Name\n\nIF [ifname] triggers THEN //optional named if\n\tactions    \nEND"));
}
