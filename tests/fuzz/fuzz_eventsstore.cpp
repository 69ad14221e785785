// Any bytes as a map's events store as the EVENTS page reads it: the text
// taken as UTF-8, the counters, every event's row and the next numbers. A
// store that does not parse must end in StoreError with the store closed;
// one that parses must parse again as it is written out, with the same
// events and counters.
#include "events/eventsstore.h"

#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Reading {
    QList<events::EventRow> rows;
    int counters[3];
};

Reading read(events::EventsStore &store)
{
    Reading reading;
    for (const XmlNode &event : store.eventElements())
        reading.rows.append(store.eventRow(event));
    reading.counters[0] = store.EventCounter;
    reading.counters[1] = store.FConCount;
    reading.counters[2] = store.FActCount;
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QStringLiteral("/nonexistent/events/map.xml");
    events::EventsStore store;
    try {
        store.openBytes(bytes, path);
    } catch (const events::StoreError &) {
        if (store.isOpen() || !store.path().isEmpty())
            fail("a store that does not parse is left open");
        return 0;
    }
    const Reading first = read(store);

    // What we write parses again and reads back the same.
    events::EventsStore again, third;
    try {
        again.openBytes(store.document().xml(), path);
        read(again);
        third.openBytes(again.document().xml(), path);
    } catch (const events::StoreError &) {
        fail("the written store does not parse");
    }
    const Reading second = read(again);
    const Reading last = read(third);
    if (second.rows.size() != first.rows.size() || last.rows.size() != first.rows.size())
        fail("the written store has other events");
    for (qsizetype i = 0; i < second.rows.size(); ++i)
        if (second.rows[i].caption != last.rows[i].caption || second.rows[i].values != last.rows[i].values)
            fail("an event reads back otherwise");
    for (int i = 0; i < 3; ++i)
        if (first.counters[i] != second.counters[i] || second.counters[i] != last.counters[i])
            fail("a counter reads back otherwise");

    // A new number is never one the store holds.
    const int n = store.takeEventNumber();
    QSet<QString> names;
    for (XmlNode node = store.root().firstChild(); node; node = node.nextSibling())
        names.insert(node.nodeName());
    if (names.contains(QStringLiteral("Ev_") + QString::number(n)) || n <= first.counters[0])
        fail("a new event number is in use");
    if (!store.appendEvent(n))
        fail("a new event cannot be added");
    return 0;
}
