#pragma once
// The main window with a project loaded straight into its document, for the
// tests of the AI pages.

#include "ai/ais_page.h"
#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/platform/textfile.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "tests/support/testdialogs.h"
#include "tests/support/listrows.h"

#include "core/helpers/listviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline QString aiTestData(const QString &name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/ai/") + name;
}

class AiPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        dialogs = std::make_unique<TestDialogs>();
        const QString folder = program.filePath(QStringLiteral("program"));
        const QString game = program.filePath(QStringLiteral("game"));
        const QString data = program.filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        QDir().mkpath(data + QStringLiteral("/bin"));
        QDir().mkpath(game);
        paths::setProgramFolder(folder);
        paths::setDataFolder(data);
        const QString settings = QStringLiteral("SOFTWARE\\Quendra\\Brask6\\1.00.0000");
        WriteMachineString(QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"),
                           QStringLiteral("Path"), game);
        WriteMachineString(settings, QStringLiteral("Fade"), QStringLiteral("0"));
        WriteMachineString(settings, QStringLiteral("Backup"), QStringLiteral("0"));
        WriteMachineString(settings, QStringLiteral("Path"), data);
        ASSERT_TRUE(CreateBraskForms());
        dialogs->clear();
    }

    void TearDown() override
    {
        if (Form1)
            Form1->FModified = 0;
        DestroyBraskForms();
        dialogs.reset();
        paths::setProgramFolder(QString());
        paths::setDataFolder(QString());
    }

    // Opens the text as the map <base>.ktv through File > Open; counts the
    // document's changes from then on.
    void loadText(const QByteArray &text, const QString &base = QStringLiteral("squad"))
    {
        const QString path = program.filePath(QStringLiteral("maps/") + base + QStringLiteral(".ktv"));
        QDir().mkpath(program.filePath(QStringLiteral("maps")));
        ASSERT_TRUE(textfile::writeBytesAtomic(path, text));
        Form1->FModified = 0;
        dialogs->answerOpenFileName(path);
        Form1->Open1Click();
        ASSERT_TRUE(Form1->XMLDocument1->isActive()) << dialogs->messages().join('|').toStdString();
        ASSERT_EQ(Form1->FProjectPath, path);
        changesAtLoad = Form1->FModified;
        changes = 0;
        Form1->XMLDocument1->setChangeCallback([this] {
            ++changes;
            Form1->XMLDocument1AfterNodeChange();
        });
        dialogs->clear();
    }

    void loadSquad()
    {
        QByteArray text;
        ASSERT_TRUE(textfile::readBytes(aiTestData(QStringLiteral("squad.ktv")), text));
        loadText(text);
    }

    AisPage *ais() const { return Form1->aisPage; }
    QTreeWidget *list() const { return Form1->aisPage->ListView_AIs; }

    XmlNode ai(const QString &id) { return Form1->XMLDocument1->findItem(QStringLiteral("AI"), id); }
    QString text(const QString &id, const char *element)
    {
        return ai(id).findChildText(QString::fromLatin1(element));
    }
    bool has(const QString &id, const char *element) { return ai(id).hasChild(QString::fromLatin1(element)); }
    // The element names of the AI's children in order.
    QStringList childNames(const QString &id)
    {
        QStringList names;
        for (const XmlNode &c : ai(id).children())
            names << c.nodeName();
        return names;
    }

    QStringList rowIds() const { return listRowIds(list()); }
    QTreeWidgetItem *row(const QString &id) const { return listRow(list(), id); }
    // Selects exactly these rows and runs the list's click handler.
    void select(const QStringList &ids)
    {
        list()->clearSelection();
        for (const QString &id : ids)
            if (QTreeWidgetItem *r = row(id))
                r->setSelected(true);
        ais()->ListView_AIsClick();
    }

    QTemporaryDir program;
    std::unique_ptr<TestDialogs> dialogs;
    int changes = 0;
    // Changes the load made (elements created by showing the first AI).
    int changesAtLoad = 0;
};
