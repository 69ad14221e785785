#pragma once
// The application object of our programs. An exception a handler throws never
// crosses the event loop: its message is shown through Dialogs and the program
// goes on, as the user expects of a desktop program that met a bad file.

#include <QApplication>
#include <functional>

class BraskApplication : public QApplication {
public:
    BraskApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs deliver; an exception it throws is shown through Dialogs and the
    // result is false. notify() delivers every event through this.
    static bool deliverGuarded(const std::function<bool()> &deliver);
};
