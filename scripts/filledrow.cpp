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

void FilledRow::makeText(int column) const
{
    const unsigned bit = 1u << column;
    const Range range = m_ranges[size_t(column)];
    m_texts[size_t(column)] = QString::fromUtf8(m_source.constData() + range.from, range.to - range.from);
    m_waiting &= ~bit;
    if (!m_waiting)
        m_source = QByteArray();
}

QVariant FilledRow::data(int column, int role) const
{
    if (isOwn(column, role) && (m_waiting & (1u << column)))
        makeText(column);
    return OwnTextsRow::data(column, role);
}
