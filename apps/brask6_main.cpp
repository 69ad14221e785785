#include "core/platform/application.h"
#include "core/platform/dialogs.h"
#include "core/startup.h"
#include "core/tform1.h"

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
    }
    Form1->show();
    const int result = app.exec();
    DestroyBraskForms();
    return result;
}
