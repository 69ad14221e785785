#pragma once
// A Dialogs service for the benchmarks of the widget commands.

#include "core/platform/dialogs.h"

namespace bench {

// Answers OK to every question and shows nothing; the commands run as after a
// user's OK.
class QuietDialogs : public Dialogs {
public:
    int messageBox(const QString &, const QString &, dlg::Buttons, dlg::Icon) override { return dlg::Ok; }
    void showMessage(const QString &) override {}
    bool inputQuery(const QString &, const QString &, QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QStringList openFileNames(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
    bool chooseColor(QColor &, const QString &) override { return false; }
    bool printSetup(QPrinter &) override { return false; }
    int showModal(QDialog *) override { return 0; }
    void beep(int, int) override {}
};

} // namespace bench
