// The events store in the real main window: which of the frame's sequences
// save it and to which file.

#include "events/events_page.h"
#include "events/eventsstore.h"
#include "mainwindow/pagechangeguard.h"
#include "scripts/zrc_page.h"
#include "tests/support/mainwindowfixture.h"

#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives one map project through the main window and checks on disk which step wrote the store
// file. The fixture empties the events folder, the test opens a map and makes an event through the
// page's list, and a change of sub-page, a request to change the main page, a close query and the
// opening of a second map follow in turn. A new event name goes in before each of these, so the
// name found in the file tells which step saved it.
const QByteArray kMap =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
    "\t<MISSION_NAME>Bridge</MISSION_NAME>\r\n"
    "\t<AI>\r\n\t\t<ID>1001</ID>\r\n\t\t<TYPE_ID>1798</TYPE_ID>\r\n\t\t<NAME>Alpha</NAME>\r\n\t</AI>\r\n"
    "</MORL_PROJECT>\r\n";

class EventsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir(events::eventsFolder()).removeRecursively();
    }

    EventsPage *page() const { return Form1->zrcPage->EVENTS_; }
    QTabWidget *subPages() const { return Form1->zrcPage->PageControl_Events; }
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The EVENTS page as the program shows it, through both page controls.
    void showEventsPage()
    {
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
        subPages()->setCurrentWidget(page());
    }

    // Works on the top row, whatever event that is. The answer is queued before the click because
    // Rename2Click asks for the name while it runs.
    void rename(const QString &name)
    {
        QTreeWidget *list = page()->ListView_events;
        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        dialogs.answerInputQuery(true, name);
        page()->Rename2Click();
    }
};

TEST_F(EventsWindowTest, LeavingThePageChangingTheMainPageClosingAndOpeningSaveTheEvents)
{
    const QString first = writeFile(QStringLiteral("maps/first.ktv"), kMap);
    const QString second = writeFile(QStringLiteral("maps/second.ktv"), kMap);
    const QString firstStore = events::storePath(QStringLiteral("first.ktv"));
    openMap(first);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // QTabWidget signals a change only when the index differs, so starting on another sub-page
    // makes showEventsPage a real switch.
    subPages()->setCurrentIndex(0);
    showEventsPage();
    QTreeWidget *list = page()->ListView_events;
    ASSERT_EQ(list->topLevelItemCount(), 1) << "the page shows the map's store";

    list->topLevelItem(0)->setSelected(true);
    dialogs.answerInputQuery(true, QStringLiteral("Alarm"));
    page()->ListView_eventsDblClick();
    Form1->Save1Click();
    EXPECT_FALSE(QFileInfo::exists(firstStore)) << "the map's save leaves the events alone";

    // Another sub-page and back: saved, then read again.
    subPages()->setCurrentIndex(0);
    EXPECT_TRUE(bytes(firstStore).contains("<NAME>Alarm</NAME>"));
    showEventsPage();
    // The new event plus the row that makes one on a double-click.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Alarm"));

    rename(QStringLiteral("Siren"));
    ASSERT_TRUE(Form1->PageControl1Guard->requestChange(1));
    EXPECT_TRUE(bytes(firstStore).contains("<NAME>Siren</NAME>"));

    showEventsPage();
    rename(QStringLiteral("Bell"));
    // Starts false, so a true afterwards must come from FormCloseQuery.
    bool canClose = false;
    Form1->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(bytes(firstStore).contains("<NAME>Bell</NAME>"));

    rename(QStringLiteral("Gong"));
    openMap(second);
    EXPECT_TRUE(bytes(firstStore).contains("<NAME>Gong</NAME>"));
    EXPECT_FALSE(QFileInfo::exists(events::storePath(QStringLiteral("second.ktv"))));
    // Opening a map leaves the list without even its new-event row; showing the page fills it
    // again.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    showEventsPage();
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

} // namespace
