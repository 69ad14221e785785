#include "mainwindow/pagechangeguard.h"

#include <QKeyEvent>
#include <QMouseEvent>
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
