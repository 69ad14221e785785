#pragma once
// Helpers shared by the list views (QTreeWidget in report style: the row
// caption is column 0, the sub-items are columns 1..n).

#include <QAbstractItemView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>
#include <Qt>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A list's begin and end update: no painting and no signals while it lives;
// both come back as they were on every path out.
class ListUpdate {
public:
    explicit ListUpdate(QWidget *list);
    ~ListUpdate();
    ListUpdate(const ListUpdate &) = delete;
    ListUpdate &operator=(const ListUpdate &) = delete;

private:
    QWidget *m_list;
    bool m_blocked;
    bool m_updates;
};

// Changes the texts of many rows of a list at once: while it lives the list's
// model keeps each change to itself, and at its end it tells the views once
// that every row may have changed. Each told change would make the model
// search the list for the row's place, so changing every row of a long list
// one by one costs the square of its length. Only texts may change while it
// lives, no rows may come or go.
class ListTextUpdate {
public:
    explicit ListTextUpdate(QTreeWidget *list);
    ~ListTextUpdate();
    ListTextUpdate(const ListTextUpdate &) = delete;
    ListTextUpdate &operator=(const ListTextUpdate &) = delete;

private:
    QTreeWidget *m_list;
    bool m_blocked;
};

// Tells the row's list that one of its cells changed, as QTreeWidgetItem's
// own setData tells it; not while the list's model keeps quiet, as finding
// the row's place would cost a search of the list.
void tellCellChanged(QTreeWidgetItem *row, int column);

// A row of a list that holds one row for every AI or object of the map. It
// keeps the display texts of its first Columns cells itself, as plain
// strings, instead of the base's per-column role lists, which cost most of
// a long list's fill; a value of another type set there is kept as set.
// Every other role is the base's. The first Lazy cells may be given as
// UTF-8 bytes of a buffer the list's rows share (presetUtf8): a long list's
// fill then makes no string for the cells nobody reads.
template <int Columns, int Lazy = 0> class OwnTextsRow : public QTreeWidgetItem {
    static_assert(Lazy >= 0 && Lazy <= Columns && Lazy <= 8);

public:
    static constexpr int kOwnColumns = Columns;

    OwnTextsRow &operator=(const OwnTextsRow &) = delete;

    QVariant data(int column, int role) const override
    {
        if (!isOwn(column, role))
            return QTreeWidgetItem::data(column, role);
        if (m_strings & (1u << column)) {
            makeText(column);
            return m_texts[size_t(column)];
        }
        return m_others ? (*m_others)[size_t(column)] : QVariant();
    }

    void setData(int column, int role, const QVariant &value) override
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
        tellCellChanged(this, column);
    }

    // The cell's text, when it holds one (setText leaves one there).
    const QString *shownText(int column) const
    {
        if (!(m_strings & (1u << column)))
            return nullptr;
        makeText(column);
        return &m_texts[size_t(column)];
    }

    // The UTF-8 bytes of a cell still waiting for its string (presetUtf8),
    // else nothing: a caller can compare them without making the string.
    std::optional<std::string_view> waitingUtf8(int column) const
    {
        if constexpr (Lazy > 0) {
            if (column >= 0 && column < Lazy && (m_lazy.waiting >> column & 1)) {
                const Range range = m_lazy.ranges[size_t(column)];
                return std::string_view(m_lazy.source.constData() + range.from, size_t(range.to - range.from));
            }
        }
        return std::nullopt;
    }

    // Sets an own cell's text as setText does, for a row in no list yet:
    // there is no view to tell.
    void presetText(int column, QString text)
    {
        m_texts[size_t(column)] = std::move(text);
        m_strings |= 1u << column;
        if constexpr (Lazy > 0)
            m_lazy.waiting &= ~(1u << column);
    }
    // The same for one of the first Lazy cells with the text's UTF-8 bytes
    // [from, to) in buffer; its string is made when the cell is first shown
    // or read.
    void presetUtf8(int column, const QByteArray &buffer, int from, int to)
    {
        static_assert(Lazy > 0);
        Q_ASSERT(column >= 0 && column < Lazy);
        // A cell still waiting in another buffer is made before the row
        // holds this one.
        if (m_lazy.waiting && m_lazy.source.constData() != buffer.constData())
            for (int c = 0; c < Lazy; ++c)
                makeText(c);
        m_texts[size_t(column)] = QString();
        m_strings |= 1u << column;
        m_lazy.source = buffer;
        m_lazy.ranges[size_t(column)] = {from, to};
        m_lazy.waiting |= 1u << column;
    }

protected:
    OwnTextsRow() = default;
    // A copy of shape's cells and flags; strings: the own cells that start
    // with a blank string rather than nothing.
    OwnTextsRow(const QTreeWidgetItem &shape, unsigned strings)
        : QTreeWidgetItem(shape), m_strings(static_cast<Bits>(strings))
    {}
    OwnTextsRow(const OwnTextsRow &other)
        : QTreeWidgetItem(other), m_texts(other.m_texts), m_strings(other.m_strings), m_lazy(other.m_lazy),
          m_others(other.m_others ? std::make_unique<Others>(*other.m_others) : nullptr)
    {}

    static bool isOwn(int column, int role)
    {
        return column >= 0 && column < Columns && (role == Qt::DisplayRole || role == Qt::EditRole);
    }
    // Mutable: a row makes a cell's string when it is first read.
    mutable std::array<QString, Columns> m_texts;

