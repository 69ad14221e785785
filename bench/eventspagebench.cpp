// The EVENTS page's two costs that grow with the map and the store, each at
// two sizes ten times apart: the condition and action dialog opened on a
// stored action with three unit parameters and closed with OK, on a generated
// map of 20,000 items against 2,000, and the page's show on a store of 2,000
// events against 200. Each must grow linearly: at most 12 times the
// instructions (counted by callgrind when valgrind is installed), the time
// ratio beside it.
#include "bench/benchproject.h"
#include "bench/casemain.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"
#include "events/eventcatalogue.h"
#include "events/events_page.h"
#include "events/eventsstore.h"
#include "events/tform_events.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kSmallMap = 2000;
constexpr int kLargeMap = 20000;
constexpr int kFewEvents = 200;
constexpr int kManyEvents = 2000;

// The dialog as the user closes it: shown, then OK.
class OkDialogs : public bench::QuietDialogs {
public:
    int showModal(QDialog *form) override
    {
        form->show();
        if (auto *events = qobject_cast<TForm_Events *>(form))
            events->Button_OK->click();
        form->hide();
        return form->result();
    }
};

bench::BenchProject &benchProject()
{
    static bench::BenchProject project;
    return project;
}

EventsPage &page()
{
    static EventsPage *page = [] {
        auto *p = new EventsPage(benchProject());
        new TForm_Events(benchProject());
        return p;
    }();
    return *page;
}

XmlDocument &project(int items)
{
    return bench::generatedMap(items);
}

// "Unit Lead Unit to Unit": two AI_SSN and one SSN parameter.
int leadEntry()
{
    const QStringList names =
        events::builtInCatalogue(QStringLiteral("N_EVENT"))->entryNames(events::EntryKind::Action, 1);
    return int(names.indexOf(QStringLiteral("Unit Lead Unit to Unit")));
}

QByteArray eventXml(int n, bool withEntries)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray xml = "\t<Ev_" + number + ">\r\n\t\t<NAME>Event " + number
                     + "</NAME>\r\n\t\t<once>1</once>\r\n\t\t<delay>0</delay>\r\n\t\t<reset>0</reset>\r\n"
                       "\t\t<constant>0</constant>\r\n\t\t<need>0</need>\r\n";
    if (withEntries) {
        xml += "\t\t<CONDITION>\r\n\t\t\t<Condition_" + number
               + ">\r\n\t\t\t\t<VIEW>Previous EVENT was true  AND</VIEW>"
                 "\r\n\t\t\t\t<ZRC>Previous</ZRC>\r\n";
        for (int j = 0; j < 9; ++j)
            xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">" + (j == 8 ? number : "0") + "</Sub_"
                   + QByteArray::number(j) + ">\r\n";
        xml += "\t\t\t</Condition_" + number + ">\r\n\t\t</CONDITION>\r\n";
    }
    xml += "\t\t<ACTION>\r\n\t\t\t<Action_" + number
           + ">\r\n\t\t\t\t<VIEW>'Alpha' leads 'Bravo' to 'Charlie'</VIEW>\r\n"
             "\t\t\t\t<ZRC>ssnLeadssn2ssn(1,2,3)</ZRC>\r\n";
    const QByteArray subs[] = {"1", QByteArray::number(leadEntry()), "1", "2", "3", "-1", number};
    for (int j = 0; j < 7; ++j)
        xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">" + subs[j] + "</Sub_" + QByteArray::number(j) + ">\r\n";
    return xml + "\t\t\t</Action_" + number + ">\r\n\t\t</ACTION>\r\n\t</Ev_" + number + ">\r\n";
}

// A store of that many events, written once under its own map name.
QString storeOf(int events)
{
    const QString fileName = QStringLiteral("events%1.ktv").arg(events);
    const QString path = events::storePath(fileName);
    if (!QFile::exists(path)) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EVENTS>\r\n";
        for (int n = 1; n <= events; ++n)
            xml += eventXml(n, true);
        xml += "\t<Count>\r\n\t\t<EventCount>" + QByteArray::number(events)
               + "</EventCount>\r\n\t\t<ConCount>1</ConCount>\r\n\t\t<ActCount>1</ActCount>\r\n\t</Count>\r\n"
                 "</EVENTS>\r\n";
        QDir().mkpath(events::eventsFolder());
        textfile::writeBytesAtomic(path, xml);
    }
    return fileName;
}

void selectFirst(QTreeWidget *list)
{
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
}

qsizetype runDialog(int items)
{
    bench::BenchProject &bench = benchProject();
    EventsPage &p = page();
    // The page is shown on the dialog's store again after the show's runs,
    // which leave it on theirs (interleaved runs).
    const QString store = QStringLiteral("dialog.ktv");
    if (bench.map != &project(items) || bench.fileName != store) {
        bench.map = &project(items);
        bench.fileName = store;
        QDir().mkpath(events::eventsFolder());
        textfile::writeBytesAtomic(events::storePath(bench.fileName),
                                   "<EVENTS>\r\n" + eventXml(1, false) + "</EVENTS>\r\n");
        p.EVENTS_Show();
        selectFirst(p.ListView_events);
        p.ListView_eventsClick();
    }
    selectFirst(p.ListView_action);
    p.ListView_actionDblClick();
    return Form_Events->ComboBox_Var1->count() + Form_Events->ComboBox_Var3->count();
}

qsizetype runShow(int events)
{
    benchProject().map = &project(kSmallMap);
    benchProject().fileName = storeOf(events);
    page().EVENTS_Show();
    return page().ListView_events->topLevelItemCount();
}

OkDialogs dialogs;

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"DialogOnStoredEntry", kSmallMap, kLargeMap, runDialog},
                  {"EventsShow", kFewEvents, kManyEvents, runShow}},
        .start =
            [] {
                Dialogs::setInstance(&dialogs);
                home().prepareStartup();
                return true;
            },
        .finish = [] { Dialogs::setInstance(nullptr); },
    };
    return suite;
}
