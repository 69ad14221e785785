#pragma once
// VxColorButton: a push button that paints itself. Face, edges and caption take
// their colours from properties, with a second set while the pointer is over
// the button, a sunken look while pressed, an embossed caption when disabled,
// an optional focus rectangle, multi-line captions, a caption from a string
// resource and a width that follows the caption. Before/after events of the
// face and caption drawing let the user paint parts or suppress the default.

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <functional>

class QPainter;

class VxColorButton : public QPushButton {
    Q_OBJECT
public:
    enum TCBState : unsigned char { cbsUp, cbsDown, cbsOver };
    Q_ENUM(TCBState)
    enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    // What one draw request carries.
    struct DrawItemStruct {
        QPainter *canvas = nullptr;
        QRect rect;
        bool selected = false; // pressed
        bool focused = false;
        bool disabled = false;
    };

    using TNotifyEvent = std::function<void(VxColorButton *sender)>;
    using TDrawEvent = std::function<void(VxColorButton *sender, const DrawItemStruct &record, TCBState &buttonState)>;
    using TDrawAbortEvent = std::function<void(VxColorButton *sender, const DrawItemStruct &record,
                                               TCBState &buttonState, bool &abortDrawing)>;

    explicit VxColorButton(QWidget *parent = nullptr);
    ~VxColorButton() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TDrawAbortEvent OnBeforeDrawFace;
    TDrawEvent OnAfterDrawFace;
    TDrawAbortEvent OnBeforeDrawText;
    TDrawEvent OnAfterDrawText;

    QString Caption() const { return text(); }
    void SetCaption(const QString &value) { setText(value); }

    TAlignment Align() const { return m_alignment; }
    void SetAlign(TAlignment value);
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool value) { m_showFocus = value; }
    bool ShowMouseEnter() const { return m_showMouseEnter; }
    void SetShowMouseEnter(bool value) { m_showMouseEnter = value; }
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool value);
    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool value);
    int ResourceID() const { return m_resourceId; }
    void SetResourceID(int value);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int value);

    QColor DisabledColor() const { return m_disabledColor; }
    void SetDisabledColor(const QColor &value);
    QColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(const QColor &value);
    QColor Color() const { return m_color; }
    void SetColorFace(const QColor &value);
    QColor ColorTopLeft() const { return m_colorTopLeft; }
    void SetColorTopLeft(const QColor &value);
    QColor ColorBottomRight() const { return m_colorBottomRight; }
    void SetColorBottomRight(const QColor &value);
    QColor HiColor() const { return m_hiColor; }
    void SetHiColorFace(const QColor &value);
    QColor HiColorTopLeft() const { return m_hiColorTopLeft; }
    void SetHiColorTopLeft(const QColor &value);
    QColor HiColorBottomRight() const { return m_hiColorBottomRight; }
    void SetHiColorBottomRight(const QColor &value);

    // The caption's font and colour while hovered; the button keeps its own copy.
    QFont MouseOverFont() const { return m_mouseOverFont; }
    void SetMouseOverFont(const QFont &value) { m_mouseOverFont = value; }
    QColor MouseOverFontColor() const { return m_mouseOverFontColor; }
    void SetMouseOverFontColor(const QColor &value) { m_mouseOverFontColor = value; }

    TCBState GetState() const { return m_state; }
    void SetState(TCBState value);

    bool MouseInside() const { return FMouseInside; }
    bool DefaultLook() const { return FDefaultLook; }
    bool HoverSupported() const { return FHoverSupported; }

    // Called whenever the button becomes or stops being the active button of
    // its window.
    virtual void SetButtonStyle(bool active);

    bool IsMouseOverMe() const;
    // Every platform we run on reports the pointer leaving a window.
    static bool IsWin98() { return true; }
    void AdjustBounds();
    void DrawItem(const DrawItemStruct &record);
    void DrawButtonFace(const DrawItemStruct &record, TCBState state);
    void DrawButtonText(const DrawItemStruct &record, TCBState state);
    void DoMouseEnter();
    void DoMouseLeave();
    // The painter while a draw request is handled; nullptr otherwise.
    QPainter *GetCanvas() const { return m_canvas; }

    // String resources are Qt resources :/strings/<id> holding UTF-8 text.
    static QString LoadStringResource(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void frame3D(QPainter &painter, QRect &rect, const QColor &topLeft, const QColor &bottomRight);

    bool FMouseInside = false;
    bool FDefaultLook = false;
    bool FAbortDrawing = false;
    bool FHoverSupported = false;
    TAlignment m_alignment = taCenter;
    bool m_showFocus = false;
    bool m_showMouseEnter = false;
    bool m_multiLine = false;
    bool m_autoSize = true;
    int m_resourceId = -1;
    int m_minWidth = 0;
    QColor m_disabledColor;
    QColor m_focusColor;
    QColor m_color;
    QColor m_colorTopLeft;
    QColor m_colorBottomRight;
    QColor m_hiColor;
    QColor m_hiColorTopLeft;
    QColor m_hiColorBottomRight;
    QColor m_windowFrame;
    QFont m_mouseOverFont;
    QColor m_mouseOverFontColor;
    QPainter *m_canvas = nullptr;
    TCBState m_state = cbsUp;
};
