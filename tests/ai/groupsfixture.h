/*
 * Writes a small map to a file, opens it in the main window and gives tests short ways to compare
 * the document with the lists on the page. A test calls open() first, acts on the page, then reads
 * groups back through root() and rows through column(). The document helpers walk the root's
 * children afresh on each call, so they show the state after an edit or an undo. The sample map
 * mixes clean and odd member texts: an ID without an item, a missing last blank and a repeated ID.
 */
#pragma once
// The real main window with a small map opened through File > Open, for the
// tests of the Groups tab and the two AI dialogs.

#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/document/xmldocument.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

// One AI element with every child the AI editors read.
inline QByteArray aiElement(const char *id, const char *type, const char *name, const char *team = nullptr)
{
    // The first literal is wrapped in a QByteArray because two plain C strings cannot be joined
    // with +.
    QByteArray text = QByteArray("\t<AI>\r\n\t\t<ID>") + id + "</ID>\r\n\t\t<TYPE_ID>" + type
                      + "</TYPE_ID>\r\n\t\t<NAME>" + name + "</NAME>\r\n";
    // Without a team the element is left out altogether, which is a different map from one with
    // TEAM "0", even if a list treats both alike.
    if (team)
        text += QByteArray("\t\t<TEAM>") + team + "</TEAM>\r\n";
    for (const char *child :
         {"DESCRIPTION", "ACCURACY1", "ACCURACY2", "FIRE_TIMER", "VISION_RANGE", "MIN_ATTACK", "MAX_ATTACK"})
        text += QByteArray("\t\t<") + child + "/>\r\n";
    return text + "\t</AI>\r\n";
}

// Three groups with IDs 3, 7, 9; AIs, a vehicle, objects, a waypoint list.
inline const QByteArray GroupsMap =
    QByteArray("<MORL_PROJECT>\r\n"
               "\t<MISSION_NAME>Groups Map</MISSION_NAME>\r\n"
               "\t<GROUP>\r\n\t\t<ID>3</ID>\r\n\t\t<NAME>Alpha</NAME>\r\n\t\t<MEMBERS>1001 4711 1002 "
               "</MEMBERS>\r\n\t</GROUP>\r\n"
               "\t<GROUP>\r\n\t\t<ID>7</ID>\r\n\t\t<NAME>Bravo</NAME>\r\n\t\t<MEMBERS>1002</MEMBERS>\r\n\t</GROUP>\r\n"
               "\t<GROUP>\r\n\t\t<ID>9</ID>\r\n\t\t<NAME>Charlie</NAME>\r\n\t\t<MEMBERS>1003 1003 "
               "</MEMBERS>\r\n\t</GROUP>\r\n")
    + aiElement("1001", "1413", "Rifleman", "2") + aiElement("1002", "1413", "Gunner", "2")
    + aiElement("1003", "2065", "Medic") + aiElement("1004", "1798", "Scout", "0")
    + aiElement("1005", "1798", "Pilot", "1")
    + "\t<VEHICLE>\r\n\t\t<ID>2001</ID>\r\n\t\t<TYPE_ID>500</TYPE_ID>\r\n\t\t<NAME>Truck</NAME>\r\n"
      "\t\t<TEAM>1</TEAM>\r\n\t</VEHICLE>\r\n"
      "\t<DYNAMIC>\r\n\t\t<ID>3001</ID>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n\t\t<NAME>Gun A</NAME>\r\n\t</DYNAMIC>\r\n"
      "\t<DYNAMIC>\r\n\t\t<ID>3002</ID>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n\t\t<NAME>Gun B</NAME>\r\n"
      "\t\t<TEAM>2</TEAM>\r\n\t</DYNAMIC>\r\n"
      "\t<DYNAMIC>\r\n\t\t<ID>3003</ID>\r\n\t\t<TYPE_ID>40</TYPE_ID>\r\n\t\t<NAME>Crate</NAME>\r\n\t</DYNAMIC>\r\n"
      "\t<WAYPOINT_LIST>\r\n\t\t<ID>5000</ID>\r\n\t\t<NAME>Route</NAME>\r\n\t</WAYPOINT_LIST>\r\n"
      "</MORL_PROJECT>\r\n";

class GroupsTest : public MainWindowTest {
protected:
    // Opens the text as maps/<name> through File > Open.
    void open(const QByteArray &text = GroupsMap, const QString &name = QStringLiteral("map.ktv"))
    {
        // The map is a real file, so opening it takes the same path as for a user.
        openMap(writeFile(QStringLiteral("maps/") + name, text));
        // A failed ASSERT leaves open() only, and the test that called it goes on.
        ASSERT_TRUE(Form1->XMLDocument1->isActive());
        ASSERT_TRUE(opened.isEmpty()) << opened.join('|').toStdString();
    }

    // The GROUP elements in document order as "ID:NAME:MEMBERS".
    QStringList groupsInDocument()
    {
        // The text of MEMBERS is taken unchanged, so a blank at its end counts in comparisons:
        // "3:Alpha:1001 4711 1002 ".
        QStringList result;
        for (XmlNode item = root().firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() == QLatin1String("GROUP"))
                result << item.findChildText(QStringLiteral("ID")) + QLatin1Char(':')
                              + item.findChildText(QStringLiteral("NAME")) + QLatin1Char(':')
                              + item.findChildText(QStringLiteral("MEMBERS"));
        return result;
    }

    QString membersOf(const QString &groupName)
    {
        // The element name is checked too, since AIs and objects also have a NAME. Of several
        // groups with one name the first is taken.
        for (XmlNode item = root().firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() == QLatin1String("GROUP") && item.findChildText(QStringLiteral("NAME")) == groupName)
                return item.findChildText(QStringLiteral("MEMBERS"));
        // An empty string is a valid result for a group without members, so a missing group gets a
        // text of its own.
        return QStringLiteral("<no group>");
    }

    // The rows' captions, or another column.
    static QStringList column(const QTreeWidget *list, int index = 0)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(index);
        return texts;
    }

    // Selects the rows whose captions are given, and only those.
    static void select(QTreeWidget *list, const QStringList &ids)
    {
        // Clears first, as setSelected adds to a selection where the list allows several rows. An
        // ID without a row is passed over silently, and one shown twice selects both rows.
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (ids.contains(list->topLevelItem(i)->text(0)))
                list->topLevelItem(i)->setSelected(true);
    }
};
