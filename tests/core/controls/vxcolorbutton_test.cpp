/*
 * Checks VxColorButton in two ways. The drawing tests set a state, colours or fonts, paint the
 * button off screen through render() or DrawItem(), and compare single pixels, pixel sets or whole
 * images. The sizing test calls AdjustBounds() on buttons in a form that is not shown. The
 * ShownButton tests need an exposed window: they move the real cursor or send mouse and key
 * events, then read GetState() and the counters of the enter, leave and click notifications.
 */
#include "core/controls/vxcolorbutton.h"

#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// grab() paints the button synchronously, shown or not, so a draw handler has run by the time this
// returns; DrawEvents counts on one paint per call. RGB32 has no alpha, which keeps comparisons of
// pixels and of whole images to plain colour values.
QImage render(VxColorButton &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The QColor made from a pixel value is opaque RGB, so it compares equal to the constants below.
// The point must lie inside the image.
QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Pixels of one colour away from the frame and the inner shadow.
Pixels pixelsOf(const QImage &image, const QColor &color)
{
    Pixels out;
    // Three pixels are left out on every side: in an image of 75 by 25, x runs from 3 to 71 and y
    // from 3 to 21.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (QColor(image.pixel(x, y)) == color)
                out.insert({x, y});
    return out;
}

// Moves a set without clipping it. A comparison with pixelsOf() therefore holds only while the
// moved pixels stay inside that function's margin: a pixel at x = 3 moved by -1 lands on 2, which
// pixelsOf() does not report.
Pixels shifted(const Pixels &pixels, int dx, int dy)
{
    Pixels out;
    for (auto [x, y] : pixels)
        out.insert({x + dx, y + dy});
    return out;
}

// The three differ from one another and from the default hover colours, so a pixel tells which
// setter its colour came from.
const QColor face(10, 20, 30);
const QColor light(200, 0, 0);
const QColor shadow(0, 160, 0);

void colour(VxColorButton &b)
{
    b.SetColorFace(face);
    b.SetColorTopLeft(light);
    b.SetColorBottomRight(shadow);
}

// Antialiasing would blend glyph edges with the face, and pixelsOf() matches one exact colour. The
// hover caption has a font of its own, so both fonts need the setting.
void crispFont(VxColorButton &b)
{
    QFont font = b.font();
    font.setStyleStrategy(QFont::NoAntialias);
    b.setFont(font);
    QFont over = b.MouseOverFont();
    over.setStyleStrategy(QFont::NoAntialias);
    b.SetMouseOverFont(over);
}

TEST(ColorButton, Defaults)
{
    VxColorButton b;
    EXPECT_EQ(b.HiColor(), QColor(255, 0, 0));
    EXPECT_EQ(b.HiColorTopLeft(), QColor(255, 128, 128));
    EXPECT_EQ(b.HiColorBottomRight(), QColor(128, 64, 64));
    EXPECT_EQ(b.GetState(), VxColorButton::cbsUp);
    EXPECT_EQ(b.Align(), VxColorButton::taCenter);
    EXPECT_TRUE(b.AutoSize());
    EXPECT_EQ(b.ResourceID(), -1);
    // The minimum starts out as the initial width, so automatic sizing does not make a fresh
    // button narrower.
    EXPECT_EQ(b.MinWidth(), b.width());
    EXPECT_TRUE(b.ShowMouseEnter());
    EXPECT_FALSE(b.ShowFocus());
    EXPECT_FALSE(b.MultiLine());
}

TEST(ColorButton, FaceAndEdgesFollowTheState)
{
    VxColorButton b;
    colour(b);
    // QColor equality also looks at colour spec and alpha. Rebuilding the palette colour from its
    // rgb() value gives it the same form as the result of at().
    const QColor frame(b.palette().color(QPalette::Shadow).rgb());
    const int w = b.width(), h = b.height();

    QImage up = render(b);
    // The corner pixel belongs to the light edge. On the other two sides the frame is the
    // outermost line and the shadow lies one pixel further in, at w - 2 and h - 2.
    EXPECT_EQ(at(up, 0, 0), light);
    EXPECT_EQ(at(up, 10, 0), light);
    EXPECT_EQ(at(up, 0, 10), light);
    EXPECT_EQ(at(up, w - 1, 10), frame);
    EXPECT_EQ(at(up, 10, h - 1), frame);
    EXPECT_EQ(at(up, 10, h - 2), shadow) << "inner shadow along the bottom";
    EXPECT_EQ(at(up, w - 2, 10), shadow) << "inner shadow along the right";
    EXPECT_EQ(at(up, w / 2, h / 2), face);

    // Pressed, the frame moves to the outer top-left, the shadow colour follows inside it at (1,
    // 1), and the light colour takes the inner right side. The face keeps its colour.
    b.SetState(VxColorButton::cbsDown);
    QImage down = render(b);
    EXPECT_EQ(at(down, 0, 0), frame);
    EXPECT_EQ(at(down, 1, 1), shadow) << "sunken: top-left in the bottom-right colour";
    EXPECT_EQ(at(down, w - 2, 10), light);
    EXPECT_EQ(at(down, w / 2, h / 2), face);

    // colour() leaves the hover colours alone, so the defaults must show here in place of face,
    // light and shadow.
    b.SetState(VxColorButton::cbsOver);
    QImage over = render(b);
    EXPECT_EQ(at(over, w / 2, h / 2), QColor(255, 0, 0));
    EXPECT_EQ(at(over, 0, 0), QColor(255, 128, 128));
    EXPECT_EQ(at(over, 10, h - 2), QColor(128, 64, 64));

    // Back to the normal state first, so that the disabled colour is not tested on top of the
    // hover look.
    b.SetState(VxColorButton::cbsUp);
    b.SetDisabledColor(QColor(0, 0, 200));
    b.setEnabled(false);
    EXPECT_EQ(at(render(b), w / 2, h / 2), QColor(0, 0, 200));
}

// The caption of the normal state serves as the reference; the other states are described as a
// shift of that same pixel set, which keeps the test independent of the font's glyph shapes.
TEST(ColorButton, CaptionOffsets)
{
    VxColorButton b;
    crispFont(b);
    const QColor white(255, 255, 255);
    b.SetColorFace(white);
    // The disabled face is white as well, so that the shadow-coloured caption stands out from it.
    b.SetDisabledColor(white);
    b.SetColorBottomRight(shadow);
    b.setText("WWW");
    const QColor ink = b.palette().color(QPalette::ButtonText);

    const Pixels normal = pixelsOf(render(b), ink);
    // Two empty sets would compare equal, so without this check the comparisons below could pass
    // with no caption drawn.
    ASSERT_GT(normal.size(), 10u);

    b.SetState(VxColorButton::cbsDown);
    EXPECT_EQ(pixelsOf(render(b), ink), shifted(normal, 1, 1)) << "pressed: one pixel right and down";

    b.SetState(VxColorButton::cbsUp);
    b.setEnabled(false);
    const QImage disabled = render(b);
    // The bottom-right edge colour also draws the disabled caption's shadow. The sets must match
    // exactly, so nothing drawn later may cover a shadow pixel.
    EXPECT_EQ(pixelsOf(disabled, shadow), shifted(normal, -1, -1)) << "disabled: shadow one pixel up and left";
    // The ink colour was read while the button was enabled; no pixel may still carry it now.
    EXPECT_TRUE(pixelsOf(disabled, ink).empty());

    b.setEnabled(true);
    b.SetMouseOverFontColor(QColor(0, 0, 255));
    b.SetState(VxColorButton::cbsOver);
    const QImage over = render(b);
    EXPECT_EQ(pixelsOf(over, QColor(0, 0, 255)), normal) << "hover caption in the hover font's colour";
}

TEST(ColorButton, DrawEvents)
{
    VxColorButton b;
    colour(b);
    b.setText("Go");
    int beforeFace = 0, afterFace = 0, beforeText = 0, afterText = 0;
    b.OnBeforeDrawFace = [&](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &,
                             bool &abort) {
        ++beforeFace;
        // Setting abort skips the face and its after-event, but not the text step that follows.
        abort = true;
    };
    b.OnAfterDrawFace = [&](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &) {
        ++afterFace;
    };
    b.OnBeforeDrawText = [&](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &,
                             bool &) { ++beforeText; };
    b.OnAfterDrawText = [&](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &) {
        ++afterText;
    };
    QImage image = render(b);
    EXPECT_EQ(beforeFace, 1);
    EXPECT_EQ(afterFace, 0) << "an aborted face raises no after-event";
    // The point (3, 3) lies inside the edges, where the face colour would show had the face been
    // drawn.
    EXPECT_NE(at(image, 3, 3), face);
    EXPECT_EQ(beforeText, 1) << "the text is still drawn";
    EXPECT_EQ(afterText, 1);

    // A handler may change the state for the rest of that step.
    b.OnBeforeDrawFace = [](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &state,
                            bool &) { state = VxColorButton::cbsDown; };
    // This handler does not abort, so the face is drawn in the pressed look and afterFace goes
    // from 0 to 1. The button's own state must stay cbsUp, as the last check shows: the change
    // lasts for the drawing step and is not stored.
    image = render(b);
    EXPECT_EQ(at(image, 0, 0), QColor(b.palette().color(QPalette::Shadow).rgb()));
    EXPECT_EQ(afterFace, 1);
    EXPECT_EQ(b.GetState(), VxColorButton::cbsUp);
}

// Relies on string resource 7 reading "Resource text" and on there being no resource 99. Whole
// images are compared, so the buttons of a pair must agree in size and font as well as in caption.
TEST(ColorButton, CaptionFromStringResource)
{
    VxColorButton fromResource, plain, missing, captionX, empty;
    for (VxColorButton *b : {&fromResource, &plain, &missing, &captionX, &empty})
        crispFont(*b);
    fromResource.setText("X");
    fromResource.SetResourceID(7);
    plain.setText("Resource text");
    EXPECT_EQ(render(fromResource), render(plain));

    missing.setText("X");
    missing.SetResourceID(99);
    captionX.setText("X");
    EXPECT_EQ(render(missing), render(captionX)) << "no such resource: the caption";

    int texts = 0;
    empty.SetResourceID(7);
    empty.OnBeforeDrawText = [&](VxColorButton *, const VxColorButton::DrawItemStruct &, VxColorButton::TCBState &,
                                 bool &) { ++texts; };
    render(empty);
    EXPECT_EQ(texts, 0) << "an empty caption draws no text, resource or not";
}

TEST(ColorButton, AutoSize)
{
    QWidget form;
    VxColorButton *b = new VxColorButton(&form);
    b->move(10, 5);
    b->setText("A");
    b->AdjustBounds();
    // The short caption needs less than the minimum width, so the button stays at 75.
    EXPECT_EQ(b->width(), 75);

    const QString caption = "A caption much wider than the button";
    b->setText(caption);
    b->AdjustBounds();
    // The width is the text's advance plus 6, give or take one pixel for rounding: an advance of
    // 200 allows 205 to 207.
    EXPECT_NEAR(b->width(), QFontMetrics(b->font()).horizontalAdvance(caption) + 6, 1);
    EXPECT_EQ(b->x(), 10);

    // A font change sizes the button again.
    const int before = b->width();
    QFont big = b->font();
    big.setPointSize(big.pointSize() * 2);
    b->setFont(big);
    EXPECT_GT(b->width(), before);

    // Off: the width stays.
    b->SetAutoSize(false);
    // With automatic sizing on, the short caption and the default font would bring the width back
    // down.
    b->setText("A");
    b->setFont(QFont());
    EXPECT_GT(b->width(), before);

    VxColorButton *right = new VxColorButton(&form);
    right->SetAlign(VxColorButton::taRightJustify);
    right->setGeometry(100, 5, 75, 25);
    right->setText(caption);
    right->AdjustBounds();
    // The edge starts at 100 + 75 = 175. Growing to a width of 206, for example, would put x at
    // 175 - 206 = -31.
    EXPECT_EQ(right->x() + right->width(), 175) << "a right-aligned button keeps its right edge";

    // A new minimum takes effect at once, without a call to AdjustBounds().
    right->SetMinWidth(400);
    EXPECT_EQ(right->width(), 400);
}

// Focus is passed in through the draw record, so no window has to be active. The first case meets
// all three conditions; the others each drop one, which shows that every condition is needed.
TEST(ColorButton, FocusRectangle)
{
    const QColor blue(0, 0, 255);
    const struct {
        bool focused, active, showFocus, drawn;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto &c : cases) {
        VxColorButton b;
        b.SetFocusColor(blue);
        b.setText("Ok");
        b.SetShowFocus(c.showFocus);
        b.SetButtonStyle(c.active);
        QImage image(b.size(), QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            VxColorButton::DrawItemStruct record;
            record.canvas = &painter;
            record.rect = b.rect();
            record.focused = c.focused;
            b.DrawItem(record);
        }
        bool found = false;
        // One blue pixel in row 4 is enough, so a dotted rectangle counts as well as a solid one.
        for (int x = 4; x < b.width() - 4; ++x)
            found = found || QColor(image.pixel(x, 4)) == blue;
        EXPECT_EQ(found, c.drawn) << c.focused << c.active << c.showFocus;
    }
}

// Holds a button at (50, 50) in a visible form and counts its enter and leave events. The form is
// declared before the button because it is passed as parent, and as parent it also deletes the
// button.
class ShownButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setGeometry(100, 100, 300, 200);
        button->setGeometry(50, 50, 75, 25);
        button->OnMouseEnter = [this](VxColorButton *) { ++enters; };
        button->OnMouseLeave = [this](VxColorButton *) { ++leaves; };
        form.show();
        // A fatal failure in SetUp() keeps the test body from running, so no test moves the
        // pointer over a window that is not there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Moving the cursor only leads to events in the queue; processing them here lets the caller
    // check the state straight away.
    void pointerTo(QPoint global)
    {
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    }
    QPoint inside(int dx = 0) const { return button->mapToGlobal(QPoint(20 + dx, 12)); }

    QWidget form;
    VxColorButton *button = new VxColorButton(&form);
    int enters = 0, leaves = 0;
};

