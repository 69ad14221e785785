// Tools > MOD Check and Map Clean up (MOD): which game variant the open map
// needs, and removing the items of the others (maintenance/modcheck.h). The
// map comes through the window's OpenProject side; the pages shown again
// are the frame's own.
#include "ai/ais_page.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "maintenance/modcheck.h"
#include "maintenance/tform_mod_clean_up.h"
#include "mainwindow/tform1.h"
#include "scripts/zrc_page.h"

#include <QTabWidget>

void TForm1::MODCheck1Click()
{
    QString verdict;
    {
        WaitCursor wait;
        verdict = modcheck::modCheckVerdict(projectRoot());
    }
    Dialogs::instance().showMessage(modcheck::modCheckMessage(verdict));
}

void TForm1::CleanMOD1Click()
{
    if (Dialogs::instance().showModal(Form_MOD_Clean_Up) != QDialog::Accepted)
        return;
    int count = 0;
    {
        WaitCursor wait;
        UndoAction();
        const modcheck::Keep keep = Form_MOD_Clean_Up->ItemIndex() == 0 ? modcheck::Keep::Tsr : modcheck::Keep::Vrh;
        count = modcheck::cleanUpItems(projectRoot(), keep);

        // Showing the page again lets its show handler rebuild its views.
        const int page = PageControl1->currentIndex();
        const int eventsPage = zrcPage->PageControl_Events->currentIndex();
        PageControl1->setCurrentIndex(0);
        PageControl1->setCurrentIndex(page);
        if (page == 1)
            aisPage->AI_STATE();
        if (page == 9)
            zrcPage->PageControl_Events->setCurrentIndex(eventsPage);
    }
    Dialogs::instance().showMessage(modcheck::cleanUpMessage(count));
}
