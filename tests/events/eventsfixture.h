#pragma once
// The EVENTS page and the condition and action dialog over a small map of
// their own, with the recording dialogs and shell: the store file is read and
// written in the private data folder as the program does.

#include "events/eventrows.h"
#include "events/events_page.h"
#include "events/eventsstore.h"
#include "events/tform_events.h"
#include "tests/support/listrows.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Two AIs, a vehicle, a target marker, a waypoint marker, a group and a
// waypoint list.
inline const QByteArray kEventsMap = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                                     "\t<AI><ID>1001</ID><TYPE_ID>1798</TYPE_ID><NAME>Alpha</NAME></AI>\r\n"
                                     "\t<AI><ID>1002</ID><TYPE_ID>1798</TYPE_ID><NAME>Bravo</NAME></AI>\r\n"
                                     "\t<VEHICLE><ID>2001</ID><TYPE_ID>30</TYPE_ID><NAME>Jeep</NAME></VEHICLE>\r\n"
                                     "\t<MARKER><ID>3001</ID><TYPE_ID>6088</TYPE_ID><NAME>Tower</NAME></MARKER>\r\n"
                                     "\t<MARKER><ID>3002</ID><TYPE_ID>6005</TYPE_ID><NAME>Gate</NAME></MARKER>\r\n"
                                     "\t<GROUP><ID>900</ID><NAME>Red Team</NAME></GROUP>\r\n"
                                     "\t<WAYPOINT_LIST><ID>700</ID><NAME>Route</NAME></WAYPOINT_LIST>\r\n"
                                     "</MORL_PROJECT>\r\n";

class EventsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(events::eventsFolder()).removeRecursively();
        project.fileName = QStringLiteral("map.ktv");
        project.load(kEventsMap);
        page = std::make_unique<EventsPage>(project);
        dialog = std::make_unique<TForm_Events>(project);
    }

    void TearDown() override
    {
        dialog.reset();
        page.reset();
    }

    QString storeFile() const { return events::storePath(project.fileName); }
    QByteArray storeBytes() const { return fileBytes(storeFile()); }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTreeWidget *eventsList() const { return page->ListView_events; }
    QTreeWidget *triggers() const { return page->ListView_triggers; }
    QTreeWidget *actions() const { return page->ListView_action; }
    XmlNode storeRoot() { return page->store().root(); }
    XmlNode storeEvent(const QString &name) { return storeRoot().findChild(name); }

    // Selects the row as code does.
    static void select(QTreeWidget *list, int row)
    {
        list->clearSelection();
        QTreeWidgetItem *item = row < 0 ? nullptr : list->topLevelItem(row);
        list->setCurrentItem(item);
        if (item)
            item->setSelected(true);
    }
    static void selectLast(QTreeWidget *list) { select(list, list->topLevelItemCount() - 1); }
    // A click on the event in that row.
    void clickEvent(int row)
    {
        select(eventsList(), row);
        page->ListView_eventsClick();
    }

    // A double-click on "<< New Event >>", naming the event in the box that
    // follows (Cancel when name is null).
    void newEvent(const QString &name = QString())
    {
        selectLast(eventsList());
        dialogs.answerInputQuery(!name.isNull(), name);
        page->ListView_eventsDblClick();
    }

    // The dialog on the selected row of the list, the type and entry chosen
    // as the user picks them, then choose() and OK (or Cancel).
    int compose(events::EntryKind kind, int type, int entry, const std::function<void(TForm_Events *)> &choose,
                bool ok = true)
    {
        dialogs.answerShowModal([&](QDialog *form) {
            auto *d = static_cast<TForm_Events *>(form);
            if (type >= 0) {
                d->ComboBox_trigger->setCurrentIndex(type);
                d->ComboBox_triggerChange();
            }
            if (entry >= 0) {
                d->ComboBox_condition->setCurrentIndex(entry);
                d->ComboBox_conditionChange();
            }
            if (choose)
                choose(d);
            (ok ? d->Button_OK : d->Button_cancel)->click();
        });
        if (kind == events::EntryKind::Condition)
            page->ListView_triggersDblClick();
        else
            page->ListView_actionDblClick();
        return dialog->result();
    }
    // A new entry on the list's last row.
    int composeNew(events::EntryKind kind, int type, int entry, const std::function<void(TForm_Events *)> &choose,
                   bool ok = true)
    {
        selectLast(page->entryList(kind));
        return compose(kind, type, entry, choose, ok);
    }

    // Chooses the box's item with that text as the user picks it.
    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }

    TestDialogs dialogs;
    TestShell shell;
    TestProject project;
    std::unique_ptr<EventsPage> page;
    std::unique_ptr<TForm_Events> dialog;
};
