#pragma once
// The main window with a project loaded straight into its document, for the
// tests of the AI pages.

#include "ai/ais_page.h"
#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "core/startup.h"
#include "core/tform1.h"
#include "tests/support/testdialogs.h"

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
        paths::setProgramFolder(program.path());
        QDir(program.path()).mkpath(QStringLiteral("bin"));
        ASSERT_TRUE(CreateBraskForms());
        if (!Form1->XMLDocument1) {
            Form1->XMLDocument1 = new XmlDocument;
            ownDocument = true;
        }
        dialogs = std::make_unique<TestDialogs>();
    }

    void TearDown() override
    {
        dialogs.reset();
        if (ownDocument) {
            delete Form1->XMLDocument1;
            Form1->XMLDocument1 = nullptr;
        }
        DestroyBraskForms();
        GroupList.clear();
        paths::setProgramFolder(QString());
    }

    // Loads the text as the project <base>.ktv in the program folder, fills
    // the group list and shows all AIs.
    void loadText(const QByteArray &text, const QString &base = QStringLiteral("squad"))
    {
        const QString path = program.filePath(base + QStringLiteral(".ktv"));
        ASSERT_TRUE(textfile::writeBytesAtomic(path, text));
        XmlDocument *doc = Form1->XMLDocument1;
        doc->setXml(text);
        doc->setActive(true);
        doc->setChangeCallback([this] { ++changes; });
        Form1->FProjectPath = path;
        Form1->FProjectFileName = base + QStringLiteral(".ktv");
        Form1->FProjectBaseName = base;
        GroupList.clear();
        XmlNode root = doc->documentElement();
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() == QLatin1String("GROUP"))
                GroupList << item.child(QStringLiteral("NAME")).text() + QLatin1Char('?')
                                 + item.child(QStringLiteral("MEMBERS")).text();
            if (item.nodeName() == QLatin1String("AI") || item.nodeName() == QLatin1String("STATIC"))
                break;
        }
        Form1->GroupBox_global->setEnabled(true);
        ais()->ShowAll1Click();
        ais()->AI_STATE();
        changesAtLoad = changes;
        changes = 0;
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

    QStringList rowIds() const
    {
        QStringList ids;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            ids << list()->topLevelItem(i)->text(0);
        return ids;
    }
    QTreeWidgetItem *row(const QString &id) const
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(0) == id)
                return list()->topLevelItem(i);
        return nullptr;
    }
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
    bool ownDocument = false;
    int changes = 0;
    // Changes the load made (elements created by showing the first AI).
    int changesAtLoad = 0;
};
