/*
 * Paints a row of framed text panels and passes on mouse movement. Texts and widths are kept as
 * parallel lists; panelRect turns them into rectangles at paint time, so a resize needs no stored
 * layout.
 */
#include "map_folder_tool/statuspanels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tidrow {

StatusPanels::StatusPanels(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt would report movement only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void StatusPanels::setPanels(const QStringList &texts, const QList<int> &widths)
{
    m_texts = texts;
    m_widths = widths;
    update();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_texts.size())
        return;
    m_texts[index] = text;
    update();
}

QRect StatusPanels::panelRect(int index) const
{
    // With widths 260, 60 and 300, panel 2 starts at 320; a bar 640 wide gives it 320, and one 300
    // wide gives it 0.
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_widths.value(i);
    const bool last = index == m_texts.size() - 1;
    const int width = last ? std::max(0, this->width() - left) : m_widths.value(index);
    return QRect(left, 0, width, height());
}

void StatusPanels::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_texts.size(); ++i) {
        const QRect r = panelRect(i).adjusted(1, 1, -2, -1);
        QStyleOption option;
        option.initFrom(this);
        option.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, this);
        // A panel 260 wide leaves 257 inside the margins and 253 for the text.
        const QString shown = fontMetrics().elidedText(m_texts.at(i), Qt::ElideRight, r.width() - 4);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, shown);
    }
}

void StatusPanels::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->modifiers(), int(event->position().x()), int(event->position().y()));
    QWidget::mouseMoveEvent(event);
}

} // namespace tidrow
