#include "mainwindow/pagechangeguard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

PageChangeGuard::PageChangeGuard(QTabWidget *tabs, std::function<bool()> ask)
    : QObject(tabs), m_tabs(tabs), m_bar(tabs->tabBar()), m_ask(std::move(ask))
{
    tabs->tabBar()->installEventFilter(this);
    m_tabs->installEventFilter(this);
}

bool PageChangeGuard::requestChange(int index)
{
    if (index < 0 || index >= m_tabs->count() || index == m_tabs->currentIndex())
        return false;
    if (m_ask && !m_ask())
        return false;
    m_tabs->setCurrentIndex(index);
    return true;
}

int PageChangeGuard::nextEnabled(int from, int step, bool wrap) const
{
    const int count = m_tabs->count();
    int index = from;
    for (int pass = 0; pass < count; ++pass) {
        index += step;
        if (index < 0 || index >= count) {
            if (!wrap)
                return -1;
            index = index < 0 ? count - 1 : 0;
        }
        if (m_tabs->isTabEnabled(index) && m_tabs->isTabVisible(index))
            return index;
    }
    return -1;
}

bool PageChangeGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Events reach here also while the tab widget and its bar are being
    // destroyed, when they are no tab widget or bar any more: neither is asked
    // anything before the event is known to be one the user gave.
    if (watched == m_bar) {
        const auto bar = [watched] { return static_cast<QTabBar *>(watched); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            const int index = bar()->tabAt(mouse->position().toPoint());
            if (index < 0 || index == m_tabs->currentIndex() || !m_tabs->isTabEnabled(index))
                return false;
            requestChange(index);
            return true;
        }
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
                return false;
            const bool back = key->key() == (bar()->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left);
            requestChange(nextEnabled(m_tabs->currentIndex(), back ? -1 : 1, false));
            return true;
        }
        default: return false;
        }
    }
    if (watched == m_tabs && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier) && m_tabs->count() > 1) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            requestChange(nextEnabled(m_tabs->currentIndex(), back ? -1 : 1, true));
            return true;
        }
    }
    return false;
}

namespace {
// The tab bar above a page's size, as the tab widget adds them.
QSize withTabs(const QTabWidget *tabs, QSize bar, QSize page)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(tabs);
    const QSize frame(page.width(), page.height() + bar.height());
    return tabs->style()->sizeFromContents(QStyle::CT_TabWidget, &option, frame.expandedTo({bar.width(), 0}), tabs);
}
} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    // The pages' stack takes its place from the tab widget when it shows; a
    // stack never sized would first be sized to fit every page.
    if (auto *stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        stack->resize(0, 0);
}

QSize PageControl::sizeHint() const
{
    const QWidget *page = currentWidget();
    return withTabs(this, tabBar()->sizeHint(), page ? page->sizeHint() : QSize(0, 0));
}

QSize PageControl::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return withTabs(this, tabBar()->minimumSizeHint(), page ? page->minimumSizeHint() : QSize(0, 0));
}
