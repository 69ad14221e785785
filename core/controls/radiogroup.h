#pragma once
// A group box of radio buttons addressed by index, as the Windows radio group
// control is. Setting the index from code emits nothing; callers that need the
// click handler call it after setting the index.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString &caption = QString(), QWidget *parent = nullptr);
    // As a Designer form builds it; the caption is its title property.
    explicit RadioGroup(QWidget *parent);

    void setItems(const QStringList &items);
    void addItem(const QString &item);
    void setItem(int index, const QString &text);
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }

    // -1 when nothing is selected.
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QString selectedText() const;

    void setColumns(int columns);
    int columns() const { return m_columns; }

signals:
    // The user chose another item.
    void clicked();

private:
    void rebuild();

    QStringList m_items;
    int m_index = -1;
    int m_columns = 1;
    QButtonGroup *m_buttons;
    QGridLayout *m_layout;
};
