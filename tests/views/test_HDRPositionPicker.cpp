/*
 * Checks HDRPositionPicker in its kinds (colour, position, line, spline, geometry): how values in
 * the SPickerBlock map to and from the spin boxes, dragging under point constraints, the geometry
 * slots at the end of the block, pipette and position capture on the preview label, the drawn
 * picture, clipboard and file exchange of curves, and the busy engine. Capture goes through
 * globals: PreviewFixture points g_pPreviewLabel at its label, and g_iPickMode reads 4 during a
 * colour pick, 0 during a position pick and -1 with none. Counting valueUpdated shows which
 * changes are reported: setColor, setPoint and matchSplinePreset stay silent, while typed values,
 * drags, picks, presets and loads emit.
 */
#include "FakeViewsHost.h"
#include "GUI/WidgetTestHelpers.h"

#include "views/HDRPositionPicker.h"
#include "views/HDRPositionPickerLabel.h"
#include "views/SplinePresets.h"

#include "GUI/Controls.h"
#include "GUI/GlobalState.h"
#include "engine/MP_State.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

using GuiTest::sendMouse;
using ViewsTest::FakeViewsHost;

TEST(HDRPositionPicker, ColourTruncatesIntoTheSpinBoxes)
{
    HDRPositionPicker picker(ePICKER_COLOR, "Farbe");
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    // Each channel is multiplied by 255 and truncated: 0.39 gives 99.45 and so 99, 0.50 gives
    // 127.5 and so 127, 0.74 gives 188.7 and so 188. v[2] to v[4] then hold these truncated values
    // over 255, not the floats passed in.
    picker.setColor(0.39f, 0.50f, 0.74f);
    EXPECT_EQ(picker.spinBox(0)->value(), 99);
    EXPECT_EQ(picker.spinBox(1)->value(), 127);
    EXPECT_EQ(picker.spinBox(2)->value(), 188);
    EXPECT_FLOAT_EQ(picker.values().v[2], 99.0f / 255.0f);
    EXPECT_FLOAT_EQ(picker.values().v[4], 188.0f / 255.0f);
    EXPECT_EQ(updates.count(), 0);

    picker.spinBox(1)->setValue(20);  // a typed channel keeps the other two
    // Only the typed change emits; setColor above did not.
    EXPECT_EQ(updates.count(), 1);
    EXPECT_FLOAT_EQ(picker.values().v[3], 20.0f / 255.0f);
    EXPECT_FLOAT_EQ(picker.values().v[2], 99.0f / 255.0f);
}

TEST(HDRPositionPicker, PositionSpinBoxUsesTheSeriesWidth)
{
    FakeViewsHost host;
    host.series = QSize(1000, 800);
    HDRPositionPicker picker(ePICKER_POSITION, "Position");
    picker.updateImageLimits();
    EXPECT_EQ(picker.picture()->height(), 349);
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    // Typing divides by the host's series width: 300 / 1000 = 0.3.
    picker.spinBox(0)->setValue(300);
    EXPECT_FLOAT_EQ(picker.values().x(0), 0.3f);
    EXPECT_EQ(updates.count(), 1);
    // setPoint does not emit, so the count stays at the one from the typed value.
    picker.setPoint(0.5f, 0.25f, 0);
    EXPECT_EQ(picker.spinBox(0)->value(), 500);  // trunc(1001 x 0.5)
    EXPECT_EQ(picker.spinBox(1)->value(), 200);  // trunc(801 x 0.25)
    EXPECT_EQ(updates.count(), 1);
}

