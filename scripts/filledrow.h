#pragma once
// A row of the Events tab's AI lists, which hold one row for every AI of the
// map and are filled anew at every show of the tab. It keeps the display
// texts of its nine cells itself, as plain strings, instead of the base's
// per-cell role lists, which cost most of a row's fill; a value of another
// type set on a cell is kept as set. Every other role, the flags and the
// column count (nine) are the base's.

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

#include <array>
#include <memory>

class FilledRow : public QTreeWidgetItem {
public:
    static constexpr int kColumns = 9;

    // Nine blank cells.
    FilledRow();
    FilledRow(const FilledRow &other);
    FilledRow &operator=(const FilledRow &) = delete;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    QTreeWidgetItem *clone() const override { return new FilledRow(*this); }

    // Sets a cell's text as setText does, for a row in no list yet: there is
    // no view to tell.
    void presetText(int column, QString text)
    {
        m_texts[size_t(column)] = std::move(text);
        m_strings |= 1u << column;
    }

private:
    using Others = std::array<QVariant, kColumns>;
    static bool isOwn(int column, int role)
    {
        return column >= 0 && column < kColumns && (role == Qt::DisplayRole || role == Qt::EditRole);
    }
    std::array<QString, kColumns> m_texts;
    // The cells whose value is the string in m_texts; at first all of them,
    // blank, as setText(column, QString()) leaves a cell.
    unsigned m_strings = (1u << kColumns) - 1;
    std::unique_ptr<Others> m_others;
};
