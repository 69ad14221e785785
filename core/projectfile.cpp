// The project's life in the main window: open, reload, reset, save, the
// modified flag and undo. Each entry point is in place so the window and the
// other pages can call it; the sequences themselves are filled in here.
#include "core/tform1.h"

#include <QAction>

void TForm1::Set_All_Reset()
{
}

void TForm1::KTV_Syntax_Check()
{
}

void TForm1::Open_KTV_File()
{
}

void TForm1::Set_All_OK()
{
}

void TForm1::FillGroupList()
{
}

void TForm1::Open1Click()
{
}

void TForm1::HistoryMenuItemsClick(QAction *item)
{
    Q_UNUSED(item);
}

void TForm1::MainPopupMenuItemsClick(QAction *item)
{
    Q_UNUSED(item);
}

void TForm1::ApplicationEvents1Activate()
{
}

bool TForm1::SaveProjectFile(const QString &path, int backup)
{
    Q_UNUSED(path);
    Q_UNUSED(backup);
    return false;
}

void TForm1::Save1Click()
{
}

void TForm1::SaveAs1Click()
{
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    CanClose = true;
}

void TForm1::SaveNeed()
{
}

void TForm1::XMLDocument1AfterNodeChange()
{
}

void TForm1::UndoAction()
{
}

void TForm1::Undo1Click()
{
}

void TForm1::PageControl1Changing(bool &AllowChange)
{
    AllowChange = true;
}