private:
    using Bits = std::conditional_t<(Columns <= 8), unsigned char, unsigned short>;
    using Others = std::array<QVariant, Columns>;
    struct Range {
        int from = 0;
        int to = 0;
    };
    // The cells still waiting for their strings, and where their bytes are.
    struct LazyCells {
        unsigned char waiting = 0;
        QByteArray source;
        std::array<Range, size_t(Lazy)> ranges;
    };
    struct NoLazyCells {};

    // Makes the string of a cell still waiting in the shared bytes.
    void makeText(int column) const
    {
        if constexpr (Lazy > 0) {
            const unsigned bit = 1u << column;
            if (!(m_lazy.waiting & bit))
                return;
            const Range range = m_lazy.ranges[size_t(column)];
            m_texts[size_t(column)] = QString::fromUtf8(m_lazy.source.constData() + range.from, range.to - range.from);
            m_lazy.waiting &= ~bit;
            if (!m_lazy.waiting)
                m_lazy.source = QByteArray();
        }
    }

    // The cells whose value is the string in m_texts.
    Bits m_strings = 0;
    [[no_unique_address]] mutable std::conditional_t<(Lazy > 0), LazyCells, NoLazyCells> m_lazy;
    std::unique_ptr<Others> m_others;
};

// The AI and object lists' row: its five own columns are ID, name, type,
// element and groups; the type and groups cells are centred unless told
// another alignment. columnCount() counts only the columns the base keeps.
class TextRow : public OwnTextsRow<5, 3> {
public:
    TextRow() = default;
    TextRow(const TextRow &other) = default;

    QVariant data(int column, int role) const override;
    QTreeWidgetItem *clone() const override { return new TextRow(*this); }
};

// The name and type cells (or any of a TextRow's first three) of rows being
// filled, whose texts are UTF-8 bytes elsewhere, such as the parsed map's:
// finish() gives them to their rows as one buffer the rows share, whose
// strings a row makes when they are first read. The bytes must stay as they
// are until then, and the rows must not be read before.
class SharedRowTexts {
public:
    // Whether the cell takes the bytes at finish(): only a text that is not
    // empty does; the caller sets any other itself.
    bool add(TextRow *row, int column, std::string_view utf8);
    void finish();

private:
    struct Cell {
        TextRow *row;
        int column;
        std::string_view utf8;
    };
    std::vector<Cell> m_cells;
    qsizetype m_size = 0;
};

// Report style: flat rows of even height, whole rows selected in the given
// mode, focus drawn across the row, no editing in place.
void setReportStyle(QTreeWidget *list, QAbstractItemView::SelectionMode mode);

// The selected rows in list order; the first of them is "the selected item".
QList<QTreeWidgetItem *> selectedRows(const QTreeWidget *list);
QTreeWidgetItem *selectedRow(const QTreeWidget *list);
// Makes the row the list's one selected and current row.
void selectOnly(QTreeWidget *list, QTreeWidgetItem *row);
// Keeps only the rows whose fourth sub-item (the group names) equals the
// selected row's; nothing happens without a selected row. The AI and the
// object lists' "Same Group" filter.
void SameGroupFilter(QTreeWidget *list);

// Runs clickHandler for every mouse click on the list with one of the
// buttons, on a row or on the empty space beside the rows, once the list has
// taken the click's selection, and after every selection the user changes in
// it by any mouse button or the keyboard, once that selection settled, so
// what the handler shows always follows the selected rows. The list itself
// settles some selections only on the button's release (a click beside the
// rows, a click on one of several selected rows), so the handler runs after
// the list has handled the release; a right-press's selection settles before
// the list's popup shows. Selections made by code do not count.
void installListClick(QTreeWidget *list, std::function<void()> clickHandler, Qt::MouseButtons buttons = Qt::LeftButton);

// Keeps the list's current cell in its row's first column. A list brings its
// current cell into view, a clicked one a moment after the click, so a click
// on a wide column of a narrow list would scroll it sideways and hide the IDs.
void keepFirstColumnCurrent(QTreeWidget *list);

// Ctrl+A in a list that allows several selected rows selects all rows and then
// runs clickHandler (when given).
void installSelectAll(QTreeWidget *list, std::function<void()> clickHandler = {});

// One sort column and one direction serve every sortable list, so the
// direction alternates from one sort to the next whichever list is clicked.
extern int SortColumn;
extern bool SortInverted;

// Ordinal, case-sensitive comparison of the two rows' texts in SortColumn
// (a row without that sub-item counts as empty), B with A while SortInverted.
int ListView_AI_OverviewCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b);
// Sorts the list's rows by column (stable; selection and current row kept),
// then toggles SortInverted.
void ListView_AI_OverviewColumnClick(QTreeWidget *list, int column);
// Makes the list sort itself that way when the user clicks a column header.
void installColumnSort(QTreeWidget *list);

// Puts the captions (IDs) of the selected rows on the clipboard: one row as it
// is, several each followed by CR LF. Nothing happens with no row selected or
// when the user chose not to have IDs put on the clipboard.
void ListView_Events_ZRC_working_OBJECTClick(QTreeWidget *list, bool dontPutIdsToClipboard);

// Asks for an ID or a piece of a name and walks the list for it, offering each
// row whose name contains it and stopping at the row whose ID equals it.
// clickHandler is the list's click handler (may be empty).
void SearchbyID1Click(QTreeWidget *list, const std::function<void()> &clickHandler);
