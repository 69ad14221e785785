/*
 * Paints a push button by hand and keeps its look in m_state, which the mouse, key and hover
 * handlers change through SetState. The setters here schedule a repaint when a value really
 * changes. paintEvent then packs the button's status into a record for DrawItem, which picks the
 * face colour and draws first the face, then the caption. Focus changes set FDefaultLook, one of
 * the conditions for the focus rectangle. AdjustBounds fits the width to the caption when the font
 * or the auto-size setting changes.
 */
#include "core/controls/vxcolorbutton.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

VxColorButton::VxColorButton(QWidget *parent) : QPushButton(parent)
{
    // Must come before m_minWidth is read from width(), which makes 75 the default minimum.
    resize(75, 25);
    const QPalette &pal = palette();
    FHoverSupported = IsWin98();
    m_showMouseEnter = FHoverSupported;
    m_minWidth = width();
    m_disabledColor = pal.color(QPalette::Button);
    m_windowFrame = pal.color(QPalette::Shadow);
    m_focusColor = m_windowFrame;
    m_color = pal.color(QPalette::Button);
    m_colorTopLeft = pal.color(QPalette::Light);
    m_colorBottomRight = pal.color(QPalette::Dark);
    m_hiColor = QColor(255, 0, 0);
    m_hiColorTopLeft = QColor(255, 128, 128);
    m_hiColorBottomRight = QColor(128, 64, 64);
    m_mouseOverFont = font();
    m_mouseOverFontColor = pal.color(QPalette::ButtonText);
    // Mouse moves without a pressed button tell us when the pointer enters.
    setMouseTracking(FHoverSupported);
}

VxColorButton::~VxColorButton() = default;

// ---- properties ----

