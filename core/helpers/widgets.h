#pragma once
// Small factories the pages build their controls with: each makes the control,
// gives it its object name (tests and saved settings find controls by it) and
// its caption, and parents it.

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QWidget;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption = QString());
QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption);
QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &text);
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption);
// A drop-down with the given entries, showing the one at index.
QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items, int index = 0);

QAction *menuItem(QMenu *menu, const char *name, const QString &caption);
void menuSeparator(QMenu *menu, const char *name);

// The hourglass for the length of a scope, on every path out of it.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A long loop's position on a progress bar. The bar repaints itself at once
// whenever the percentage it shows changes; it is told a position only then,
// so a loop over a million items costs a hundred calls into the bar and no
// more. Those at-once repaints are paced to one per frame interval
// (kRepaintInterval): a percentage told sooner after the last repaint is set
// with the bar's updates held, so the bar shows it at its next repaint (the
// next paced one, or the event loop's once the loop is done). The bar's range
// is taken when the steps are made; now gives the milliseconds of a steady
// clock (tests pass their own).
class ProgressSteps {
public:
    static constexpr qint64 kRepaintInterval = 30;
    explicit ProgressSteps(QProgressBar *bar, std::function<qint64()> now = {});
    void setValue(qint64 value);

private:
    // The percentage the bar shows at value (as QProgressBar::text counts).
    int percentOf(qint64 value) const;
    QProgressBar *m_bar;
    qint64 m_minimum;
    qint64 m_maximum;
    int m_shown;
    std::function<qint64()> m_now;
    qint64 m_repainted = -1;
};

// Runs onShow whenever page becomes the current page of parent, when parent
// is a tab widget, also when code changes the page.
void connectPageShow(QWidget *page, QWidget *parent, std::function<void()> onShow);

// Makes page the current page of the tab widget that holds it, as code
// changes a page: its show handler runs, the page-change guard does not.
void makeCurrentPage(QWidget *page);

// Keeps a window drawn at a fixed size at its designed size, or at the size
// its layout needs where that is larger: it cannot be dragged or maximised.
void fixWindowSize(QWidget *window);

// Paints a form's background in the given colour.
void SetFormColor(QWidget *form, const QColor &color);
// The Windows colour text ("0xEBE9ED", low byte red) as a colour.
QColor ColorFromText(const QString &text);

// A hint that carries state rather than help for the user (a condition
// line, a pattern the code reads back, a help text no tooltip shows): the
// control's dynamic property "hint", never shown. Hints the user sees are
// tooltips.
QString stateHint(const QWidget *control);
void setStateHint(QWidget *control, const QString &hint);

// A menu caption without its accelerator marks (&), as the views compare it.
QString withoutAccelerators(QString caption);

// A multi-edit switch: the box red while checked, else offColor (the form's
// colour), and the editors it governs enabled exactly while it is checked.
void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors, const QColor &offColor);

// The numbers from..to (both included) as texts, for number drop-downs.
QStringList numbers(int from, int to);
