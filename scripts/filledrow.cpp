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
    : QTreeWidgetItem(other), m_texts(other.m_texts), m_strings(other.m_strings),
      m_others(other.m_others ? std::make_unique<Others>(*other.m_others) : nullptr)
{}

QVariant FilledRow::data(int column, int role) const
{
    if (!isOwn(column, role))
        return QTreeWidgetItem::data(column, role);
    if (m_strings & (1u << column))
        return m_texts[size_t(column)];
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