TEST(HDRPositionPicker, DraggingPointsFollowsTheConstraints)
{
    HDRPositionPicker line(ePICKER_LINE, "Linie");
    line.setPoint(0.2f, 0.5f, 0);
    line.setPoint(0.8f, 0.5f, 1);
    QSignalSpy updates(&line, &HDRPositionPicker::valueUpdated);
    const int w = line.picture()->width();
    // Hovering three pixels right of point 1 makes it the active point.
    line.mouseMove(0.8f + 3.0f / float(w), 0.5f);
    EXPECT_EQ(line.activePoint(), 1);
    for (float x : {0.5f, 0.3f, 0.24f, 0.21f})
        line.mouseDrag(x, 0.5f);
    // Point 0 sits at x 0.2: 0.5 and 0.3 are taken, while 0.24 and 0.21 lie within 0.05 of it and
    // are refused, leaving 0.3.
    EXPECT_FLOAT_EQ(line.values().x(1), 0.3f);  // the last place more than 0.05 from point 0
    line.mouseRelease(0.21f, 0.5f);
    // Only the release emits, once for the whole drag.
    EXPECT_EQ(updates.count(), 1);

    HDRPositionPicker curve(ePICKER_SPLINE, "Kurve", nullptr, 0);
    curve.setSplinePreset(0, 1);
    EXPECT_EQ(curve.presetCombo()->currentIndex(), 1);
    // Hovering here finds point 2, which sits at (0.4, 0.4) under preset 1.
    curve.mouseMove(0.4f, 1.0f - 0.4f);  // the picture's y axis points down
    ASSERT_EQ(curve.activePoint(), 2);
    curve.mouseDrag(0.3f, 0.3f);
    // The first drag gives x 0.3 and y 1 - 0.3 = 0.7. In the second, the curve constraint refuses
    // x 0.1, so x stays 0.3, while y still follows to 1 - 0.2 = 0.8.
    curve.mouseDrag(0.1f, 0.2f);
    EXPECT_FLOAT_EQ(curve.values().x(2), 0.3f);
    EXPECT_FLOAT_EQ(curve.values().y(2), 0.8f);
    EXPECT_EQ(curve.values().x(0), 0.0f);
    EXPECT_EQ(curve.presetCombo()->currentIndex(), 0);  // a hand-edited curve is custom
    // Resetting puts point 2 back at (0.4, 0.4), where the hover found it.
    curve.resetToDefaults(true);
    EXPECT_EQ(curve.values().x(2), 0.4f);
    EXPECT_EQ(curve.values().y(2), 0.4f);

    HDRPositionPicker none(ePICKER_LINE, "Linie");
    none.mouseDrag(0.5f, 0.5f);  // no active point: nothing
    EXPECT_EQ(none.values().x(0), 0.0f);
}

TEST(HDRPositionPicker, GeometryRecordsOutsideTheBlockAreIgnored)
{
    HDRPositionPicker picker(ePICKER_GEOMETRY, "");
    EXPECT_EQ(picker.picture(), nullptr);
    // A record is eight floats stored in slot n. Only slot 31 is inside the block and fills v[248]
    // to v[255] (31 x 8 = 248), so 40 and -1 change nothing. setPoint with index 128 also leaves
    // the first 248 values at zero.
    const float record[8] = {1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    picker.setGeometryPoints(record, 31);
    picker.setGeometryPoints(record, 40);
    picker.setGeometryPoints(record, -1);
    picker.setPoint(0.9f, 0.9f, 128);
    SPickerBlock copy;
    picker.copyValues(&copy);
    for (int k = 0; k < 248; ++k)
        ASSERT_EQ(copy.v[k], 0.0f) << k;
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(copy.v[248 + k], record[k]);

    float values[8];
    std::fill(values, values + 8, -7.0f);
    float* places[8] = {&values[0], &values[1], nullptr,    &values[3],
                        &values[4], &values[5], &values[6], &values[7]};
    // For slot 40 nothing is written. For slot 31 each non-null pointer receives its float.
    picker.getGeometryValues(places, 40);
    EXPECT_EQ(values[0], -7.0f);
    picker.getGeometryValues(places, 31);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[2], -7.0f);  // a null place is skipped
    EXPECT_EQ(values[7], 0.7f);
}

namespace {

// The preview's picture label with a pixmap of four coloured quarters.
struct PreviewFixture {
    QLabel label;

