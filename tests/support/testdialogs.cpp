/*
 * Replaces the program's dialogs, shell and sound during tests. A test queues its answers, then
 * runs code that calls a dialog; take records that call and matches it against the front of the
 * queue. Answers must therefore be queued in the order the dialogs come up, across all kinds. An
 * unexpected call, a call of another kind or a leftover answer fails the test, and a call without
 * its answer behaves as cancelled. Beeps and shell calls are recorded without needing an answer.
 */
#include "tests/support/testdialogs.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

const char *kindName(TestDialogs::Kind kind)
{
    switch (kind) {
    case TestDialogs::Kind::MessageBox: return "messageBox";
    case TestDialogs::Kind::ShowMessage: return "showMessage";
    case TestDialogs::Kind::InputQuery: return "inputQuery";
    case TestDialogs::Kind::OpenFileName: return "openFileName";
    case TestDialogs::Kind::OpenFileNames: return "openFileNames";
    case TestDialogs::Kind::SaveFileName: return "saveFileName";
    case TestDialogs::Kind::ExistingFolder: return "existingFolder";
    case TestDialogs::Kind::ChooseColor: return "chooseColor";
    case TestDialogs::Kind::PrintSetup: return "printSetup";
    case TestDialogs::Kind::ShowModal: return "showModal";
    case TestDialogs::Kind::Beep: return "beep";
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return "?";
}

TestDialogs::Call call(TestDialogs::Kind kind, const QString &text = QString(), const QString &caption = QString())
{
    TestDialogs::Call c;
    c.kind = kind;
    c.text = text;
    c.caption = caption;
    return c;
}

} // namespace

// Registers this object as the current dialogs. Only one should live at a time, since a second
// would replace it and the destructor of either resets the instance to null.
TestDialogs::TestDialogs()
{
    Dialogs::setInstance(this);
}

TestDialogs::~TestDialogs()
{
    Dialogs::setInstance(nullptr);
    // An answer left by a kind mismatch is reported here as well, so one wrong call can give two
    // failures.
    for (const Answer &answer : m_queue)
        ADD_FAILURE() << "TestDialogs: queued " << kindName(answer.kind) << " answer was never asked for";
}

void TestDialogs::answerMessageBox(int result)
{
    Answer a;
    a.kind = Kind::MessageBox;
    a.result = result;
    m_queue.push_back(a);
}

// The answer carries no result, but it has to be queued all the same, or the message counts as
// unexpected.
void TestDialogs::answerShowMessage()
{
    Answer a;
    a.kind = Kind::ShowMessage;
    m_queue.push_back(a);
}

// With ok false the value is ignored and the caller's own text stays as it was.
void TestDialogs::answerInputQuery(bool ok, const QString &value)
{
    Answer a;
    a.kind = Kind::InputQuery;
    a.ok = ok;
    a.text = value;
    m_queue.push_back(a);
}

void TestDialogs::answerOpenFileName(const QString &path)
{
    Answer a;
    a.kind = Kind::OpenFileName;
    a.text = path;
    m_queue.push_back(a);
}

void TestDialogs::answerOpenFileNames(const QStringList &paths)
{
    Answer a;
    a.kind = Kind::OpenFileNames;
    a.list = paths;
    m_queue.push_back(a);
}

void TestDialogs::answerSaveFileName(const QString &path)
{
    Answer a;
    a.kind = Kind::SaveFileName;
    a.text = path;
    m_queue.push_back(a);
}

void TestDialogs::answerExistingFolder(const QString &path)
{
    Answer a;
    a.kind = Kind::ExistingFolder;
    a.text = path;
    m_queue.push_back(a);
}

void TestDialogs::answerChooseColor(bool ok, const QColor &color)
{
    Answer a;
    a.kind = Kind::ChooseColor;
    a.ok = ok;
    a.color = color;
    m_queue.push_back(a);
}

void TestDialogs::answerPrintSetup(bool ok)
{
    Answer a;
    a.kind = Kind::PrintSetup;
    a.ok = ok;
    m_queue.push_back(a);
}

// The action runs while the form is visible and may be empty, in which case the form is just shown
// and closed.
void TestDialogs::answerShowModal(std::function<void(QDialog *)> action)
{
    Answer a;
    a.kind = Kind::ShowModal;
    a.action = std::move(action);
    m_queue.push_back(a);
}

// Includes calls that failed to find their answer, because take records before it checks.
QStringList TestDialogs::messages() const
{
    QStringList texts;
    for (const Call &c : m_calls)
        if (c.kind == Kind::MessageBox || c.kind == Kind::ShowMessage)
            texts << c.text;
    return texts;
}

// The texts the input queries were opened with, not the answers given to them.
QStringList TestDialogs::proposals() const
{
    QStringList texts;
    for (const Call &c : m_calls)
        if (c.kind == Kind::InputQuery)
            texts << c.value;
    return texts;
}

int TestDialogs::beeps() const
{
    int n = 0;
    for (const Call &c : m_calls)
        if (c.kind == Kind::Beep)
            ++n;
    return n;
}

// Forgets the recorded calls only; queued answers stay and are still expected.
void TestDialogs::clear()
{
    m_calls.clear();
}

