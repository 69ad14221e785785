#pragma once
// Quillet's passing notices: a small window in the middle of the main window
// that hides by itself and never blocks. Tests install a recording double.

#include <QString>

class QWidget;

namespace quillet {

class Alerts {
public:
    virtual ~Alerts() = default;
    static Alerts &instance();
    static void setInstance(Alerts *alerts); // nullptr restores the real one

    // Shows text over owner (centred on it) for a moment.
    virtual void show(const QString &text, QWidget *owner) = 0;
};

} // namespace quillet
