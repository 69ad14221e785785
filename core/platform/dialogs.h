#pragma once
// Every interaction with the user goes through this service: message boxes,
// input queries, file and folder dialogs, modal forms and the beep. The normal
// implementation uses Qt; tests install a recording double (tests/support).
// No other code calls QMessageBox or QDialog::exec directly.

#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

namespace dlg {
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Error, Warning, Information, Question };
// The Windows button ids, so code reads like the message-box calls it replaces.
enum Result { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace dlg

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The installed service (a QtDialogs unless a test installed another).
    static Dialogs &instance();
    // Installs a service; nullptr restores the Qt one. Does not take ownership.
    static void setInstance(Dialogs *dialogs);

    // Returns the pressed button as dlg::Result.
    virtual int messageBox(const QString &text, const QString &caption, dlg::Buttons buttons = dlg::Buttons::Ok,
                           dlg::Icon icon = dlg::Icon::None) = 0;
    // A plain message with the application's title as caption and an OK button.
    virtual void showMessage(const QString &text) = 0;
    // True when OK was pressed; value holds the initial text and receives the answer.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;

    // File dialogs return "" (or an empty list) on Cancel. filter is a Qt
    // filter string ("Project (*.ktv);;All files (*)").
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QStringList openFileNames(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString existingFolder(const QString &caption, const QString &folder) = 0;
    // True and color set when a colour was chosen.
    virtual bool chooseColor(QColor &color, const QString &caption = QString()) = 0;
    // The print dialog; true when the user chose to print.
    virtual bool printSetup(QPrinter &printer) = 0;

    // Runs a form modally and returns its result (QDialog::result()).
    virtual int showModal(QDialog *form) = 0;

    // A short tone; the end of long operations and refusals (600 Hz, 40 ms).
    virtual void beep(int frequency = 600, int milliseconds = 40) = 0;
};

// The Qt implementation.
class QtDialogs : public Dialogs {
public:
    int messageBox(const QString &text, const QString &caption, dlg::Buttons buttons, dlg::Icon icon) override;
    void showMessage(const QString &text) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QStringList openFileNames(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString existingFolder(const QString &caption, const QString &folder) override;
    bool chooseColor(QColor &color, const QString &caption) override;
    bool printSetup(QPrinter &printer) override;
    int showModal(QDialog *form) override;
    void beep(int frequency, int milliseconds) override;
};
