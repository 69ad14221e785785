#pragma once
// A row of the Events tab's AI lists, which hold one row for every AI of the
// map and are filled anew at every show of the tab: its nine cells keep their
// texts as plain strings (OwnTextsRow); the flags and the column count (nine)
// are the base's. The list's fill may give the first two cells as bytes of a
// buffer shared by all its rows instead of strings (presetUtf8).

#include "core/helpers/listviews.h"

class FilledRow : public OwnTextsRow<9, 2> {
public:
    static constexpr int kColumns = kOwnColumns;

    // Nine blank cells.
    FilledRow();
    FilledRow(const FilledRow &other) = default;

    QTreeWidgetItem *clone() const override { return new FilledRow(*this); }
};
