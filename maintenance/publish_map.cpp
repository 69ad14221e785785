// Option > Publish your current map: the open map packed for players as
// MapsToPublish/<map>.zip beside it (maintenance/publish.h), from the
// document as it is, unsaved changes included.
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/registry.h"
#include "maintenance/commandmessages.h"
#include "maintenance/publish.h"
#include "mainwindow/tform1.h"

using namespace maintenancemessages;

// The question comes first, so any answer but Ok leaves before the document is read or the packing
// starts. What goes to publishMap is gathered afterwards, as the project stands once the user has
// agreed.
void TForm1::Publishyourcurrentmap1Click()
{
    if (ask(QStringLiteral("that will clean all space line in your zrc File !             \n"
                           "that will ZIP all your needful Files to publish !\n(ktv, zrc, bin, pcx, jpg, txt, doc, rtf)"
                           "\n\nthat will not touch your original Files !!\n\nkeep your original Files, if you want "
                           "edit later again !!\n\n                 Want you continue ?\n"),
            QStringLiteral("  Publish your current Map ?"))
        != dlg::Ok)
        return;
    publish::Project project;
    project.path = projectPath();
    project.fileName = projectFileName();
    project.baseName = projectBaseName();
    project.xml = projectDocument().xml();
    // The string must be exactly "1" to turn joinScript on; any other text, an empty one included,
    // leaves it false.
    project.joinScript = ReadMachineString(BraskRegistryKey, QStringLiteral("temp")) == QLatin1String("1");
    QString reason;
    bool published = false;
    {
        // The inner block limits the wait cursor to the packing, so it is gone before a message
        // box waits for the user. The result and the reason are declared outside because they are
        // needed after it.
        WaitCursor wait;
        published = publish::publishMap(project, &reason);
    }
    if (published)
        Dialogs::instance().showMessage(publish::publishedMessage(project));
    else
        error(QStringLiteral("Your map was not published !\n") + reason,
              QStringLiteral("  Publish your current Map ?"));
}
