#pragma once
// The main window with a small map loaded straight into its document, for the
// tests of the Objects tab.

#include "core/document/xmldocument.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "core/startup.h"
#include "core/tform1.h"
#include <QGroupBox>
#include "objects/objects_page.h"
#include "tests/core/installation.h"
#include "tests/support/testdialogs.h"
#include "tests/support/listrows.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QString objectsTestData(const QString &name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/objects/") + name;
}

class ObjectsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(installation.root.isValid());
        QDir(installation.program).mkpath(QStringLiteral("bin"));
        ASSERT_TRUE(CreateBraskForms());
        dialogs = std::make_unique<TestDialogs>();
    }

    void TearDown() override
    {
        dialogs.reset();
        DestroyBraskForms();
        GroupList.clear();
    }

    // Loads the text as the project document, fills the group list as an
    // open does and shows all objects.
    void loadText(const QByteArray &text)
    {
        XmlDocument *doc = Form1->XMLDocument1;
        ASSERT_TRUE(doc);
        doc->setXml(text);
        doc->setActive(true);
        doc->setChangeCallback([this] { ++changes; });
        Form1->FillGroupList();
        // An open enables the pages.
        Form1->GroupBox_global->setEnabled(true);
        page()->TabSheet_ObjectsShow();
        changes = 0;
    }

    void loadRidge()
    {
        QByteArray text;
        ASSERT_TRUE(textfile::readBytes(objectsTestData(QStringLiteral("ridge.ktv")), text));
        loadText(text);
    }

    ObjectsPage *page() const { return Form1->objectsPage; }
    QTreeWidget *list() const { return Form1->objectsPage->ListView_Objects; }

    XmlNode item(const QString &category, const QString &id)
    {
        return Form1->XMLDocument1->findItem(category, id);
    }
    QString text(const QString &category, const QString &id, const char *element)
    {
        return item(category, id).findChildText(QString::fromLatin1(element));
    }
    bool has(const QString &category, const QString &id, const char *element)
    {
        return item(category, id).hasChild(QString::fromLatin1(element));
    }

    QStringList rowIds() const { return listRowIds(list()); }
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const QTreeWidgetItem *r : selectedRows(list()))
            ids << r->text(0);
        return ids;
    }
    QTreeWidgetItem *row(const QString &id) const { return listRow(list(), id); }
    // Selects exactly these rows and runs the list's click handler.
    void select(const QStringList &ids)
    {
        list()->clearSelection();
        for (const QString &id : ids)
            if (QTreeWidgetItem *r = row(id))
                r->setSelected(true);
        if (!ids.isEmpty())
            if (QTreeWidgetItem *r = row(ids.first()))
                list()->setCurrentItem(r, 0, QItemSelectionModel::NoUpdate);
        page()->ListView_ObjectsClick();
    }
    QString view() const { return list()->headerItem()->text(1); }

    Installation installation;
    std::unique_ptr<TestDialogs> dialogs;
    int changes = 0;
};
