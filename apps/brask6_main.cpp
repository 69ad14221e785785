#include "core/platform/application.h"
#include "core/platform/dialogs.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"

#include <QTimer>

#include <exception>

int main(int argc, char *argv[])
{
    BraskApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle);
    try {
        if (!CreateBraskForms())
            return 0;
    } catch (const std::exception &error) {
        // A start-up that cannot finish ends the program after telling why.
        Dialogs::instance().messageBox(QString::fromLocal8Bit(error.what()), ApplicationTitle, dlg::Buttons::Ok,
                                       dlg::Icon::Error);
        return 1;
    } catch (...) {
        Dialogs::instance().messageBox(QString(), ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
        return 1;
    }
    Form1->show();
    // For the start-and-close check of the test run only: closes the main
    // window as the user would, after the given milliseconds.
    bool autoClose = false;
    const int autoCloseMs = qEnvironmentVariableIntValue("BRASK_AUTOCLOSE_MS", &autoClose);
    if (autoClose)
        QTimer::singleShot(autoCloseMs, Form1, [] { Form1->close(); });
    const int result = app.exec();
    DestroyBraskForms();
    return result;
}