    // Four flat quarters let the colour picked by a click show which quarter was sampled. The
    // destructor clears g_pPreviewLabel so no picker is left pointing at the destroyed label.
    explicit PreviewFixture(int side)
    {
        QPixmap pixmap(side, side);
        QPainter p(&pixmap);
        const int h = side / 2;
        p.fillRect(0, 0, h, h, QColor(10, 20, 30));
        p.fillRect(h, 0, side - h, h, QColor(50, 60, 70));
        p.fillRect(0, h, h, side - h, QColor(90, 100, 110));
        p.fillRect(h, h, side - h, side - h, QColor(200, 210, 220));
        p.end();
        label.setPixmap(pixmap);
        label.resize(side, side);
        g_pPreviewLabel = &label;
    }
    ~PreviewFixture() { g_pPreviewLabel = nullptr; }

    // A press then a release at the same point, in the label's coordinates.
    void click(const QPoint& p)
    {
        sendMouse(&label, QEvent::MouseButtonPress, p);
        sendMouse(&label, QEvent::MouseButtonRelease, p);
    }
};

}  // namespace

TEST(HDRPositionPicker, PipettePicksUntilItsButtonIsClickedAgain)
{
    PreviewFixture preview(40);
    HDRPositionPicker picker(ePICKER_COLOR, "Farbe");
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    picker.pipetteButton()->click();
    // The pipette click starts colour capture and sets an override cursor.
    EXPECT_EQ(g_iPickMode, 4);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);

    preview.click(QPoint(5, 5));
    EXPECT_EQ(picker.spinBox(0)->value(), 10);
    EXPECT_EQ(picker.spinBox(2)->value(), 30);
    preview.click(QPoint(30, 30));
    EXPECT_EQ(picker.spinBox(0)->value(), 200);
    // Each preview click picks the colour of its quarter and emits, and capture continues after
    // every pick.
    EXPECT_EQ(updates.count(), 2);
    EXPECT_EQ(g_iPickMode, 4);

    QPushButton* pipette = picker.pipetteButton();
    pipette->setAttribute(Qt::WA_UnderMouse, true);  // the mouse rests on the button
    sendMouse(pipette, QEvent::MouseButtonPress, QPoint(5, 5));
    sendMouse(pipette, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_FALSE(pipette->isChecked());
    // Clicking the pipette again with the mouse over it ends capture and restores the cursor.
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    preview.click(QPoint(5, 5));  // no capture any more
    EXPECT_EQ(updates.count(), 2);
    EXPECT_EQ(picker.spinBox(0)->value(), 200);
}

TEST(HDRPositionPicker, ColourPickAtTheCornerAveragesPixelsInside)
{
    PreviewFixture preview(2);
    HDRPositionPicker picker(ePICKER_COLOR, "Farbe");
    picker.pipetteButton()->click();
    preview.click(QPoint(0, 0));
    // (10 + 50 + 90 + 200) / 4, (20 + 60 + 100 + 210) / 4, (30 + 70 + 110 + 220) / 4
    EXPECT_EQ(picker.spinBox(0)->value(), 87);
    EXPECT_EQ(picker.spinBox(1)->value(), 97);
    EXPECT_EQ(picker.spinBox(2)->value(), 107);

    // Without a pixmap the click is taken but picks nothing.
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    preview.label.setPixmap(QPixmap());
    preview.click(QPoint(1, 1));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(picker.spinBox(0)->value(), 87);
    // The empty pick leaves capture running.
    EXPECT_EQ(g_iPickMode, 4);
    preview.label.setPixmap(QPixmap(2, 2));
    preview.label.resize(0, 0);  // a label without width: no pick either
    preview.click(QPoint(0, 0));
    EXPECT_EQ(updates.count(), 0);
    sendMouse(&picker, QEvent::MouseButtonPress, QPoint(1, 1));  // a click elsewhere ends it
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_FALSE(picker.pipetteButton()->isChecked());
}

