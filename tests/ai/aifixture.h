#pragma once
// The main window with a map opened through File > Open, for the tests of the
// AI pages.

#include "ai/ais_page.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include "core/helpers/listviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline QString aiTestData(const QString &name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/ai/") + name;
}

class AiPageTest : public MainWindowTest {
protected:
    // Opens the text as the map maps/<base>.ktv through File > Open; counts the
    // document's changes from then on.
    void loadText(const QByteArray &text, const QString &base = QStringLiteral("squad"))
    {
        const QString path = writeFile(QStringLiteral("maps/") + base + QStringLiteral(".ktv"), text);
        Form1->FModified = 0;
        openMap(path);
        ASSERT_TRUE(Form1->XMLDocument1->isActive()) << opened.join('|').toStdString();
        ASSERT_EQ(Form1->FProjectPath, path);
        changesAtLoad = Form1->FModified;
        changes = 0;
        Form1->XMLDocument1->setChangeCallback([this] {
            ++changes;
            Form1->XMLDocument1AfterNodeChange();
        });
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
    QString text(const QString &id, const char *element) { return ai(id).findChildText(QString::fromLatin1(element)); }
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

    // Changes the load made (elements created by showing the first AI).
    int changesAtLoad = 0;
};
