#pragma once
// A status bar of fixed-width panels with centred texts; the last panel
// reaches to the bar's right end. It reports every mouse movement over it.

#include <QStringList>
#include <QWidget>

namespace tidrow {

class StatusPanels : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent = nullptr);

    void setPanels(const QStringList &texts, const QList<int> &widths);
    int panelCount() const { return int(m_texts.size()); }
    QString panelText(int index) const { return m_texts.value(index); }
    void setPanelText(int index, const QString &text);
    QRect panelRect(int index) const;

signals:
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QStringList m_texts;
    QList<int> m_widths;
};

} // namespace tidrow
