#include "scripts/filledrow.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTreeWidget>

namespace {

// Nine blank cells, whose column count and flags every row shares.
const QTreeWidgetItem &blankRow()
{
    static const QTreeWidgetItem row(QStringList(FilledRow::kColumns, QString()));
    return row;
}

} // namespace

FilledRow::FilledRow() : QTreeWidgetItem(blankRow())
{}

FilledRow::FilledRow(const FilledRow &other)
    : QTreeWidgetItem(other), m_texts(other.m_texts), m_strings(other.m_strings), m_waiting(other.m_waiting),
      m_source(other.m_source), m_ranges(other.m_ranges),
      m_others(other.m_others ? std::make_unique<Others>(*other.m_others) : nullptr)
{}

const QString &FilledRow::text(int column) const
{
    const unsigned bit = 1u << column;
    if (m_waiting & bit) {
        const Range range = m_ranges[size_t(column)];
        m_texts[size_t(column)] = QString::fromUtf8(m_source.constData() + range.from, range.to - range.from);
        m_waiting &= ~bit;
        if (!m_waiting)
            m_source = QByteArray();
    }
    return m_texts[size_t(column)];
}

QVariant FilledRow::data(int column, int role) const
{
    if (!isOwn(column, role))
        return QTreeWidgetItem::data(column, role);
    if (m_strings & (1u << column))
        return text(column);
    return m_others ? (*m_others)[size_t(column)] : QVariant();
}

void FilledRow::setData(int column, int role, const QVariant &value)
{
    if (!isOwn(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (data(column, role) == value)
        return;
    const unsigned bit = 1u << column;
    if (value.metaType() == QMetaType::fromType<QString>()) {
        m_texts[size_t(column)] = value.toString();
        m_strings |= bit;
    } else {
        m_texts[size_t(column)] = QString();
        m_strings &= ~bit;
        if (!m_others)
            m_others = std::make_unique<Others>();
        (*m_others)[size_t(column)] = value;
    }
    // Told as the base tells it; not while the model keeps quiet.
    QTreeWidget *view = treeWidget();
    if (!view || view->model()->signalsBlocked())
        return;
    const QModelIndex index = view->indexFromItem(this, column);
    emit view->model()->dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}
