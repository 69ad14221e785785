/*
 * Shows short notices in one reused, focus-free window that a timer hides again. Callers reach it
 * through Alerts::instance(), which prefers an object set with setInstance() over the built-in
 * one.
 */
#include "script_editor/alerts.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quillet {

namespace {

constexpr int DisplayMs = 1500;

class WindowAlerts : public Alerts {
public:
    void show(const QString &text, QWidget *owner) override
    {
        // Built at the first notice, and again should the label have been deleted, which QPointer
        // notices.
        if (!m_label) {
            m_label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            m_label->setObjectName(QStringLiteral("AlertWindow1"));
            m_label->setAttribute(Qt::WA_ShowWithoutActivating);
            m_label->setAlignment(Qt::AlignCenter);
            m_label->setMargin(16);
            m_label->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; border: 1px solid #808080; }"));
            m_timer.setSingleShot(true);
            QObject::connect(&m_timer, &QTimer::timeout, m_label, &QWidget::hide);
        }
        m_label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_label->adjustSize();
        // Needs the new size from adjustSize() above; without an owner the window keeps its last
        // place.
        if (owner) {
            const QRect frame = owner->frameGeometry();
            m_label->move(frame.center() - m_label->rect().center());
        }
        m_label->show();
        m_label->raise();
        // Restarting a running timer gives a second notice its full 1500 ms.
        m_timer.start(DisplayMs);
    }

private:
    QPointer<QLabel> m_label;
    QTimer m_timer;
};

// Not owned: whoever installs it must keep it alive until it is replaced.
Alerts *installed = nullptr;

} // namespace

Alerts &Alerts::instance()
{
    // Lives as long as the program; its window goes with the application.
    static WindowAlerts *alerts = new WindowAlerts;
    return installed ? *installed : *alerts;
}

void Alerts::setInstance(Alerts *alerts)
{
    installed = alerts;
}

} // namespace quillet
