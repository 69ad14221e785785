#pragma once
// Recording doubles of the Dialogs, Shell and Sound services for tests.
// Constructing one installs it; destroying it restores the real service.
//
// TestDialogs answers every interactive call from a queue the test fills, in
// order. A call whose kind does not match the next queued answer, or a call
// with nothing queued, fails the test (ADD_FAILURE) and answers Cancel/empty.
// Every call is recorded with its exact texts. Beeps are recorded, never queued.
// At destruction, answers left in the queue fail the test.

#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "core/platform/sound.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class TestDialogs : public Dialogs {
public:
    enum class Kind {
        MessageBox,
        ShowMessage,
        InputQuery,
        OpenFileName,
        OpenFileNames,
        SaveFileName,
        ExistingFolder,
        ChooseColor,
        PrintSetup,
        ShowModal,
        Beep
    };

    struct Call {
        Kind kind;
        QString text;    // message text, prompt, or dialog caption for file dialogs
        QString caption; // message-box caption, input-query caption; folder for file dialogs
        dlg::Buttons buttons = dlg::Buttons::Ok;
        dlg::Icon icon = dlg::Icon::None;
        QString filter;                      // file dialogs
        QString value;                       // inputQuery: the text the box proposed
        QDialog *form = nullptr;             // showModal
        int frequency = 0, milliseconds = 0; // beep
    };

    TestDialogs();
    ~TestDialogs() override;

    // Queue the answer to the next call of that kind.
    void answerMessageBox(int result);
    void answerShowMessage();
    void answerInputQuery(bool ok, const QString &value = QString());
    void answerOpenFileName(const QString &path); // "" = Cancel
    void answerOpenFileNames(const QStringList &paths);
    void answerSaveFileName(const QString &path);
    void answerExistingFolder(const QString &path);
    void answerChooseColor(bool ok, const QColor &color = QColor());
    void answerPrintSetup(bool ok);
    // The action runs after the form's show handler, while it is "modal";
    // it clicks the form's buttons or sets its controls. When the form is
    // still visible afterwards it is closed as the window's close button would.
    void answerShowModal(std::function<void(QDialog *)> action);

    const QList<Call> &calls() const { return m_calls; }
    // Texts of the message boxes and plain messages, in order.
    QStringList messages() const;
    // The texts the input boxes proposed, in order.
    QStringList proposals() const;
    int beeps() const;
    bool allAnswered() const { return m_queue.empty(); }
    void clear(); // forget the calls (not the queue)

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

private:
    struct Answer {
        Kind kind;
        int result = 0;
        bool ok = false;
        QString text;
        QStringList list;
        QColor color;
        std::function<void(QDialog *)> action;
    };
    bool take(Kind kind, const Call &call, Answer &answer);
    std::deque<Answer> m_queue;
    QList<Call> m_calls;
};

class TestShell : public Shell {
public:
    struct Call {
        bool isStart;    // startProgram, else openDocument
        QString program; // or the document / address
        QStringList arguments;
        QString workingFolder;
    };
    TestShell();
    ~TestShell() override;
    // What the next calls return (true by default).
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<Call> &calls() const { return m_calls; }

    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                      QString *error) override;
    bool openDocument(const QString &pathOrUrl, QString *error) override;

private:
    bool m_succeeds = true;
    QList<Call> m_calls;
};

class TestSound : public Sound {
public:
    TestSound();
    ~TestSound() override;
    QStringList played;
    int stops = 0;
    void playWave(const QString &path) override { played << path; }
    void stop() override { ++stops; }
};
