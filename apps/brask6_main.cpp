#include "core/platform/application.h"
#include "core/startup.h"
#include "core/tform1.h"

int main(int argc, char *argv[])
{
    BraskApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle);
    if (!CreateBraskForms())
        return 0;
    Form1->show();
    const int result = app.exec();
    DestroyBraskForms();
    return result;
}
