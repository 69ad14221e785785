// Any bytes as a script's to-do file, as Quillet's to-do window reads it.
// A list that reads is written again and reads back to the same bytes; one
// that does not read leaves the items alone.
#include "script_editor/todofile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quillet;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes (hex) ---\n%s\n", what, bytes.toHex().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<TodoItem> items = {TodoItem()};
    QString error;
    if (!readTodoFile(bytes, items, &error)) {
        if (items.size() != 1 || error.isEmpty())
            fail("a refused list changed the items or gave no reason", bytes);
        return 0;
    }
    const QByteArray written = writeTodoFile(items);
    QList<TodoItem> again;
    if (!readTodoFile(written, again, &error))
        fail("a written list does not read back", bytes);
    if (again.size() != items.size() || writeTodoFile(again) != written)
        fail("a written list reads back differently", bytes);
    return 0;
}
