/*
 * Runs the whole crop dialog against a fake host holding a 600 x 400 picture. Most tests queue an
 * action with a zero-delay timer, because Show blocks in its own loop until the dialog closes and
 * then returns the SCropResult. The tests check which presets count as a crop, what accept and
 * close return, series mode, shading outside the frame, canvas allocation, spin boxes that drive
 * the combo, subtitle layout and keyboard moves.
 */
#include "FakeViewsHost.h"

#include "views/CCropLabel.h"
#include "views/CCropWindow.h"

#include "GUI/Controls.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GUI/ShortcutSettings.h"

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

// Skips combo items without valid data and returns -1 when no item holds the preset.
int comboIndexOf(const CCropWindow& w, int preset)
{
    for (int i = 0; i < w.aspectCombo()->count(); ++i)
        if (w.aspectCombo()->itemData(i).isValid() &&
            w.aspectCombo()->itemData(i).value<CAspectRatio::ERatios>() == preset)
            return i;
    return -1;
}

// Runs the dialog; the action runs inside its loop.
SCropResult runWith(CCropWindow& w, const std::function<void()>& action)
{
    // The timer is parented to the window and fires only once Show has entered its loop, so the
    // action runs while the dialog is open.
    QTimer::singleShot(0, &w, action);
    return w.Show();
}

struct CropFixture {
    FakeViewsHost host;
    CropFixture() { host.setImage(600, 400, 0x8000); }
};

}  // namespace

TEST(CCropWindow, UntouchedFreeFrameIsNoCropButKeepsTheSubtitle)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    // A window built with 0 has no accept button; a window built with 1 does.
    EXPECT_EQ(w.acceptButton(), nullptr);
    const SCropResult r = runWith(w, [&] {
        // The combo lists 80 entries, and the picture's own ratio is selected at index 1.
        EXPECT_EQ(w.aspectCombo()->count(), 80);
        EXPECT_EQ(w.aspectCombo()->currentIndex(), 1);  // the image's own ratio
        // Index 0 is the free frame, which the result reports as ratio -1.
        w.aspectCombo()->setCurrentIndex(0);
        w.subtitleEdit()->setText("Hallo");
        // The size and position reach the result as iTextSize 2 and bTextBottom false; the helper
        // mode does not.
        w.OnSizeChanged(2);
        w.OnPositionChanged(1);
        w.OnHelperChanged(3);
        w.OnAccept();
    });
    // Accepting yields 0, and the untouched free frame spans the whole picture.
    EXPECT_EQ(r.iResult, 0);
    EXPECT_FALSE(r.data.bCropUsed);
    EXPECT_EQ(r.data.rFrame.p1.x.value, 0.0f);
    EXPECT_EQ(r.data.rFrame.p2.y.value, 1.0f);
    EXPECT_EQ(r.data.strText, QString("Hallo"));
    EXPECT_EQ(r.data.iTextSize, 2);
    EXPECT_FALSE(r.data.bTextBottom);
    EXPECT_EQ(r.data.fAspectRatio, -1.0f);
    EXPECT_EQ(r.data.iHelperMode, 0);  // helpers are not returned
}

TEST(CCropWindow, ImageRatioUntouchedIsNoCropOtherPresetsAre)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    // The picture's own ratio, 600 / 400 = 1.5, is returned but does not count as a crop.
    const SCropResult own = runWith(w, [&] { w.OnAccept(); });
    EXPECT_EQ(own.iResult, 0);
    EXPECT_FALSE(own.data.bCropUsed);
    EXPECT_FLOAT_EQ(own.data.fAspectRatio, 1.5f);

    // The same window is shown a second time, now with the square preset.
    const SCropResult square = runWith(w, [&] {
        w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 21));
        w.OnAccept();
    });
    EXPECT_TRUE(square.data.bCropUsed);
    EXPECT_FLOAT_EQ(square.data.fAspectRatio, 1.0f);
    // A 400-wide square centred in 600 runs from 100 / 600 to 500 / 600, with the full height
    // kept.
    EXPECT_NEAR(square.data.rFrame.p1.x.value, 1.0f / 6.0f, 0.01f);
    EXPECT_NEAR(square.data.rFrame.p2.x.value, 5.0f / 6.0f, 0.01f);
    EXPECT_EQ(square.data.rFrame.p1.y.value, 0.0f);
    EXPECT_EQ(square.data.rFrame.p2.y.value, 1.0f);
}

