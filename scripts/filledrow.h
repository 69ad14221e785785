#pragma once
// A row of the Events tab's AI lists, which hold one row for every AI of the
// map and are filled anew at every show of the tab. It keeps the display
// texts of its nine cells itself, as plain strings, instead of the base's
// per-cell role lists, which cost most of a row's fill; a value of another
// type set on a cell is kept as set. Every other role, the flags and the
// column count (nine) are the base's. The list's fill may give the first two
// cells as bytes of a buffer shared by all its rows instead of strings.

#include <QByteArray>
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
        m_waiting &= ~(1u << column);
    }
    // The same for one of the first two cells (column 0 or 1) with the
    // text's UTF-8 bytes [from, to) in a buffer the list's rows share; its
    // string is made when the cell is first shown or read.
    void presetUtf8(int column, const QByteArray &buffer, int from, int to)
    {
        Q_ASSERT(column >= 0 && column < kWaitingColumns);
        m_source = buffer;
        m_ranges[size_t(column)] = {from, to};
        m_strings |= 1u << column;
        m_waiting |= 1u << column;
    }

private:
    static constexpr int kWaitingColumns = 2;
    struct Range {
        int from = 0;
        int to = 0;
    };
    const QString &text(int column) const;
    using Others = std::array<QVariant, kColumns>;
    static bool isOwn(int column, int role)
    {
        return column >= 0 && column < kColumns && (role == Qt::DisplayRole || role == Qt::EditRole);
    }
    mutable std::array<QString, kColumns> m_texts;
    // The cells whose value is the string in m_texts; at first all of them,
    // blank, as setText(column, QString()) leaves a cell.
    unsigned m_strings = (1u << kColumns) - 1;
    // Of those, the cells whose string is still the range of m_source.
    mutable unsigned m_waiting = 0;
    mutable QByteArray m_source;
    std::array<Range, kWaitingColumns> m_ranges;
    std::unique_ptr<Others> m_others;
};
