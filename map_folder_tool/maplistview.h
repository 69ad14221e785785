#pragma once
// The map list: a report-style list view that reports clicks the way the
// tool's handlers expect them (after the selection is applied, left button
// only, pointer still inside), key releases and typed characters, and draws
// grid lines.

#include <QTreeWidget>
#include <functional>

namespace tidrow {

class MapListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit MapListView(QWidget *parent = nullptr);

    // The order of two rows for a sort: negative, zero or positive.
    std::function<int(QTreeWidgetItem *, QTreeWidgetItem *)> compare;

    // A new row that sorts through compare.
    static QTreeWidgetItem *newRow();

    int selectedCount() const;

signals:
    void listClicked();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void characterTyped(char character);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace tidrow
