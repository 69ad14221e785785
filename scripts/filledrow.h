#pragma once
// A row of the Events tab's AI lists, which hold one row for every AI of the
// map and are filled anew at every show of the tab: its nine cells keep their
// texts as plain strings (OwnTextsRow); the flags and the column count (nine)
// are the base's. The list's fill may give the first two cells as bytes of a
// buffer shared by all its rows instead of strings.

#include "core/helpers/listviews.h"

#include <QByteArray>
#include <QString>

#include <array>

class FilledRow : public OwnTextsRow<9> {
public:
    static constexpr int kColumns = kOwnColumns;

    // Nine blank cells.
    FilledRow();
    FilledRow(const FilledRow &other) = default;

    QVariant data(int column, int role) const override;
    QTreeWidgetItem *clone() const override { return new FilledRow(*this); }

    // Sets a cell's text as setText does, for a row in no list yet: there is
    // no view to tell.
    void presetText(int column, QString text)
    {
        OwnTextsRow::presetText(column, std::move(text));
        m_waiting &= ~(1u << column);
    }
    // The same for one of the first two cells (column 0 or 1) with the
    // text's UTF-8 bytes [from, to) in a buffer the list's rows share; its
    // string is made when the cell is first shown or read.
    void presetUtf8(int column, const QByteArray &buffer, int from, int to)
    {
        Q_ASSERT(column >= 0 && column < kWaitingColumns);
        OwnTextsRow::presetText(column, QString());
        m_source = buffer;
        m_ranges[size_t(column)] = {from, to};
        m_waiting |= 1u << column;
    }

private:
    static constexpr int kWaitingColumns = 2;
    struct Range {
        int from = 0;
        int to = 0;
    };
    // Makes the string of a cell still waiting in m_source.
    void makeText(int column) const;
    // Of the cells holding strings, those whose string is still the range of
    // m_source.
    mutable unsigned m_waiting = 0;
    mutable QByteArray m_source;
    std::array<Range, kWaitingColumns> m_ranges;
};
