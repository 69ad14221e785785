// The Events tab's AI list rows against plain items of nine blank cells: the
// same texts, values, roles, change signals, order and copies, whatever is
// done to them in a list.
#include "scripts/filledrow.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QSignalSpy>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using Step = std::function<void(QTreeWidgetItem *)>;

// Two lists of three rows, one of plain items, one of FilledRows, the rows'
// texts given before they join their list, as the pages fill them: as
// strings, or the first two cells as UTF-8 in one buffer of all rows.
struct Lists {
    QTreeWidget plain, filled;

    Lists(const QList<QStringList> &rows, bool fromBuffer)
    {
        for (QTreeWidget *list : {&plain, &filled})
            list->setColumnCount(FilledRow::kColumns);
        QByteArray buffer;
        for (const QStringList &texts : rows)
            for (int c = 0; c < 2; ++c)
                buffer += texts.value(c).toUtf8();
        QList<QTreeWidgetItem *> plainRows, filledRows;
        int at = 0;
        for (const QStringList &texts : rows) {
            auto *p = new QTreeWidgetItem(QStringList(FilledRow::kColumns, QString()));
            auto *f = new FilledRow;
            for (int c = 0; c < texts.size(); ++c)
                p->setText(c, texts[c]);
            for (int c = 0; c < texts.size(); ++c) {
                if (fromBuffer && c < 2)
                    continue;
                f->presetText(c, texts[c]);
            }
            for (int c = 0; fromBuffer && c < 2; ++c) {
                const int size = int(texts.value(c).toUtf8().size());
                f->presetUtf8(c, buffer, at, at + size);
                at += size;
            }
            plainRows << p;
            filledRows << f;
        }
        plain.addTopLevelItems(plainRows);
        filled.addTopLevelItems(filledRows);
    }
};

// What a view or a caller can see of a row: every cell's value in both text
// roles, a few other roles, and the column count.
QString seen(const QTreeWidgetItem *row)
{
    QStringList parts{QString::number(row->columnCount())};
    for (int c = -1; c <= FilledRow::kColumns; ++c)
        for (const int role :
             {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::ForegroundRole)}) {
            const QVariant value = row->data(c, role);
            parts << QStringLiteral("%1/%2:%3=%4")
                         .arg(c)
                         .arg(role)
                         .arg(QString::fromLatin1(value.metaType().name()), value.toString());
        }
    return parts.join(u' ');
}

QStringList seenList(const QTreeWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows << seen(list.topLevelItem(i));
    return rows;
}

TEST(FilledRow, ShowsAndChangesAsAPlainItemDoes)
{
    const QList<QStringList> rows{{"7", "Guard_A", "", "180"}, {"12", "Gr\u00fcn \u00e9clair"}, {}};
    const struct {
        const char *what;
        Step step;
    } cases[] = {
        {"nothing", [](QTreeWidgetItem *) {}},
        {"a new text", [](QTreeWidgetItem *r) { r->setText(1, QStringLiteral("Sniper")); }},
        {"the same text again", [](QTreeWidgetItem *r) { r->setText(0, r->text(0)); }},
        {"a text blanked", [](QTreeWidgetItem *r) { r->setText(0, QString()); }},
        {"a blank cell set", [](QTreeWidgetItem *r) { r->setText(8, QStringLiteral("X")); }},
        {"the edit role", [](QTreeWidgetItem *r) { r->setData(2, Qt::EditRole, QStringLiteral("90")); }},
        {"a number", [](QTreeWidgetItem *r) { r->setData(3, Qt::DisplayRole, 42); }},
        {"a number, then a text",
         [](QTreeWidgetItem *r) {
             r->setData(3, Qt::DisplayRole, 42);
             r->setText(3, QStringLiteral("42"));
         }},
        {"a tool tip and a colour",
         [](QTreeWidgetItem *r) {
             r->setToolTip(1, QStringLiteral("tip"));
             r->setForeground(4, QBrush(Qt::red));
         }},
        {"a cell past the nine", [](QTreeWidgetItem *r) { r->setText(9, QStringLiteral("far")); }},
    };
    for (const auto &test : cases)
        for (const bool fromBuffer : {false, true}) {
            SCOPED_TRACE(test.what);
            SCOPED_TRACE(fromBuffer ? "from the buffer" : "from strings");
            Lists lists(rows, fromBuffer);
            QSignalSpy plainChanges(&lists.plain, &QTreeWidget::itemChanged);
            QSignalSpy filledChanges(&lists.filled, &QTreeWidget::itemChanged);
            for (int i = 0; i < lists.plain.topLevelItemCount(); ++i) {
                test.step(lists.plain.topLevelItem(i));
                test.step(lists.filled.topLevelItem(i));
            }
            EXPECT_EQ(seenList(lists.filled), seenList(lists.plain));
            ASSERT_EQ(filledChanges.size(), plainChanges.size());
            for (qsizetype k = 0; k < plainChanges.size(); ++k)
                EXPECT_EQ(filledChanges[k][1], plainChanges[k][1]) << "change " << k;

            // A copy and the order of the rows follow what the row shows.
            for (int i = 0; i < lists.plain.topLevelItemCount(); ++i) {
                const std::unique_ptr<QTreeWidgetItem> copy(lists.filled.topLevelItem(i)->clone());
                EXPECT_EQ(seen(copy.get()), seen(lists.plain.topLevelItem(i))) << "copy of row " << i;
                for (int j = 0; j < lists.plain.topLevelItemCount(); ++j)
                    EXPECT_EQ(*lists.filled.topLevelItem(i) < *lists.filled.topLevelItem(j),
                              *lists.plain.topLevelItem(i) < *lists.plain.topLevelItem(j))
                        << i << " < " << j;
            }
        }
}

// A row given a cell from one buffer and then another cell from a second
// buffer (a list filled again) shows each cell's own text.
TEST(FilledRow, CellsFromTwoBuffersKeepTheirTexts)
{
    FilledRow row;
    const QByteArray first("Anna 7"), second("Bert");
    row.presetUtf8(0, first, 0, 4);
    row.presetUtf8(1, first, 5, 6);
    row.presetUtf8(1, second, 0, 4);
    EXPECT_EQ(row.text(0), QStringLiteral("Anna"));
    EXPECT_EQ(row.text(1), QStringLiteral("Bert"));
}

} // namespace
