/*
 * Drives a crop selection directly with synthetic mouse events over a fixed 600 x 400 picture,
 * without any window. The Selection helper builds the frame, places the handles and replays drags
 * in press, move, release order, calling PlaceHandles after each step. The tests cover minimum
 * size, ratio-locked drags around the centre, clamping at the picture border, the crop test,
 * normalised output and what Paint draws.
 */
#include "views/CCropSelection.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A selection with hs 3 (minimum frame 40) over a picture of 600 x 400 at
// (10, 10)-(610, 410).
struct Selection {
    SCropData data;
    CCropSelection sel{&data, 3};

    // A ratio of -1 leaves the frame free; the preset is handed to the selection before the frame
    // is set.
    explicit Selection(float ratio = -1.0f, int preset = 0)
    {
        data.fAspectRatio = ratio;
        sel.setAspectPreset(preset);
        // The frame read back from this is (10, 10)-(610, 410), as the first test checks.
        sel.SetFrame(rangedRect(QRect(QPoint(10, 10), QPoint(611, 411))));
        sel.PlaceHandles();
    }

    void send(QEvent::Type type, const QPoint& p, Qt::MouseButtons buttons)
    {
        // Press and release report the left button as the trigger, while a move reports none and
        // carries only the held buttons.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            sel.OnMousePress(&e);
        else if (type == QEvent::MouseMove)
            sel.OnMouseMove(&e);
        else
            sel.OnMouseRelease(&e);
    }
    // A drag as the window runs it: handles placed after every step.
    void drag(const QPoint& from, const QPoint& to)
    {
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        sel.PlaceHandles();
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        sel.PlaceHandles();
    }
    QRect frame() const { return sel.frame().rect(); }
};

}  // namespace

TEST(CCropSelection, FreeFrameKeepsTheMinimumSize)
{
    Selection s;
    EXPECT_EQ(s.sel.minimumSize(), 40);
    EXPECT_EQ(s.frame(), QRect(QPoint(10, 10), QPoint(610, 410)));
    // The full frame is 401 pixels high and 601 wide, so the ratio limits are 40 / 401 and 601 /
    // 40.
    EXPECT_FLOAT_EQ(s.sel.minimumRatio(), 40.0f / 401.0f);
    EXPECT_FLOAT_EQ(s.sel.maximumRatio(), 601.0f / 40.0f);
    EXPECT_TRUE(s.sel.handle(CCropSelection::eTOPLEFT).visible);
    // The left edge dragged past the right one stops 40 pixels short of it: 610 - 40 = 570.
    s.drag(QPoint(12, 210), QPoint(700, 210));  // the left edge to the far right
    EXPECT_EQ(s.frame().left(), 610 - 40);
    // The corner's x lands at 300, but a top at 405 would leave 5 pixels, so the top stops at 410
    // - 40 = 370.
    s.drag(QPoint(570, 10), QPoint(300, 405));  // the top-left corner
    EXPECT_EQ(s.frame(), QRect(QPoint(300, 370), QPoint(610, 410)));
    EXPECT_TRUE(s.sel.IsCropped());
}

TEST(CCropSelection, RatioDragsKeepTheCentre)
{
    Selection s(1.0f, 21);  // a square in the 600 x 400 picture
    // The square takes the full 401-pixel height and is centred: 10 + (601 - 401) / 2 = 110.
    EXPECT_EQ(s.frame(), QRect(QPoint(110, 10), QPoint(510, 410)));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_FALSE(s.sel.handle(corner).visible);
    EXPECT_TRUE(s.sel.IsCropped());  // the initial frame already crops

    // The left edge moves to 200, giving 311 pixels of width; the height follows with half 156
    // around the kept centre 210, and the width is then set from that 313-pixel height, so the
    // left edge ends at 197.
    s.drag(QPoint(110, 210), QPoint(200, 210));
    const QRect f = s.frame();
    EXPECT_EQ((f.top() + f.bottom()) / 2, 210);
    EXPECT_EQ(f.right(), 510);
    EXPECT_EQ(f.bottom() - f.top(), 2 * 156);  // k = round(311 / 2)
    EXPECT_EQ(f.left(), 510 - 313);
    // Outwards the room to the nearer picture edge limits the height.
    s.drag(QPoint(f.left(), 210), QPoint(10, 210));
    EXPECT_EQ(s.frame().top(), 10);
    EXPECT_EQ(s.frame().bottom(), 410);
    // The height is capped at 401 pixels, and the width follows it from the fixed right edge.
    EXPECT_EQ(s.frame().left(), 510 - 401);

    // Where a corner handle would be, nothing can be grabbed.
    const QRect before = s.frame();
    s.drag(s.frame().topLeft() - QPoint(2, 2), QPoint(300, 300));
    EXPECT_EQ(s.frame(), before);
}

