// Saving the project: the text is made piece by piece and written through
// the checked writer as it comes.
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "mainwindow/projectfile.h"
#include "mainwindow/tform1.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

bool TForm1::SaveProjectFile(const QString &path, int backup)
{
    Dialogs &dialogs = Dialogs::instance();
    // The project's own file: the backup copies it and a reload compares its
    // age, also when Save As writes another file.
    const QString project = FProjectPath;
    // A copy of that name is never overwritten; a copy that cannot be made
    // is no reason to keep the map from being saved, but the user hears why.
    QString copy, whyNoCopy;
    bool copied = true;
    if (backup == 1) {
        copy = paths::join(paths::binFolder(), QLatin1Char('_') + QFileInfo(project).fileName() + QLatin1Char('_')
                                                   + projectfile::backupStamp(QDateTime::currentDateTime()));
        copied = QFileInfo::exists(copy) || textfile::copyFile(project, copy, &whyNoCopy);
    }
    FillBackupMenu();

    QString error;
    bool saved = false;
    if (!XMLDocument1->isActive()) {
        // Writing nothing over a map would destroy it.
        error = QStringLiteral("No map is loaded.");
    } else {
        // What an earlier save of this map left when it was killed goes first.
        textfile::removeLeftPartials(path);
        // The text goes to the file piece by piece as it is made; the file
        // replaces the map only when every write and the sync succeeded.
        textfile::CheckedFile file(path);
        bool written = file.open();
        if (written) {
            textfile::PieceWriter writer(file);
            const bool made = XMLDocument1->writeSavedXml(
                [&writer](const char *data, qsizetype size) { return writer.put(data, size); });
            written = writer.finish() && made && writer.written() > 0;
        }
        saved = written && file.commit();
        error = file.errorString();
        if (error.isEmpty())
            error = QStringLiteral("No map is loaded.");
    }
    if (!copied)
        dialogs.messageBox(QStringLiteral("No backup of your map was made to \"%1\" !\n%2")
                               .arg(QDir::toNativeSeparators(copy), whyNoCopy),
                           QStringLiteral("  Backup failed !!"), dlg::Buttons::Ok, dlg::Icon::Warning);
    if (saved) {
        FFileAge = FileAgeText(project);
        return true;
    }
    dialogs.messageBox(
        QStringLiteral("Your map was not saved to \"%1\" !\n%2").arg(QDir::toNativeSeparators(path), error),
        QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
    return false;
}