TEST(CCropWindow, SeriesModeAcceptsOnlyACrop)
{
    CropFixture f;
    CCropWindow w(nullptr, 1);
    // Series mode hides the subtitle row and enables the accept button only once a preset that
    // crops is chosen.
    EXPECT_EQ(w.objectName(), QString("crop_window_es"));
    ASSERT_NE(w.acceptButton(), nullptr);
    const SCropResult r = runWith(w, [&] {
        EXPECT_FALSE(w.subtitleRow()->isVisible());
        EXPECT_FALSE(w.acceptButton()->isEnabled());
        w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 21));
        EXPECT_TRUE(w.acceptButton()->isEnabled());
        w.acceptButton()->click();
    });
    EXPECT_EQ(r.iResult, 0);
    EXPECT_TRUE(r.data.bCropUsed);
}

TEST(CCropWindow, ClosingReturnsOneAndTheDefaults)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    const SCropResult r = runWith(w, [&] {
        w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 21));
        w.subtitleEdit()->setText("weg");
        // Closing throws away the square and the text, returns 1 and hands back the defaults.
        w.reject();
    });
    EXPECT_EQ(r.iResult, 1);
    EXPECT_FALSE(r.data.bCropUsed);
    EXPECT_EQ(r.data.fAspectRatio, -1.0f);
    EXPECT_TRUE(r.data.strText.isEmpty());
    // The next showing starts clean.
    const SCropResult again = runWith(w, [&] {
        EXPECT_TRUE(w.subtitleEdit()->text().isEmpty());
        EXPECT_EQ(w.aspectCombo()->currentIndex(), 1);
        w.OnAccept();
    });
    EXPECT_FALSE(again.data.bCropUsed);
}

TEST(CCropWindow, PictureIsDarkerOutsideTheFrame)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    // Shown without a loop, so the label can be grabbed directly.
    w.show();
    w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 21));
    const SRangedRectI& area = w.label()->imageArea();
    const SRangedRectI frame(area, w.label()->selection()->NormalizedFrame());
    // The square must leave enough room on the left to sample a pixel outside it.
    ASSERT_GT(frame.left(), area.left() + 10);
    const QImage shown = w.label()->grab().toImage();
    const int y = (area.top() + area.bottom()) / 2 + 7;
    // A pixel on the picture but left of the frame, and one near the frame's centre, on the same
    // row.
    const QRgb outside = shown.pixel(area.left() + 4, y);
    const QRgb inside = shown.pixel((frame.left() + frame.right()) / 2 + 9, y);
    // The picture shows unchanged inside the frame, and the area outside is drawn darker.
    EXPECT_EQ(qRed(inside), 0x80);
    EXPECT_LT(qRed(outside), qRed(inside));
    EXPECT_GT(w.canvasCapacity(), 0u);
    // While shown the window holds a canvas; hiding it drops the label's pixmap.
    w.hide();
    EXPECT_TRUE(w.label()->pixmap().isNull());
}

TEST(CCropWindow, TinyLabelAllocatesNothingAndSmallImagesOfferOnlyFree)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    // The label is too small for any canvas, so Update allocates nothing and no pixmap is set.
    w.label()->setFixedSize(10, 10);  // less than 4 hs across
    w.show();
    w.Update(3);
    EXPECT_EQ(w.canvasCapacity(), 0u);
    EXPECT_TRUE(w.label()->pixmap().isNull());
    w.hide();

    // A picture this narrow leaves only the free entry, with both the combo and the reset button
    // disabled.
    f.host.setImage(50, 300, 0x8000);  // narrower than 24 hs + 8
    CCropWindow small(nullptr, 0);
    small.show();
    EXPECT_EQ(small.aspectCombo()->count(), 1);
    EXPECT_FALSE(small.aspectCombo()->isEnabled());
    EXPECT_FALSE(small.resetAspectButton()->isEnabled());
    EXPECT_EQ(small.data().fAspectRatio, -1.0f);
    small.hide();
}

