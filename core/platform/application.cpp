#include "core/platform/application.h"

#include "core/platform/dialogs.h"

#include <exception>

BraskApplication::BraskApplication(int &argc, char **argv) : QApplication(argc, argv)
{}

bool BraskApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool BraskApplication::deliverGuarded(const std::function<bool()> &deliver)
{
    QString message;
    try {
        return deliver();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("An unexpected error occurred.");
    }
    // Shown outside the handler so an exception thrown while the message is up
    // is caught by the nested event loop's own delivery.
    try {
        Dialogs::instance().showMessage(message);
    } catch (...) {
        // Nothing left to tell the user with; the program goes on regardless.
    }
    return false;
}
