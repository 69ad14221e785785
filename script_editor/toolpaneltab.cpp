/*
 * Lays out a column of rotated tab buttons beside a stack of panels and animates the stack's
 * width. A tab click leads to openPanel or RollIn, and both end in slideTo, which moves the width
 * towards the panel's open width or 0. Panel, button and width share one index in three parallel
 * lists, so a panel must go through addPanel before the other calls can find it. A maximum width
 * of 0 means that nothing is open.
 */
#include "script_editor/toolpaneltab.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quillet {

namespace {

// A tab whose caption runs from top to bottom.
class VerticalTab : public QToolButton {
public:
    explicit VerticalTab(QWidget *parent) : QToolButton(parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override
    {
        const QSize s = QToolButton::sizeHint();
        // Width and height change places because the caption is turned: a hint of 60 by 22 becomes
        // 22 by 68, with 8 pixels spare along the caption.
        return {s.height(), s.width() + 8};
    }
    // A short window squeezes the tabs rather than growing to hold them.
    QSize minimumSizeHint() const override { return {sizeHint().width(), 24}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // With the text removed the style paints only the button itself; the caption is drawn
        // below, turned.
        option.text.clear();
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
        // Moves the origin to the top right corner before the clockwise turn, so x then runs down
        // the tab and y runs leftwards. That is why the rectangle takes height as its width.
        p.translate(width(), 0);
        p.rotate(90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

} // namespace

ToolPanelTab::ToolPanelTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QWidget(this);
    auto *tabLayout = new QVBoxLayout(m_tabs);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(1);
    // The stretch must stay the last item, as addPanel inserts in front of it.
    tabLayout->addStretch();
    m_stack = new QStackedWidget(this);
    m_stack->setMaximumWidth(0);
    m_stack->hide();
    layout->addWidget(m_stack);
    layout->addWidget(m_tabs);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(120);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Both limits get the same value, which pins the width so the layout cannot choose
        // another.
        m_stack->setMaximumWidth(value.toInt());
        m_stack->setMinimumWidth(value.toInt());
    });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        // An opening slide finishes here too, so only a width of 0 hides the stack.
        if (m_stack->maximumWidth() == 0)
            m_stack->hide();
    });
}

void ToolPanelTab::setSide(Side side)
{
    m_side = side;
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    layout->removeWidget(m_stack);
    layout->removeWidget(m_tabs);
    if (side == Side::Left) {
        layout->addWidget(m_tabs);
        layout->addWidget(m_stack);
    } else {
        layout->addWidget(m_stack);
        layout->addWidget(m_tabs);
    }
}

void ToolPanelTab::addPanel(QWidget *panel, const QString &caption, int openWidth)
{
    auto *button = new VerticalTab(m_tabs);
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(false);
    auto *tabLayout = static_cast<QVBoxLayout *>(m_tabs->layout());
    // With two tabs and the stretch the count is 3, so a new tab goes in at index 2, below the
    // others.
    tabLayout->insertWidget(tabLayout->count() - 1, button);
    m_stack->addWidget(panel);
    m_panels.append(panel);
    m_buttons.append(button);
    m_widths.append(openWidth);
    connect(button, &QToolButton::clicked, this, [this, panel] {
        // Asks for the open panel and not the button's checked state, which the click has already
        // toggled.
        if (openPanel() == panel)
            RollIn(panel);
        else
            openPanel(panel);
    });
}

QWidget *ToolPanelTab::openPanel() const
{
    // isVisible also depends on the window, so nothing counts as open while the bar is off screen.
    // A panel sliding in counts as open until its width reaches 0.
    return m_stack->isVisible() && m_stack->maximumWidth() > 0 ? m_stack->currentWidget() : nullptr;
}

void ToolPanelTab::openPanel(QWidget *panel)
{
    const int index = int(m_panels.indexOf(panel));
    if (index < 0)
        return;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    m_stack->setCurrentWidget(panel);
    panel->setVisible(true);
    m_stack->show();
    slideTo(m_widths.at(index));
}

// The argument is ignored: the stack shows one panel at a time, so whichever is open slides in.
void ToolPanelTab::RollIn(QWidget *)
{
    for (QToolButton *button : m_buttons)
        button->setChecked(false);
    slideTo(0);
}

bool ToolPanelTab::hidePanel(QWidget *panel)
{
    const int index = int(m_panels.indexOf(panel));
    // An empty allowTabHide counts as consent, and it is asked only about known panels.
    if (index < 0 || (allowTabHide && !allowTabHide(panel)))
        return false;
    if (openPanel() == panel)
        RollIn(panel);
    // Only hidden: the lists keep their entries, so indexes stay valid and dockPanel just shows
    // the button again.
    m_buttons.at(index)->hide();
    panel->hide();
    return true;
}

void ToolPanelTab::dockPanel(QWidget *panel)
{
    const int index = int(m_panels.indexOf(panel));
    if (index >= 0)
        m_buttons.at(index)->show();
}

bool ToolPanelTab::isDocked(QWidget *panel) const
{
    const int index = int(m_panels.indexOf(panel));
    // isHidden is used because isVisible would also be false for a docked tab in a window not yet
    // shown.
    return index >= 0 && !m_buttons.at(index)->isHidden();
}

void ToolPanelTab::slideTo(int width)
{
    // Stopping first lets a reversed slide start from the width reached so far. Off screen the
    // width is set at once.
    m_slide->stop();
    if (!isVisible()) {
        m_stack->setMinimumWidth(width);
        m_stack->setMaximumWidth(width);
        m_stack->setVisible(width > 0);
        return;
    }
    m_slide->setStartValue(m_stack->maximumWidth());
    m_slide->setEndValue(width);
    m_slide->start();
}

} // namespace quillet
