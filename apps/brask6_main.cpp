#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5"));
    QMainWindow window;
    window.setWindowTitle(app.applicationName());
    window.resize(777, 582);
    window.show();
    return app.exec();
}