TEST(CCropWindow, TypedValuesSelectTheFreeValuesItem)
{
    CropFixture f;
    CCropWindow w(nullptr, 0);
    w.show();
    // For the picture's own ratio the spin box is disabled and shows the special text.
    EXPECT_FALSE(w.valueSpinBox(0)->isEnabled());  // "----" for the image's own ratio
    EXPECT_EQ(w.valueSpinBox(0)->specialValueText(), QString("----"));
    // Preset 3 puts 10 and 7 into the spin boxes.
    w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 3));
    EXPECT_TRUE(w.valueSpinBox(0)->isEnabled());
    EXPECT_EQ(w.valueSpinBox(0)->value(), 10.0);
    EXPECT_EQ(w.valueSpinBox(1)->value(), 7.0);
    // Typing 5 makes the ratio 10 / 5 = 2 and switches the combo to index 2, the free values item.
    w.valueSpinBox(1)->setValue(5.0);
    EXPECT_EQ(w.aspectCombo()->currentIndex(), 2);
    EXPECT_FLOAT_EQ(w.data().fAspectRatio, 2.0f);
    EXPECT_EQ(w.aspect().preset, 3);  // the combo moved silently
    w.OnAspectSelected(3);            // the first separator reads as Free
    EXPECT_EQ(w.aspect().preset, 0);
    EXPECT_EQ(w.data().fAspectRatio, -1.0f);
    w.hide();
}

TEST(CCropWindow, SubtitleSizesAndNoBoxOnResults)
{
    // The frame is 600 x 400 in corner terms, and the layout is computed for three subtitle sizes.
    const QRect frame(QPoint(0, 0), QPoint(600, 400));
    struct Case {
        int size;
        qreal points;
    };
    for (const Case& c : {Case{0, 10.0}, Case{1, 400.0 / 30.0}, Case{2, 20.0}}) {
        const CCropLabel::SSubtitleLayout l =
            CCropLabel::SubtitleLayout(frame, c.size, QSize(1000, 1000));
        EXPECT_TRUE(l.visible);
        EXPECT_DOUBLE_EQ(l.pointSize, c.points);
        EXPECT_EQ(l.margin, 20);
        // A 20-pixel margin is taken off the top and bottom of the text rectangle, while its width
        // stays the frame's.
        EXPECT_EQ(l.textRect, QRect(0, 20, 600, 360));
    }
    // Size 3 and a frame one pixel wide both give no visible subtitle.
    EXPECT_FALSE(CCropLabel::SubtitleLayout(frame, 3, QSize(1000, 1000)).visible);
    EXPECT_FALSE(
        CCropLabel::SubtitleLayout(QRect(QPoint(5, 5), QPoint(5, 90)), 1, QSize(100, 100)).visible);

    CropFixture f;
    CCropWindow w(nullptr, 0);
    SCropData data;
    data.strText = "Mireval";
    data.iTextSize = 2;
    // Paints the subtitle either as the label does, with the box flag honoured, or as the window
    // does for results.
    auto paint = [&](bool background, bool asLabel) {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30));
        data.bTextBackground = background;
        QPainter p(&image);
        if (asLabel)
            CCropLabel::PaintSubtitle(&p, QRect(QPoint(0, 0), QPoint(299, 199)), &data, true);
        else
            w.PaintSubtitle(&p, &data);
        return image;
    };
    // The window's painting looks the same with or without bTextBackground, while the label's
    // painting differs.
    EXPECT_EQ(paint(true, false), paint(false, false));
    EXPECT_NE(paint(true, true), paint(false, true));
}

TEST(CCropWindow, MoveKeysReachTheFrameWhileTheWindowHasTheFocus)
{
    CropFixture f;
    // The settings file binds only moveRight.
    const QString path = ViewsTest::writeHomeFile("shortcuts-cropwindow.ini",
                                                  "[CropWindow]\nmoveRight=Qt::Key_Right\n");
    CShortcutSettings settings(path);
    CCropWindow w(nullptr, 0);
    w.SetupShortcuts(&settings);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.aspectCombo()->setCurrentIndex(comboIndexOf(w, 21));
    w.setFocus(Qt::OtherFocusReason);
    // Focus given to the window passes on to the label.
    EXPECT_EQ(QApplication::focusWidget(), w.label());
    const int left = w.label()->selection()->frame().left();
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.label()->selection()->frame().left(), left + 1);
    // Shift moves 5 pixels, so after the first single step the frame stands 6 to the right.
    QTest::keyClick(&w, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(w.label()->selection()->frame().left(), left + 6);
    w.hide();
}
