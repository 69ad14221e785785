/*
 * Builds and adjusts the widgets that the forms share. The makers return a named child that its
 * parent owns, and the other helpers act on widgets the caller already has. ProgressSteps stands
 * between a long loop and its bar to hold back repaints, while WaitCursor ties the wait cursor to
 * a scope.
 */
#include "core/helpers/widgets.h"

#include "core/helpers/listcolors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items, int index)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // Set after the items, since the first item added to an empty combo box becomes current; an
    // index of -1 then leaves none chosen.
    combo->setCurrentIndex(index);
    return combo;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void menuSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void connectPageShow(QWidget *page, QWidget *parent, std::function<void()> onShow)
{
    // Under any other parent nothing is connected and onShow never runs. The page is the
    // connection's context, so the connection ends when the page is destroyed.
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        QObject::connect(tabs, &QTabWidget::currentChanged, page, [page, tabs, onShow = std::move(onShow)](int index) {
            if (tabs->widget(index) == page)
                onShow();
        });
    }
}

QString stateHint(const QWidget *control)
{
    // The hint is a dynamic property of the widget; a control that was never given one yields an
    // empty string.
    return control ? control->property("hint").toString() : QString();
}

void setStateHint(QWidget *control, const QString &hint)
{
    if (control)
        control->setProperty("hint", hint);
}

QString withoutAccelerators(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

QStringList numbers(int from, int to)
{
    // Both ends are included: 1 to 3 gives "1", "2", "3", and from above to gives an empty list.
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}

WaitCursor::WaitCursor()
{
    // Qt stacks override cursors, so nested objects work as long as each one removes its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

ProgressSteps::ProgressSteps(QProgressBar *bar, std::function<qint64()> now)
    : m_bar(bar), m_minimum(bar->minimum()), m_maximum(bar->maximum()), m_shown(percentOf(bar->value())),
      m_now(std::move(now))
{
    if (!m_now) {
        QElapsedTimer clock;
        clock.start();
        // The lambda holds a copy of the started timer, so it counts milliseconds from
        // construction.
        m_now = [clock] { return clock.elapsed(); };
    }
}

int ProgressSteps::percentOf(qint64 value) const
{
    const qint64 steps = m_maximum - m_minimum;
    // Cut to a whole percent: in a range of 0 to 300, position 5 gives 1. An empty range counts as
    // complete.
    return steps == 0 ? 100 : int(double(value - m_minimum) * 100.0 / double(steps));
}

void ProgressSteps::setValue(qint64 value)
{
    // A position outside the range leaves the bar as it is, as the bar itself
    // would.
    if (value < m_minimum || value > m_maximum)
        return;
    const int percent = percentOf(value);
    // In a range of 0 to 1000, positions 11 to 19 all stay at 1 percent and leave the bar alone.
    if (percent == m_shown)
        return;
    m_shown = percent;
    // Each repaint draws the whole bar and what lies beneath it, far more
    // work than a step of most loops: the screen shows no more than a frame
    // every interval anyway.
    const qint64 now = m_now();
    // The last position is painted whatever the interval. A bar whose updates are already off also
    // goes this way, because the path below would turn them on again.
    if (m_repainted < 0 || now - m_repainted >= kRepaintInterval || value == m_maximum || !m_bar->updatesEnabled()) {
        m_bar->setValue(int(value));
        m_repainted = now;
        return;
    }
    // With updates off, setValue stores the position without painting at once; turning them on
    // again only schedules a paint for the event loop.
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(int(value));
    m_bar->setUpdatesEnabled(true);
}

void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors, const QColor &offColor)
{
    // The state is read once, so this must be called again after each change of the box.
    const bool on = box->isChecked();
    setBackgroundColor(box, on ? clRed : offColor);
    for (QWidget *editor : editors)
        editor->setEnabled(on);
}

void makeCurrentPage(QWidget *page)
{
    // A tab widget keeps its pages in a stacked widget of its own.
    for (QWidget *parent = page->parentWidget(); parent; parent = parent->parentWidget()) {
        // The page's direct parent is that stack, hence the walk upwards; it stops at the nearest
        // tab widget, and without one nothing changes.
        if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
            tabs->setCurrentWidget(page);
            return;
        }
    }
}

void fixWindowSize(QWidget *window)
{
    // Takes the larger of the two in each direction, so a window still smaller than its contents
    // need is not fixed at that size.
    window->setFixedSize(window->size().expandedTo(window->minimumSizeHint()));
}

void SetFormColor(QWidget *form, const QColor &color)
{
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, color);
    form->setPalette(palette);
    // Without this a child widget would not paint the palette's window colour.
    form->setAutoFillBackground(true);
}

QColor ColorFromText(const QString &text)
{
    bool ok = false;
    const uint value =
        text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    // Empty text, stray characters and numbers too large for 32 bits all end here.
    if (!ok)
        return QColor(Qt::black);
    // Red is the lowest byte: "0x0000FF" gives red and "65280" gives green. The top byte is
    // ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