namespace {
// Returns true only when the value differed, so setting the same value again costs no repaint or
// resize.
template <typename T> bool store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void VxColorButton::SetDisabledColor(const QColor &value)
{
    if (store(m_disabledColor, value))
        update();
}
void VxColorButton::SetFocusColor(const QColor &value)
{
    if (store(m_focusColor, value))
        update();
}
void VxColorButton::SetColorFace(const QColor &value)
{
    if (store(m_color, value))
        update();
}
void VxColorButton::SetColorTopLeft(const QColor &value)
{
    if (store(m_colorTopLeft, value))
        update();
}
void VxColorButton::SetColorBottomRight(const QColor &value)
{
    if (store(m_colorBottomRight, value))
        update();
}
void VxColorButton::SetHiColorFace(const QColor &value)
{
    if (store(m_hiColor, value))
        update();
}
void VxColorButton::SetHiColorTopLeft(const QColor &value)
{
    if (store(m_hiColorTopLeft, value))
        update();
}
void VxColorButton::SetHiColorBottomRight(const QColor &value)
{
    if (store(m_hiColorBottomRight, value))
        update();
}
void VxColorButton::SetResourceID(int value)
{
    if (store(m_resourceId, value))
        update();
}
void VxColorButton::SetAlign(TAlignment value)
{
    if (store(m_alignment, value))
        update();
}

void VxColorButton::SetMultiLine(bool value)
{
    if (store(m_multiLine, value))
        update();
}

// Switching it off keeps the current width, because AdjustBounds returns at once when m_autoSize
// is false.
void VxColorButton::SetAutoSize(bool value)
{
    if (!store(m_autoSize, value))
        return;
    AdjustBounds();
    update();
}

// Raising the minimum widens a narrower button at once; lowering it does not shrink the button.
void VxColorButton::SetMinWidth(int value)
{
    if (!store(m_minWidth, value))
        return;
    if (width() < m_minWidth)
        resize(m_minWidth, height());
    update();
}

void VxColorButton::SetState(TCBState value)
{
    if (store(m_state, value))
        update();
}

void VxColorButton::SetButtonStyle(bool active)
{
    if (store(FDefaultLook, active))
        update();
}

// Id 7 reads ":/strings/7". A negative id or a file that cannot be opened gives an empty string,
// on which DrawButtonText falls back to text().
QString VxColorButton::LoadStringResource(int id)
{
    if (id < 0)
        return QString();
    QFile file(QStringLiteral(":/strings/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// ---- size ----

void VxColorButton::AdjustBounds()
{
    if (text().isEmpty() || !m_autoSize)
        return;
    const QFontMetrics metrics(font());
    const int r =
        metrics
            .boundingRect(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text())
            .width();
    // The caption gets 6 pixels of room: a text measured at 90 makes the button 96 wide. If the
    // sum is below m_minWidth, the current width is left alone.
    if (r + 6 < m_minWidth)
        return;
    if (m_alignment == taRightJustify) {
        // A right-aligned button grows and shrinks to the left: its right edge stays.
        const int right = x() + width();
        // With x 100, width 75 and a text of 90, right is 175 and the button moves to x 79 with
        // width 96.
        setGeometry(right - (r + 6), y(), r + 6, height());
    } else {
        resize(r + 6, height());
    }
}

// ---- mouse and focus ----

bool VxColorButton::IsMouseOverMe() const
{
    if (!FHoverSupported || !parentWidget())
        return false;
    // geometry() is in the parent's coordinates, so the global cursor position is mapped through
    // the parent, not through the button.
    return geometry().contains(parentWidget()->mapFromGlobal(QCursor::pos()));
}

void VxColorButton::DoMouseEnter()
{
    // m_showMouseEnter governs only the look; OnMouseEnter is called either way.
    if (m_showMouseEnter)
        SetState(cbsOver);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void VxColorButton::DoMouseLeave()
{
    // If the button is still down, the next paint puts cbsDown back, see DrawItem.
    if (m_showMouseEnter)
        SetState(cbsUp);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void VxColorButton::mouseMoveEvent(QMouseEvent *event)
{
    // FMouseInside lets the first move after an entry through and holds back the later ones, so
    // DoMouseEnter runs once until leaveEvent clears the flag.
    if (FHoverSupported && !FMouseInside) {
        FMouseInside = true;
        DoMouseEnter();
    }
    QPushButton::mouseMoveEvent(event);
}

void VxColorButton::leaveEvent(QEvent *event)
{
    // A leave event that arrives while the cursor is still within the button's area is ignored.
    if (FHoverSupported && FMouseInside && !IsMouseOverMe()) {
        FMouseInside = false;
        DoMouseLeave();
    }
    QPushButton::leaveEvent(event);
}

void VxColorButton::mousePressEvent(QMouseEvent *event)
{
    SetState(cbsDown);
    QPushButton::mousePressEvent(event);
}

void VxColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Set before the base call, which emits clicked(), so a click handler already finds cbsUp.
    SetState(cbsUp);
    QPushButton::mouseReleaseEvent(event);
}

// A quick second click presses the button again.
void VxColorButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// A keyboard press shows the sunken look while the key is down; its release
// brings the normal look back, as a mouse release does.
void VxColorButton::keyReleaseEvent(QKeyEvent *event)
{
    // The base class must go first because it ends the press; isDown() would otherwise still be
    // true in the test below.
    QPushButton::keyReleaseEvent(event);
    if (m_state == cbsDown && !isDown())
        SetState(cbsUp);
}

void VxColorButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
        update();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

void VxColorButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    SetButtonStyle(true);
}

void VxColorButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    // A default button stays the active one unless another button took the focus.
    const bool toButton = qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr;
    // Qt has already switched focusWidget() when this event arrives. It is null when the whole
    // application loses the focus, so a default button then keeps its look.
    SetButtonStyle(isDefault() && !toButton);
}

// ---- drawing ----

void VxColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawItemStruct record;
    record.canvas = &painter;
    record.rect = rect();
    record.selected = isDown();
    record.focused = hasFocus();
    record.disabled = !isEnabled();
    DrawItem(record);
}

void VxColorButton::DrawItem(const DrawItemStruct &record)
{
    const bool disabled = record.disabled || !isEnabled();
    // Assigned directly, since SetState would request another repaint from within this one.
    if (record.selected)
        m_state = cbsDown;
    m_canvas = record.canvas;
    QColor face = m_color;
    if (disabled)
        face = m_disabledColor;
    else if (m_state == cbsOver)
        face = m_hiColor;
    // DrawButtonFace fills with the painter's brush, so it must be set first; an OnBeforeDrawFace
    // handler can replace it.
    m_canvas->setBrush(face);
    FAbortDrawing = false;
    DrawButtonFace(record, m_state);
    DrawButtonText(record, m_state);
    m_canvas = nullptr;
}

// Top and left edges in the first colour, bottom and right in the second, one
// pixel wide; then the rectangle shrinks by one pixel on every side.
void VxColorButton::frame3D(QPainter &painter, QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    r.adjust(1, 1, -1, -1);
}

// The state is a copy: a handler that changes it affects the rest of this method, but neither
// m_state nor the caption.
void VxColorButton::DrawButtonFace(const DrawItemStruct &record, TCBState state)
{
    if (OnBeforeDrawFace) {
        OnBeforeDrawFace(this, record, state, FAbortDrawing);
        if (FAbortDrawing)
            return;
    }
    QPainter &painter = *record.canvas;
    QRect r = rect();
    const QColor topLeft = state == cbsOver ? m_hiColorTopLeft : m_colorTopLeft;
    const QColor bottomRight = state == cbsOver ? m_hiColorBottomRight : m_colorBottomRight;
    painter.fillRect(r, painter.brush());
    // Pressed, the edge colours are swapped inside a plain outer frame, which makes the face look
    // sunken.
    if (state == cbsDown) {
        frame3D(painter, r, m_windowFrame, m_windowFrame);
        frame3D(painter, r, bottomRight, topLeft);
    } else {
        // frame3D shrinks r: a 75 by 25 button leaves 73 by 23 at (1, 1), so the shadow below
        // falls on row 23 and column 73.
        frame3D(painter, r, topLeft, m_windowFrame);
        // The inner shadow along the bottom and the right side.
        painter.fillRect(QRect(1, r.bottom(), r.right(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }
    if (OnAfterDrawFace)
        OnAfterDrawFace(this, record, state);
}

void VxColorButton::DrawButtonText(const DrawItemStruct &record, TCBState state)
{
    // An empty text() also skips the text events, the resource string and the focus rectangle.
    if (text().isEmpty())
        return;
    // Cleared again so that a handler's choice for the face does not carry over to the caption.
    FAbortDrawing = false;
    if (OnBeforeDrawText) {
        OnBeforeDrawText(this, record, state, FAbortDrawing);
        if (FAbortDrawing)
            return;
    }
    QString s = text();
    if (m_resourceId >= 0) {
        s = LoadStringResource(m_resourceId);
        if (s.isEmpty())
            s = text();
    }
    QPainter &painter = *record.canvas;
    QRect r = rect();
    const bool focused = record.focused;
    const bool disabled = record.disabled || !isEnabled();
    const QColor shadow = state == cbsOver ? m_hiColorBottomRight : m_colorBottomRight;
    // The font must be set before drawText measures a multi-line caption with the painter's
    // metrics.
    painter.setFont(state == cbsOver ? m_mouseOverFont : font());
    QColor fontColor = state == cbsOver ? m_mouseOverFontColor : palette().color(QPalette::ButtonText);
    painter.setBackgroundMode(Qt::TransparentMode);
    if (state == cbsDown)
        r.translate(1, 1);
    int format = Qt::AlignHCenter | Qt::TextShowMnemonic;
    if (!m_multiLine) {
        if (m_alignment == taLeftJustify) {
            format = Qt::AlignLeft | Qt::TextShowMnemonic;
            r.setLeft(r.left() + 5);
        } else if (m_alignment == taRightJustify) {
            format = Qt::AlignRight | Qt::TextShowMnemonic;
            r.setRight(r.right() - 5);
        }
    }
    // Captures by reference, so a second call uses the fontColor and r changed in between.
    auto drawText = [&] {
        painter.setPen(fontColor);
        if (!m_multiLine) {
            painter.drawText(r, format | Qt::TextSingleLine | Qt::AlignVCenter, s);
        } else {
            const QRect measured = painter.fontMetrics().boundingRect(rect(), format, s);
            const int h = measured.height();
            const int w = measured.width();
            // Centres the block as a whole: 40 by 20 in a 75 by 25 button starts at (17, 2).
            // m_alignment plays no part here.
            r = QRect((width() - w) / 2, (height() - h) / 2, w, h);
            painter.drawText(r, format, s);
        }
    };
    // A disabled single-line caption is drawn twice, the second time one pixel up and left in the
    // shadow colour, which gives the embossed look.
    if (disabled) {
        fontColor = m_disabledColor;
        drawText();
        r.translate(-1, -1);
        fontColor = shadow;
    }
    drawText();
    if (OnAfterDrawText)
        OnAfterDrawText(this, record, state);
    if (focused && FDefaultLook && m_showFocus) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        const QRect focusRect = rect().adjusted(4, 4, -4, -4);
        QPen pen(m_focusColor);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // The brush still holds the face colour, and drawRect would fill over the caption with it.
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the given width and height, hence the
        // reduction by one.
        painter.drawRect(focusRect.adjusted(0, 0, -1, -1));
    }
}