TEST(HDRPositionPicker, PositionPickTakesTheFractionOfTheLabel)
{
    PreviewFixture preview(40);
    // The label is resized without changing its 40 x 40 pixmap, so the click is read as a fraction
    // of the label: 50 / 200 = 0.25 and 25 / 100 = 0.25.
    preview.label.resize(200, 100);
    HDRPositionPicker picker(ePICKER_POSITION, "Position");
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    picker.positionButton()->click();
    EXPECT_EQ(g_iPickMode, 0);
    preview.click(QPoint(50, 25));
    EXPECT_FLOAT_EQ(picker.values().x(0), 0.25f);
    EXPECT_FLOAT_EQ(picker.values().y(0), 0.25f);
    EXPECT_EQ(updates.count(), 1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The capture ends on this key, and the cursor is restored.
    QApplication::sendEvent(&picker, &key);  // a key ends the capture
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(HDRPositionPicker, PictureComesFromTheEngineDrawer)
{
    HDRPositionPicker picker(ePICKER_POSITION, "Position");
    picker.setPoint(0.5f, 0.5f, 0);
    picker.updatePicture();
    const QImage image = picker.picture()->pixmap().toImage();
    // With the point set, the drawer returns a 233 x 233 picture whose corner pixel is opaque.
    ASSERT_EQ(image.size(), QSize(233, 233));
    EXPECT_EQ(qRed(image.pixel(3, 3)), 0x2E);  // background grey without a series
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 255);
}

TEST(HDRPositionPicker, CurvesTravelThroughTheClipboardFile)
{
    FakeViewsHost host;
    HDRPositionPicker a(ePICKER_SPLINE, "A", nullptr, 1);
    a.setSplinePreset(1, 3);  // "eSplEffect midtones"
    HDRPositionPicker b(ePICKER_SPLINE, "B", nullptr, 0);
    b.setSplinePreset(0, 1);
    QSignalSpy updates(&b, &HDRPositionPicker::valueUpdated);
    // a writes its curve and b reads it back: all 12 values match preset (1, 3), b's combo
    // switches to custom and one signal fires.
    a.toClipboardButtonClicked();
    b.fromClipboardButtonClicked();
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(b.values().v[n], splinePreset(1, 3).v[n]) << n;
    EXPECT_EQ(b.presetCombo()->currentIndex(), 0);
    EXPECT_EQ(updates.count(), 1);

    // A refused file changes no point, yet the curve reads as custom and the
    // picture and signal follow as for any load.
    b.setSplinePreset(0, 2);
    host.openPath = ViewsTest::writeHomeFile("broken.ini", "[General]\nx2=nan\ny2=0.5\n");
    // The file's NaN x makes the load refuse it, so y(1) keeps preset 2's value of 0.27.
    b.loadButtonClicked();
    EXPECT_EQ(b.values().y(1), 0.27f);
    EXPECT_EQ(b.presetCombo()->currentIndex(), 0);
    EXPECT_EQ(updates.count(), 3);  // preset 2 chosen, then the load

    // matchSplinePreset compares the points with the presets and returns the match, 2 here, since
    // the refused load left preset 2's points in place.
    EXPECT_EQ(b.matchSplinePreset(), 2);  // set without a signal
    EXPECT_EQ(b.presetCombo()->currentIndex(), 2);
    EXPECT_EQ(updates.count(), 3);
    b.presetCombo()->setCurrentIndex(0);  // custom keeps the curve
    EXPECT_EQ(b.values().y(1), 0.27f);
    EXPECT_EQ(updates.count(), 3);
}

TEST(HDRPositionPicker, BusyEngineKeepsThePicture)
{
    HDRPositionPicker picker(ePICKER_LINE, "Linie");
    picker.updatePicture();
    const qint64 before = picker.picture()->pixmap().cacheKey();
    // While the engine reports busy, a constrained move does not redraw, so the pixmap's cacheKey
    // stays the same; once the engine is free, updatePicture gives a new one.
    MP_SetBusy(1);
    picker.setPointConstrained(0.3f, 0.3f, 0);
    // Busy is cleared before the checks, so a failing check cannot leave the engine marked busy.
    MP_SetBusy(0);
    EXPECT_EQ(picker.picture()->pixmap().cacheKey(), before);
    picker.updatePicture();
    EXPECT_NE(picker.picture()->pixmap().cacheKey(), before);
}
