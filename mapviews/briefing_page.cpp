#include "mapviews/briefing_page.h"

#include "core/platform/paths.h"

#include <QTextEdit>
#include <QVBoxLayout>

BriefingPage::BriefingPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Briefing"));
    RichEdit_Briefing = new QTextEdit(this);
    RichEdit_Briefing->setObjectName(QStringLiteral("RichEdit_Briefing"));
    OpenDialog_Briefing.InitialDir = paths::binFolder() + QLatin1Char('/');
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit_Briefing);
}

void BriefingPage::Button1Click()
{
    // The briefing text's editing and the writing of its file are not built
    // yet; nothing is pending after the call.
    RichEdit_Briefing_Tag = 0;
}