TEST_F(ShownButton, HoverAndPress)
{
    // Parking the pointer on the form first makes the next move an entry, wherever the cursor
    // stood before.
    pointerTo(form.mapToGlobal(QPoint(5, 5)));
    pointerTo(inside());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsOver);
    pointerTo(inside(5));
    EXPECT_EQ(enters, 1);

    // After a click the look is the normal one until the pointer leaves and re-enters.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(25, 12));
    EXPECT_EQ(button->GetState(), VxColorButton::cbsDown);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(25, 12));
    EXPECT_EQ(button->GetState(), VxColorButton::cbsUp);
    pointerTo(inside(10));
    EXPECT_EQ(button->GetState(), VxColorButton::cbsUp);
    EXPECT_EQ(enters, 1);

    pointerTo(form.mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsUp);
    pointerTo(inside());
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsOver);

    // Without ShowMouseEnter the events still come but the look stays.
    pointerTo(form.mapToGlobal(QPoint(5, 5)));
    // Switched off while the pointer is outside, so the next entry is the first one under the new
    // setting.
    button->SetShowMouseEnter(false);
    pointerTo(inside());
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsUp);
}

// Qt sends the second press of a quick pair as a double-click event instead of a press. The button
// must treat it as a press, so that two fast clicks give two clicked signals.
TEST_F(ShownButton, DoubleClickActsAsTwoPresses)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    const QPoint p(20, 12);
    const QPoint g = button->mapToGlobal(p);
    // The buttons argument is what is held after the event: the left button for a press, none for
    // a release. sendEvent() delivers synchronously and takes no ownership, so an event on the
    // stack will do.
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, g, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ShownButton, KeyboardPressShowsTheSunkenLookWhileDown)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyPress(button, Qt::Key_Space);
    // Paints the button while the key is held, before the state is read; the image itself is not
    // used.
    render(*button);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsDown);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(button->GetState(), VxColorButton::cbsUp);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
