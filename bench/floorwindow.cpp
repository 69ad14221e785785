// The floor of a start-up without a map: a minimal Qt window with a tree,
// shown and closed as soon as the event loop runs, as Brask_6 closes itself
// with BRASK_AUTOCLOSE_MS=0.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *tree = new QTreeWidget(&window);
    tree->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
    window.setCentralWidget(tree);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return app.exec();
}