// Records the call, then hands out the next queued answer when it is of the
// same kind. A mismatch stays queued so the failure shows both sides.
bool TestDialogs::take(Kind kind, const Call &call, Answer &answer)
{
    // Recorded before the checks, so a call that fails still shows in the lists the test reads.
    m_calls << call;
    if (m_queue.empty()) {
        ADD_FAILURE() << "TestDialogs: unexpected " << kindName(kind) << " call, text \"" << call.text.toStdString()
                      << "\", caption \"" << call.caption.toStdString() << "\"";
        return false;
    }
    if (m_queue.front().kind != kind) {
        ADD_FAILURE() << "TestDialogs: " << kindName(kind) << " call (text \"" << call.text.toStdString()
                      << "\", caption \"" << call.caption.toStdString() << "\") while a "
                      << kindName(m_queue.front().kind) << " answer is next";
        return false;
    }
    // Moved out before the pop, which destroys the front element.
    answer = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

int TestDialogs::messageBox(const QString &text, const QString &caption, dlg::Buttons buttons, dlg::Icon icon)
{
    Call c = call(Kind::MessageBox, text, caption);
    c.buttons = buttons;
    c.icon = icon;
    Answer a;
    return take(Kind::MessageBox, c, a) ? a.result : int(dlg::Cancel);
}

void TestDialogs::showMessage(const QString &text)
{
    Answer a;
    take(Kind::ShowMessage, call(Kind::ShowMessage, text), a);
}

bool TestDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    Call c = call(Kind::InputQuery, prompt, caption);
    c.value = value;
    Answer a;
    // On a refusal value is not written, so the caller keeps its proposal.
    if (!take(Kind::InputQuery, c, a) || !a.ok)
        return false;
    value = a.text;
    return true;
}

QString TestDialogs::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // For the file and folder choosers the recorded text is the dialog's caption and the recorded
    // caption is the starting folder.
    Call c = call(Kind::OpenFileName, caption, folder);
    c.filter = filter;
    Answer a;
    return take(Kind::OpenFileName, c, a) ? a.text : QString();
}

QStringList TestDialogs::openFileNames(const QString &caption, const QString &folder, const QString &filter)
{
    Call c = call(Kind::OpenFileNames, caption, folder);
    c.filter = filter;
    Answer a;
    return take(Kind::OpenFileNames, c, a) ? a.list : QStringList();
}

QString TestDialogs::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    Call c = call(Kind::SaveFileName, caption, folder);
    c.filter = filter;
    Answer a;
    return take(Kind::SaveFileName, c, a) ? a.text : QString();
}

QString TestDialogs::existingFolder(const QString &caption, const QString &folder)
{
    Answer a;
    return take(Kind::ExistingFolder, call(Kind::ExistingFolder, caption, folder), a) ? a.text : QString();
}

bool TestDialogs::chooseColor(QColor &color, const QString &caption)
{
    Answer a;
    if (!take(Kind::ChooseColor, call(Kind::ChooseColor, caption), a) || !a.ok)
        return false;
    color = a.color;
    return true;
}

bool TestDialogs::printSetup(QPrinter &)
{
    Answer a;
    return take(Kind::PrintSetup, call(Kind::PrintSetup), a) && a.ok;
}

// As QDialog::exec would: result reset, shown (show handler), the test's
// actions while it is up, then closed as by the window's close button, which
// runs the close query. A form whose close query refuses stays visible.
int TestDialogs::showModal(QDialog *form)
{
    // The recorded text is the window title and the recorded caption the object name, both empty
    // for a null form.
    Call c = call(Kind::ShowModal, form ? form->windowTitle() : QString(), form ? form->objectName() : QString());
    c.form = form;
    Answer a;
    // take comes first, so a call with a null form is still recorded and still uses up its answer.
    if (!take(Kind::ShowModal, c, a) || !form)
        return QDialog::Rejected;

    // Turns null if the action or the close deletes the form, so each later step can test it
    // before touching the form.
    QPointer<QDialog> guard(form);
    int finished = QDialog::Rejected;
    // Keeps the result outside the form, for the case where the form is gone before its result can
    // be read.
    const auto connection = QObject::connect(form, &QDialog::finished, [&finished](int r) { finished = r; });
    form->setResult(0);
    form->show();
    if (a.action && guard)
        a.action(form);
    // An action that accepted or rejected the dialog has already hidden it, and closing again is
    // skipped so that its result stands.
    if (guard && form->isVisible())
        form->close();
    if (!guard)
        return finished; // deleted on close, as exec allows
    // The handler refers to a local variable, so it must not outlive this call on a form that
    // lives on.
    QObject::disconnect(connection);
    return form->result();
}

// Goes straight to the recorded calls without take, so a beep never needs an answer or disturbs
// the queue.
void TestDialogs::beep(int frequency, int milliseconds)
{
    Call c = call(Kind::Beep);
    c.frequency = frequency;
    c.milliseconds = milliseconds;
    m_calls << c;
}

TestShell::TestShell()
{
    Shell::setInstance(this);
}

TestShell::~TestShell()
{
    Shell::setInstance(nullptr);
}

bool TestShell::startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                             QString *error)
{
    // The leading true marks a program start, false an opened document; the call is recorded even
    // when it is then refused.
    m_calls << Call{true, program, arguments, workingFolder};
    // The error text is written only on refusal and only if the caller passed a place for it.
    if (!m_succeeds && error)
        *error = QStringLiteral("Cannot start \"%1\": refused by the test.").arg(program);
    return m_succeeds;
}

bool TestShell::openDocument(const QString &pathOrUrl, QString *error)
{
    m_calls << Call{false, pathOrUrl, {}, {}};
    if (!m_succeeds && error)
        *error = QStringLiteral("Cannot open \"%1\": refused by the test.").arg(pathOrUrl);
    return m_succeeds;
}

TestSound::TestSound()
{
    Sound::setInstance(this);
}

TestSound::~TestSound()
{
    Sound::setInstance(nullptr);
}
