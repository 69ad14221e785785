// "Show Events Script" on a store of 5,000 events against one of 500: the
// conversion must grow linearly, at most 12 times the instructions (counted by
// callgrind, when valgrind is installed) with the time ratio beside it.
#include "bench/casemain.h"
#include "core/document/xmldocument.h"
#include "events/eventscript.h"

#include <map>
#include <memory>

namespace {

constexpr int kSmall = 500;
constexpr int kLarge = 5000;

// A store as the events page writes it: every event with two conditions and
// two actions; every third one delayed with Execute Once (a chain block),
// every fifth needed and reset by the event after it, the rest labelled by a
// reset time that nothing names.
QByteArray storeText(int events)
{
    QByteArray xml = "<EVENTS>\r\n";
    for (int n = 1; n <= events; ++n) {
        const QByteArray id = QByteArray::number(n);
        const bool chained = n % 3 == 0;
        const bool needed = n % 5 == 0;
        xml += "\t<Ev_" + id + ">\r\n\t\t<NAME>EVENT_" + id + "</NAME>\r\n\t\t<once>" + (chained || n % 2 ? "1" : "0")
               + "</once>\r\n\t\t<delay>" + (chained ? "30" : "0") + "</delay>\r\n\t\t<reset>"
               + (chained || n % 7 == 0 ? "1" : "0") + "</reset>\r\n\t\t<constant>" + (n % 4 ? "0" : "1")
               + "</constant>\r\n\t\t<need>" + (needed ? "1" : "0") + "</need>\r\n";
        xml += "\t\t<CONDITION>\r\n";
        for (int k = 0; k < 2; ++k) {
            const QByteArray c = QByteArray::number(2 * n + k);
            xml += "\t\t\t<Condition_" + c
                   + ">\r\n\t\t\t\t<VIEW>'Unit' is within 50m of 'Other'  AND</VIEW>\r\n"
                     "\t\t\t\t<ZRC>ssnnearssn("
                   + QByteArray::number(1000 + n) + "," + QByteArray::number(2000 + k) + ",50)</ZRC>\r\n";
            for (int j = 0; j <= 8; ++j)
                xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">" + (j == 6 ? QByteArray::number(k) : "0") + "</Sub_"
                       + QByteArray::number(j) + ">\r\n";
            xml += "\t\t\t</Condition_" + c + ">\r\n";
        }
        xml += "\t\t</CONDITION>\r\n\t\t<ACTION>\r\n";
        const QByteArray actions[] = {"hideSSN(" + QByteArray::number(3000 + n) + ")",
                                      n % 5 == 1 && n + 4 <= events ? "reset(Ev_" + QByteArray::number(n + 4) + ")"
                                                                    : QByteArray("flash()")};
        for (int k = 0; k < 2; ++k) {
            const QByteArray a = QByteArray::number(2 * n + k);
            xml += "\t\t\t<Action_" + a + ">\r\n\t\t\t\t<VIEW>v</VIEW>\r\n\t\t\t\t<ZRC>" + actions[k] + "</ZRC>\r\n";
            for (int j = 0; j <= 6; ++j)
                xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">0</Sub_" + QByteArray::number(j) + ">\r\n";
            xml += "\t\t\t</Action_" + a + ">\r\n";
        }
        xml += "\t\t</ACTION>\r\n\t</Ev_" + id + ">\r\n";
    }
    return xml + "\t<Count>\r\n\t\t<EventCount>" + QByteArray::number(events)
           + "</EventCount>\r\n\t</Count>\r\n</EVENTS>\r\n";
}

struct Store {
    XmlDocument doc;
    QStringList names;
    explicit Store(int events)
    {
        doc.setXml(storeText(events));
        doc.setActive(true);
        for (int n = 1; n <= events; ++n)
            names.append(QStringLiteral("Ev_%1").arg(n));
    }
};

Store &store(int events)
{
    static std::map<int, std::unique_ptr<Store>> stores;
    auto &slot = stores[events];
    if (!slot)
        slot = std::make_unique<Store>(events);
    return *slot;
}

const events::ScriptHeader kHeader{QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5"), QStringLiteral("Bench"),
                                   QStringLiteral("bench"), QStringLiteral("Designer")};

qsizetype eventsScript(int events)
{
    Store &s = store(events);
    return events::scriptText(events::eventsScript(s.doc.documentElement(), s.names, kHeader)).size();
}

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"EventsScript", kSmall, kLarge, eventsScript}},
        .unit = " events",
        .widgets = false,
        .warmHeap = false,
        .itemsProcessed = true,
    };
    return suite;
}
