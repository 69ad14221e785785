// Tidrow: lists the maps of a folder and copies, moves or deletes them with
// all their files. It takes no command-line arguments.
#include "map_folder_tool/tform1.h"

#include "core/platform/application.h"

#include <exception>

int main(int argc, char *argv[])
{
    BraskApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tidrow"));
    // A window that cannot be built is reported and the program ends quietly.
    try {
        tidrow::TForm1 window;
        window.show();
        app.exec();
    } catch (const std::exception &e) {
        tidrow::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        tidrow::ShowException(QString());
    }
    return 0;
}
