// Info > Check for new update and Download SoundPack: the programs a user
// adds to the data folder's bin, started as the other launchers start theirs.
#include "core/platform/paths.h"
#include "core/platform/shell.h"
#include "maintenance/commandmessages.h"
#include "mainwindow/tform1.h"

#include <QFileInfo>

using namespace maintenancemessages;

namespace {

// A program the user adds to the data folder's bin; "" when it is not there.
QString binProgram(const QString &name)
{
    const QString program = paths::findCaseInsensitive(paths::binFolder(), name);
    return QFileInfo(program).isFile() ? program : QString();
}

void startBinProgram(const QString &program, const QString &caption)
{
    QString reason;
    if (!Shell::instance().startProgram(program, {}, paths::binFolder(), &reason))
        error(reason, caption);
}

} // namespace

void TForm1::Update1Click()
{
    const QString program = binProgram(QStringLiteral("Check.exe"));
    if (program.isEmpty()) {
        // The program's home page instead; its address is a setting.
        Link11Click();
        return;
    }
    startBinProgram(program, QStringLiteral("  Check for new update"));
}

void TForm1::DownloadSoundPack1Click()
{
    const QString program = binProgram(QStringLiteral("Download.exe"));
    if (program.isEmpty()) {
        Dialogs::instance().showMessage(QStringLiteral(" No File exist! Please install Brask new !"));
        return;
    }
    startBinProgram(program, QStringLiteral("  Download SoundPack"));
}
