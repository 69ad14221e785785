#pragma once
// The to-do file of a script: a little-endian list of items, each a run of
// property records {u8 property, u16 length, data}. Written with all fifteen
// properties in order; unknown properties are skipped on reading. Texts are
// single-byte Windows-1252 characters, dates days since 30 December 1899.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace quillet {

enum class TodoPriority : quint8 { Lowest = 0, Low, Normal, High, Highest };

struct TodoItem {
    bool complete = false;
    quint8 completion = 0; // per cent
    double completionDate = 0;
    double creationDate = 0;
    double dueDate = 0;
    qint32 imageIndex = -1;
    QString notes;
    quint8 priority = quint8(TodoPriority::Normal);
    QString resource;
    quint8 status = 0;
    QString subject;
    qint32 tag = 0;
    double totalTime = 0;
    QString project;
    QString category;
    bool operator==(const TodoItem &) const = default;
};

QByteArray writeTodoFile(const QList<TodoItem> &items);

// False with a reason when the bytes are no to-do list (short, a negative
// count, a record running past the end, a known property of the wrong size).
bool readTodoFile(const QByteArray &bytes, QList<TodoItem> &items, QString *error = nullptr);

// Days since 30 December 1899, the fraction the time of day, and back.
double toTodoDate(const QDateTime &time);
QDateTime fromTodoDate(double days);

// The names of the priorities as the list shows them.
QString priorityName(quint8 priority);

} // namespace quillet
