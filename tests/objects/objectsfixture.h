#pragma once
// The main window with a small map loaded straight into its document, for the
// tests of the Objects tab.

#include "core/document/xmldocument.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/platform/textfile.h"
#include "objects/objects_page.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>

inline QString objectsTestData(const QString &name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/objects/") + name;
}

class ObjectsPageTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        GroupList.clear();
    }

    // Loads the text as the project document, fills the group list as an
    // open does and shows all objects.
    void loadText(const QByteArray &text)
    {
        MainWindowTest::loadDocument(text);
        if (HasFatalFailure())
            return;
        Form1->FillGroupList();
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
};
