// Quillet, the standalone script editor: bin/quillet [script [game folder
// [mission name [hand-over file]]]].
#include "script_editor/tform1.h"

#include "core/platform/application.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    BraskApplication app(argc, argv);
    app.setApplicationName(quillet::ApplicationTitle);
    app.setApplicationVersion(quillet::FileVersion);
    quillet::CreateQuilletForms(app.arguments().mid(1));
    quillet::Form1->show();
    // For the start-and-close check of the test run only: closes the main
    // window as the user would, after the given milliseconds.
    bool autoClose = false;
    const int autoCloseMs = qEnvironmentVariableIntValue("BRASK_AUTOCLOSE_MS", &autoClose);
    if (autoClose)
        QTimer::singleShot(autoCloseMs, quillet::Form1, [] { quillet::Form1->close(); });
    const int result = app.exec();
    quillet::DestroyQuilletForms();
    return result;
}
