#pragma once
// The map list: a report-style list view that reports clicks the way the
// tool's handlers expect them (after the selection is applied, left button
// only, pointer still inside), a selection the user changed in it by mouse
// or keyboard once it has settled, key releases and typed characters, and
// draws grid lines.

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
    // After a mouse or key event in the list that changed the selection;
    // selections made by code do not count.
    void selectionSettled();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void characterTyped(char character);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void changeEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void keepSelectionVisible();
    // Runs one user event and reports a selection it changed afterwards.
    template <class Handler> void userEvent(Handler handler);
    int m_userEvents = 0;
    bool m_changedByUser = false;
};

} // namespace tidrow
