#pragma once
// A bar of tool panels at one side of the editor: a column of tabs, one per
// panel. A click on a tab slides its panel out beside the bar; RollIn slides
// it back. A panel cannot be hidden through its tab.

#include <QList>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace quillet {

class ToolPanelTab : public QWidget {
    Q_OBJECT
public:
    enum class Side { Left, Right };
    explicit ToolPanelTab(QWidget *parent = nullptr);

    void setSide(Side side);
    // Adds a panel with its tab caption and the width it opens to.
    void addPanel(QWidget *panel, const QString &caption, int openWidth);
    QList<QWidget *> panels() const { return m_panels; }

    // The panel that is slid out, or nullptr.
    QWidget *openPanel() const;
    void openPanel(QWidget *panel);
    // Slides the open panel back in (the panel stays in its tab).
    void RollIn(QWidget *panel = nullptr);

    // Takes a panel out of its tab, when allowTabHide (asked first) agrees.
    bool hidePanel(QWidget *panel);
    // Puts a panel taken out back into its tab.
    void dockPanel(QWidget *panel);
    // True while the panel has its tab in the bar.
    bool isDocked(QWidget *panel) const;
    std::function<bool(QWidget *)> allowTabHide;

private:
    void slideTo(int width);

    Side m_side = Side::Right;
    QWidget *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<QWidget *> m_panels;
    QList<QToolButton *> m_buttons;
    QList<int> m_widths;
    QVariantAnimation *m_slide = nullptr;
};

} // namespace quillet
