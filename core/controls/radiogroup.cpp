/*
 * Mirrors a list of texts and a chosen index in radio buttons whose id in the button group is
 * their item index. New items or a new column count go through rebuild(), which discards the
 * buttons and makes fresh ones from the stored state. A click arrives through the group, updates
 * the index and is passed on as clicked(); setItemIndex() moves the index silently.
 */
#include "core/controls/radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        // Clicking the item that is chosen already changes nothing: no click.
        if (id == m_index)
            return;
        m_index = id;
        emit clicked();
    });
}

RadioGroup::RadioGroup(QWidget *parent) : RadioGroup(QString(), parent)
{}

void RadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    // An index that still fits is kept, even if the text at that place is now another.
    if (m_index >= m_items.size())
        m_index = -1;
    rebuild();
}

void RadioGroup::addItem(const QString &item)
{
    m_items << item;
    rebuild();
}

void RadioGroup::setItem(int index, const QString &text)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index] = text;
    if (QAbstractButton *button = m_buttons->button(index))
        button->setText(text);
}

void RadioGroup::setItemIndex(int index)
{
    m_index = (index >= 0 && index < m_items.size()) ? index : -1;
    const QSignalBlocker block(m_buttons);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(m_buttons->id(button) == m_index);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // moment of clearing.
    if (m_index < 0 && m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        m_buttons->checkedButton()->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

QString RadioGroup::selectedText() const
{
    return m_index >= 0 ? m_items.at(m_index) : QString();
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

void RadioGroup::rebuild()
{
    for (QAbstractButton *button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    // Rounded up: 5 items in 2 columns give 3 rows, so item 3 starts the second column.
    const int rows = int((m_items.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items.at(i), this);
        // Items fill the columns top to bottom, as the Windows control does.
        m_layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons->addButton(button, i);
        button->setChecked(i == m_index);
    }
}
