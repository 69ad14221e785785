#pragma once
// Asks before the user leaves the current page of a tab widget and lets the
// answer refuse the change. Only the user's own changes (a click on a tab,
// the arrow keys on the tab bar, Ctrl+Tab) are asked about; pages set by code
// change without a question, and the mouse wheel never changes pages. Also
// the main window's page control itself (PageControl, below).

#include <QObject>
#include <QTabWidget>
#include <functional>

class PageChangeGuard : public QObject {
public:
    // ask runs while the page being left is still the current one; it returns
    // true when the change may happen.
    PageChangeGuard(QTabWidget *tabs, std::function<bool()> ask);

    // Changes to the page as a user's change would: asks first.
    bool requestChange(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int nextEnabled(int from, int step, bool wrap) const;

    QTabWidget *m_tabs;
    // The tab bar, kept as the object the filter compares events against.
    const QObject *m_bar;
    std::function<bool()> m_ask;
};

// The main window's page control. The window keeps one fixed size whatever
// its pages would like, so the control's size hints are made of the tab bar
// and the current page only: the pages not shown are laid out at their first
// show, not all at once at the start.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
