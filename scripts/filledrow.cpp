#include "scripts/filledrow.h"

#include <QStringList>

namespace {

// Nine blank cells, whose column count and flags every row shares.
const QTreeWidgetItem &blankRow()
{
    static const QTreeWidgetItem row(QStringList(FilledRow::kColumns, QString()));
    return row;
}

} // namespace

FilledRow::FilledRow() : OwnTextsRow(blankRow(), (1u << kColumns) - 1)
{}
