/*
 * Asks the user through Qt's own dialogs, and lets another service stand in for them. Callers go
 * through Dialogs::instance(), which gives the installed object or, when none is set, one shared
 * QtDialogs. A message box is translated twice: dlg::Buttons and dlg::Icon become Qt's values on
 * the way in, and the clicked button becomes a Windows id on the way out. The dialogs built here
 * open over the active window and block until the user answers.
 */
#include "core/platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>

namespace {

// Not owned: whoever installs a service keeps it alive until another one, or nullptr, is
// installed.
Dialogs *installed = nullptr;

// Made on first use, so it does not depend on the order in which static objects are set up.
QtDialogs &qtDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

// Null while none of the program's windows is active; the dialog then opens without a parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::StandardButtons standardButtons(dlg::Buttons buttons)
{
    switch (buttons) {
    case dlg::Buttons::Ok: return QMessageBox::Ok;
    case dlg::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case dlg::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case dlg::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case dlg::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case dlg::Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only by a value outside the enum; the box still gets a button to close it.
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(dlg::Icon icon)
{
    switch (icon) {
    case dlg::Icon::None: return QMessageBox::NoIcon;
    case dlg::Icon::Error: return QMessageBox::Critical;
    case dlg::Icon::Warning: return QMessageBox::Warning;
    case dlg::Icon::Information: return QMessageBox::Information;
    case dlg::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Closing the box with Escape or the window button counts as the box's
// cancelling button, as on Windows.
int resultOf(QMessageBox::StandardButton button, dlg::Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return dlg::Ok;
    case QMessageBox::Cancel: return dlg::Cancel;
    case QMessageBox::Abort: return dlg::Abort;
    case QMessageBox::Retry: return dlg::Retry;
    case QMessageBox::Ignore: return dlg::Ignore;
    case QMessageBox::Yes: return dlg::Yes;
    case QMessageBox::No: return dlg::No;
    default: break;
    }
    // No known button was reported, so the set decides: a closed YesNo box answers No, an
    // AbortRetryIgnore box Abort.
    switch (buttons) {
    case dlg::Buttons::Ok: return dlg::Ok;
    case dlg::Buttons::YesNo: return dlg::No;
    case dlg::Buttons::AbortRetryIgnore: return dlg::Abort;
    default: return dlg::Cancel;
    }
}

} // namespace

// Looks at installed on each call, so a newly installed service is used from the next call on.
Dialogs &Dialogs::instance()
{
    return installed ? *installed : qtDialogs();
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    installed = dialogs;
}

int QtDialogs::messageBox(const QString &text, const QString &caption, dlg::Buttons buttons, dlg::Icon icon)
{
    QMessageBox box(messageIcon(icon), caption, text, standardButtons(buttons), dialogParent());
    // Names the button that Escape stands for. YesNo and AbortRetryIgnore are left out because
    // they hold no Cancel button.
    if (buttons == dlg::Buttons::YesNoCancel || buttons == dlg::Buttons::OkCancel
        || buttons == dlg::Buttons::RetryCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return resultOf(static_cast<QMessageBox::StandardButton>(box.exec()), buttons);
}

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

bool QtDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // The box is wide enough for its whole title: the title bar shows it in
    // bold beside the window's icon and up to three buttons, each about as
    // wide as the bar is high.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    // Four bar heights stand for the icon and three buttons: a 200 pixel title with a 30 pixel bar
    // needs 320.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(caption)
                           + 4 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    // The box sizes itself to its layout: the edit, which spans it, takes the
    // width.
    dialog.minimumSizeHint();
    // QInputDialog puts off building its layout; the size hint asked for above makes it do so, so
    // the edit and the margins can be found here.
    if (auto *edit = dialog.findChild<QLineEdit *>(); edit && dialog.layout()) {
        const QMargins margins = dialog.layout()->contentsMargins();
        edit->setMinimumWidth(qMax(edit->minimumWidth(), titleWidth - margins.left() - margins.right()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so on Cancel the caller's text stays as it was.
    value = dialog.textValue();
    return true;
}

QString QtDialogs::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, folder, filter);
}

QStringList QtDialogs::openFileNames(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileNames(dialogParent(), caption, folder, filter);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, folder, filter);
}

QString QtDialogs::existingFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(dialogParent(), caption, folder);
}

bool QtDialogs::chooseColor(QColor &color, const QString &caption)
{
    const QColor chosen = QColorDialog::getColor(color, dialogParent(), caption);
    // QColorDialog reports Cancel as an invalid colour; color then keeps its value.
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool QtDialogs::printSetup(QPrinter &printer)
{
    // The dialog works on the caller's printer, so the accepted settings are in it on return.
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogs::showModal(QDialog *form)
{
    return form->exec();
}

void QtDialogs::beep(int, int)
{
    // Qt cannot set the tone; the desktop's bell has to do.
    QApplication::beep();
}