TEST(CCropSelection, MovingStopsAtThePictureBorder)
{
    Selection s;
    // The left edge goes to 310, then the top edge is dragged from 10 to 110.
    s.drag(QPoint(10, 210), QPoint(310, 210));
    s.drag(QPoint(460, 10), QPoint(460, 110));
    EXPECT_EQ(s.frame(), QRect(QPoint(310, 110), QPoint(610, 410)));
    // Sideways the move stops at the left border with the 300-pixel width kept, while the 5 pixels
    // upwards pass in full.
    s.sel.MoveBy(-1000, -5);
    EXPECT_EQ(s.frame(), QRect(QPoint(10, 105), QPoint(310, 405)));
    s.sel.MoveBy(0, 1000);
    EXPECT_EQ(s.frame(), QRect(QPoint(10, 110), QPoint(310, 410)));
    // The move handle drags the cropped frame.
    s.sel.PlaceHandles();
    // The grab point is the frame's centre, (160, 260), which lies in the move area.
    const QPoint c((s.frame().left() + s.frame().right()) / 2,
                   (s.frame().top() + s.frame().bottom()) / 2);
    s.drag(c, c + QPoint(50, -30));
    EXPECT_EQ(s.frame().left(), 60);
    EXPECT_EQ(s.frame().bottom(), 380);
}

TEST(CCropSelection, CropTestAndNormalisedFrame)
{
    Selection free;
    // A free frame that still covers the whole picture does not count as a crop.
    EXPECT_FALSE(free.sel.IsCropped());
    EXPECT_FLOAT_EQ(free.sel.NormalizedFrame().p2.x.value, 1.0f);
    free.drag(QPoint(10, 210), QPoint(160, 210));
    const SRangedRect n = free.sel.NormalizedFrame();
    // The normalised left edge is divided by 600, not by the 601 pixel columns.
    EXPECT_FLOAT_EQ(n.p1.x.value, 150.0f / 600.0f);
    EXPECT_FLOAT_EQ(n.p2.y.value, 1.0f);
    EXPECT_TRUE(free.sel.HitsMoveArea(QPoint(300, 300)));
    // With the left edge now at 160, x = 100 lies outside the frame.
    EXPECT_FALSE(free.sel.HitsMoveArea(QPoint(100, 300)));

    // A ratio of 1.5 matches the 600 x 400 picture, so the first frame covers everything and only
    // a later drag crops.
    Selection own(1.5f, CCropSelection::IMAGE_RATIO_PRESET);  // the picture's own ratio
    EXPECT_FALSE(own.sel.IsCropped());
    own.drag(QPoint(12, 210), QPoint(100, 210));
    EXPECT_TRUE(own.sel.IsCropped());

    Selection none;
    // After Reset nothing is cropped, and moving leaves the empty frame at the origin.
    none.sel.Reset();
    EXPECT_FALSE(none.sel.IsCropped());
    none.sel.MoveBy(5, 5);
    EXPECT_EQ(none.frame(), QRect(QPoint(0, 0), QPoint(0, 0)));
}

namespace {

// Paints the selection onto a black image and tests one pixel 6 above the frame centre for the
// light grey of the centre mark.
bool centreMarkDrawn(Selection& s)
{
    QImage image(640, 440, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    s.sel.Paint(&p);
    p.end();
    const QRect f = s.frame();
    // The + 1 rounds the centre of an even span up.
    const QPoint c((f.left() + f.right() + 1) / 2, (f.top() + f.bottom() + 1) / 2);
    return qRed(image.pixel(c + QPoint(0, -6))) == 192;  // Qt::lightGray
}

}  // namespace

TEST(CCropSelection, CentreMarkAndSpiralOrientationWhenPainted)
{
    Selection s;
    s.data.bCenterMark = true;
    // The left edge goes from 10 to 560, leaving the frame 50 wide.
    s.drag(QPoint(12, 210), QPoint(560, 210));  // 50 wide
    EXPECT_TRUE(centreMarkDrawn(s));
    s.data.iHelperMode = 1;
    s.data.fHelperFraction = 0.3333334f;
    EXPECT_FALSE(centreMarkDrawn(s));  // with helpers only from 96 pixels on
    // At 210 wide the frame passes the 96-pixel threshold, so the mark shows again despite the
    // helpers.
    s.drag(QPoint(560, 210), QPoint(400, 210));
    EXPECT_TRUE(centreMarkDrawn(s));

    Selection sq;
    sq.data.iHelperMode = 2;
    sq.data.fHelperFraction = 0.381966f;
    sq.drag(QPoint(12, 210), QPoint(210, 210));  // a 400 x 400 square
    QImage image(640, 440, QImage::Format_ARGB32);
    QPainter p(&image);
    sq.sel.Paint(&p);
    EXPECT_EQ(sq.sel.orientation(), 0);           // q = 1 from unknown: landscape
    sq.drag(QPoint(210, 410), QPoint(210, 390));  // 402 x 380: still landscape
    sq.sel.Paint(&p);
    EXPECT_EQ(sq.sel.orientation(), 0);
    // Pulling the right edge in to 500 makes the frame narrower than high, so the orientation
    // turns portrait.
    sq.drag(QPoint(610, 200), QPoint(500, 200));
    sq.sel.Paint(&p);
    EXPECT_EQ(sq.sel.orientation(), 1);
    sq.drag(QPoint(500, 200), QPoint(598, 200));  // 390 x 380: q = 1.03 keeps portrait
    sq.sel.Paint(&p);
    EXPECT_EQ(sq.sel.orientation(), 1);
}
