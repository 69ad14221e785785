/*
 * Turns a list of to-do items into bytes and back, and converts between Qt date-times and day
 * counts. Writing passes each field through a small encoder and appends it as a tagged record to
 * one growing buffer. Reading moves a single offset through the bytes, checks what is left before
 * each access and gathers items in a local list, which replaces the caller's list only after the
 * whole input has parsed. The date helpers stand apart from both, so dates pass through the file
 * as plain doubles.
 */
#include "script_editor/todofile.h"

#include "core/platform/cp1252.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace quillet {

namespace {

// These numbers are stored as the first byte of each record. They run on from 1, so Completion is
// 2 and Category is 15; inserting or reordering names would renumber the later ones and make
// existing files read into the wrong fields.
enum Property : quint8 {
    Complete = 1,
    Completion,
    CompletionDate,
    CreationDate,
    DueDate,
    ImageIndex,
    Notes,
    Priority,
    Resource,
    Status,
    Subject,
    Tag,
    TotalTime,
    Project,
    Category,
};

class Writer {
public:
    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_out.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_out.append(b, 4);
    }
    // The length field holds 16 bits, so data must not exceed 65,535 bytes or the reader would
    // lose its place. The encoders keep to this: numbers give 1, 4 or 8 bytes and textOf cuts
    // longer texts. A priority of 2 becomes the bytes 8, 1, 0, 2.
    void record(Property p, const QByteArray &data)
    {
        u8(p);
        u16(quint16(data.size()));
        m_out.append(data);
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

QByteArray byteOf(quint8 v)
{
    return QByteArray(1, char(v));
}

QByteArray int32Of(qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray doubleOf(double v)
{
    // The bit pattern is copied into an integer because the byte order is set on integers; memcpy
    // does this without breaking the aliasing rules.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    return QByteArray(b, 8);
}

double doubleFrom(const char *data)
{
    const quint64 bits = qFromLittleEndian<quint64>(data);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// A text record is at most 65,535 bytes long.
QByteArray textOf(const QString &text)
{
    // The cut comes after encoding because the limit counts bytes; the tail of a longer text is
    // dropped without an error.
    return cp1252::encode(text).left(0xFFFF);
}

const QDateTime &epoch()
{
    // Built once, on the first call. UTC has no daylight saving shifts, so differences from it
    // stay whole multiples of 24 hours for midnights.
    static const QDateTime start(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return start;
}

// Returns false in every case, so a caller can set the reason and leave in one statement; a null
// error pointer just drops the reason.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QByteArray writeTodoFile(const QList<TodoItem> &items)
{
    Writer w;
    w.u32(quint32(items.size()));
    for (const TodoItem &item : items) {
        // Must equal the number of record calls below. The reader loops by this count, so a
        // mismatch would make it take the next item's count for a record header, or the reverse.
        w.u32(15);
        w.record(Complete, byteOf(item.complete ? 1 : 0));
        w.record(Completion, byteOf(item.completion));
        w.record(CompletionDate, doubleOf(item.completionDate));
        w.record(CreationDate, doubleOf(item.creationDate));
        w.record(DueDate, doubleOf(item.dueDate));
        w.record(ImageIndex, int32Of(item.imageIndex));
        w.record(Notes, textOf(item.notes));
        w.record(Priority, byteOf(item.priority));
        w.record(Resource, textOf(item.resource));
        w.record(Status, byteOf(item.status));
        w.record(Subject, textOf(item.subject));
        w.record(Tag, int32Of(item.tag));
        w.record(TotalTime, doubleOf(item.totalTime));
        w.record(Project, textOf(item.project));
        w.record(Category, textOf(item.category));
    }
    return w.bytes();
}

bool readTodoFile(const QByteArray &bytes, QList<TodoItem> &items, QString *error)
{
    const char *p = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    // Subtracting avoids an overflow that at + n could cause. The offset never passes size,
    // because each advance follows a successful check.
    auto has = [&](qsizetype n) { return size - at >= n; };
    if (!has(4))
        return fail(error, QStringLiteral("The to-do list is too short."));
    const qint32 count = qFromLittleEndian<qint32>(p);
    at = 4;
    if (count < 0)
        return fail(error, QStringLiteral("The to-do list has a negative item count."));
    QList<TodoItem> read;
    for (qint32 n = 0; n < count; ++n) {
        if (!has(4))
            return fail(error, QStringLiteral("The to-do list ends inside item %1.").arg(n + 1));
        const quint32 records = qFromLittleEndian<quint32>(p + at);
        at += 4;
        // Starts from the defaults, so a property without a record keeps its own, such as -1 for
        // imageIndex. If a property occurs twice, the last record wins.
        TodoItem item;
        // A huge record count needs no limit of its own: each record takes at least 3 bytes, so
        // the loop fails as soon as the input runs out.
        for (quint32 r = 0; r < records; ++r) {
            if (!has(3))
                return fail(error, QStringLiteral("The to-do list ends inside item %1.").arg(n + 1));
            const quint8 property = quint8(p[at]);
            const quint16 length = qFromLittleEndian<quint16>(p + at + 1);
            at += 3;
            if (!has(length))
                return fail(error, QStringLiteral("The to-do list ends inside item %1.").arg(n + 1));
            const char *data = p + at;
            // Moved past the data before the value is looked at, so that each case, the unknown
            // ones included, goes on at the next record.
            at += length;
            // Checks the length of fixed-size properties before their bytes are read. Texts may
            // have any length, zero included, so their cases do not call it.
            auto sized = [&](int expected) {
                return length == expected
                           ? true
                           : fail(error, QStringLiteral("Property %1 of to-do item %2 has %3 bytes instead of %4.")
                                             .arg(property)
                                             .arg(n + 1)
                                             .arg(length)
                                             .arg(expected));
            };
            const QString text = length > 0 ? cp1252::decode(QByteArray(data, length)) : QString();
            switch (property) {
            case Complete:
                if (!sized(1))
                    return false;
                // Any byte other than 0 counts as complete, while the writer stores only 0 or 1.
                item.complete = data[0] != 0;
                break;
            case Completion:
                if (!sized(1))
                    return false;
                item.completion = quint8(data[0]);
                break;
            case CompletionDate:
                if (!sized(8))
                    return false;
                item.completionDate = doubleFrom(data);
                break;
            case CreationDate:
                if (!sized(8))
                    return false;
                item.creationDate = doubleFrom(data);
                break;
            case DueDate:
                if (!sized(8))
                    return false;
                item.dueDate = doubleFrom(data);
                break;
            case ImageIndex:
                if (!sized(4))
                    return false;
                item.imageIndex = qFromLittleEndian<qint32>(data);
                break;
            case Notes: item.notes = text; break;
            case Priority:
                if (!sized(1))
                    return false;
                item.priority = quint8(data[0]);
                break;
            case Resource: item.resource = text; break;
            case Status:
                if (!sized(1))
                    return false;
                item.status = quint8(data[0]);
                break;
            case Subject: item.subject = text; break;
            case Tag:
                if (!sized(4))
                    return false;
                item.tag = qFromLittleEndian<qint32>(data);
                break;
            case TotalTime:
                if (!sized(8))
                    return false;
                item.totalTime = doubleFrom(data);
                break;
            case Project: item.project = text; break;
            case Category: item.category = text; break;
            default: break; // a property of a newer list: skipped by its length
            }
        }
        read << item;
    }
    items = std::move(read);
    return true;
}

double toTodoDate(const QDateTime &time)
{
    // Wall-clock time, whatever the time zone: a day is always 24 hours.
    const qint64 ms = epoch().msecsTo(QDateTime(time.date(), time.time(), Qt::UTC));
    // For example, 1 January 1900 at 06:00 lies two days and a quarter after the epoch and gives
    // 2.25. Earlier dates give negative numbers, and an invalid date-time gives 0, as msecsTo
    // does.
    return double(ms) / 86400000.0;
}

QDateTime fromTodoDate(double days)
{
    // NaN needs the first test, as it would pass the comparison in the second. The limit of three
    // million days, some 8,200 years either way, keeps the millisecond product far inside 64 bits.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return QDateTime();
    // Rounds to the nearest millisecond, since a time of day is often not exact as a fraction and
    // cutting it off could land one millisecond early. The result is in UTC but holds the
    // wall-clock reading.
    return epoch().addMSecs(qint64(std::llround(days * 86400000.0)));
}

QString priorityName(quint8 priority)
{
    static const char *const names[] = {"Lowest", "Low", "Normal", "High", "Highest"};
    return priority < 5 ? QString::fromLatin1(names[priority]) : QString::number(priority);
}

} // namespace quillet
