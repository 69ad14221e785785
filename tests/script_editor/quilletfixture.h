/*
 * Gives each test its own temporary folder and points the program's data and program paths into
 * it. A test writes its files first, then calls start(), which builds the windows and sets the
 * global form pointers the program's code uses. form() is null before that, and memo() and
 * action() must not be called yet. Messages, sounds and shell calls end in the recording members,
 * where the test reads them afterwards.
 */
#pragma once
// Quillet's main window on private folders: a data folder, a registry file,
// recording dialogs and notices, and helpers for script files.

#include "script_editor/alerts.h"
#include "script_editor/memo.h"
#include "script_editor/sideforms.h"
#include "script_editor/tform1.h"
#include "tests/support/testdialogs.h"

#include "core/platform/paths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class TestAlerts : public quillet::Alerts {
public:
    // The object registers itself for its own lifetime, so two of them must not overlap: the first
    // one destroyed would clear the instance of the other.
    TestAlerts() { quillet::Alerts::setInstance(this); }
    ~TestAlerts() override { quillet::Alerts::setInstance(nullptr); }
    void show(const QString &text, QWidget *) override { texts << text; }
    QStringList texts;
};

class QuilletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works without a valid
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(path(QStringLiteral("data")));
        QDir().mkpath(path(QStringLiteral("program")));
        paths::setDataFolder(path(QStringLiteral("data")));
        paths::setProgramFolder(path(QStringLiteral("program")));
        // The registry file lies outside the temporary folder, so it is removed before and after
        // each test to keep stored values from reaching the next one.
        QFile::remove(qEnvironmentVariable("BRASK_REGISTRY"));
    }

    void TearDown() override
    {
        // The windows go first, while the folders are still set, so whatever they do on
        // destruction stays inside the test's folder.
        dropForms();
        paths::setDataFolder(QString());
        paths::setProgramFolder(QString());
        QFile::remove(qEnvironmentVariable("BRASK_REGISTRY"));
    }

    // Makes the three windows and shows the main one as the program does.
    quillet::TForm1 *start(const QStringList &arguments = {})
    {
        // A second start() in one test destroys the earlier windows. Pointers to their widgets are
        // invalid afterwards and have to be looked up again.
        dropForms();
        quillet::CustomDatPath = binFile(QStringLiteral("custom.dat"));
        m_form = std::make_unique<quillet::TForm1>(arguments);
        quillet::Form1 = m_form.get();
        quillet::Form_Edit_ownStaff = new quillet::TForm_Edit_ownStaff(m_form.get());
        quillet::Form_ToDo = new quillet::TForm_ToDo(m_form.get());
        m_form->show();
        QApplication::processEvents();
        return m_form.get();
    }

    quillet::TForm1 *form() const { return m_form.get(); }
    quillet::Memo *memo() const { return m_form->Memo; }
    QAction *action(const char *name) const { return m_form->findChild<QAction *>(QLatin1String(name)); }
    QTreeWidget *markerList() const { return m_form->findChild<QTreeWidget *>(QStringLiteral("ColumnListBox_marker")); }

    // The window's close as the user asks it; true when it closed.
    bool closeWindow() { return m_form->close(); }

    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Opening
        // for writing only also empties a file that was there before.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(bytes);
        return file;
    }

    QByteArray read(const QString &file) const
    {
        QFile f(file);
        // The marker text lets a comparison tell a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString binFile(const QString &name) const { return paths::join(paths::binFolder(), name); }

    // Types text into the editor as the keyboard does.
    void type(const QString &text)
    {
        memo()->setFocus();
        memo()->SendScintilla(QsciScintilla::SCI_REPLACESEL, text.toUtf8().constData());
    }

    TestDialogs dialogs;
    TestAlerts alerts;
    TestSound sound;
    TestShell shell;

private:
    void dropForms()
    {
        m_form.reset();
        quillet::Form1 = nullptr;
        quillet::Form_Edit_ownStaff = nullptr;
        quillet::Form_ToDo = nullptr;
        quillet::CustomDatPath.clear();
    }

    QTemporaryDir m_dir;
    // Declared last so that it is destroyed first, before the folder and the recorders.
    std::unique_ptr<quillet::TForm1> m_form;
};
