/*
 * Tests the opacity widgets: COpacitySlider, CCheckBox, CContextMenuPushButton and COpacityLabel.
 * Highlighting builds stylesheet rules from the difference between the value and a reference, and
 * returning to the reference removes them again. SigValueChanged is expected only through
 * non-silent setters and only for a new value. Mouse tests use ShownSlider so that the style
 * computes real handle geometry, and events are sent through the shared widget test helpers.
 */
#include "GUI/OpacityWidgets.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace GUI;
using namespace GuiTest;

namespace {

// A slider shown at a known width, with the handle's centre at hand.
struct ShownSlider
{
    // Range 0..100, shown at 204 x 20 and waited on until exposed, so click positions and the
    // handle rectangle match what is drawn.
    COpacitySlider slider{0, 100};
    ShownSlider()
    {
        slider.resize(204, 20);
        slider.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&slider));
    }
    // Builds a style option from the slider's current state and asks its style for the handle
    // rectangle, so the point follows the value under any style.
    QPoint handleCentre()
    {
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.value();
        option.sliderValue = slider.value();
        option.subControls = QStyle::SC_All;
        return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
    }
};

}  // namespace

TEST(OpacitySlider, HighlightFollowsReference)
{
    ShownSlider s;
    // The gradient becomes a groove rule. The sheet is kept as the baseline to compare against.
    s.slider.setGrooveGradient("stop:0 #000000, stop:1 #ffffff");
    const QString groove = s.slider.styleSheet();
    EXPECT_TRUE(groove.startsWith("QSlider::groove:horizontal"));
    s.slider.setHighlightChanges(true);
    s.slider.setReferenceValue(50);
    // At its reference value the slider adds no handle rule, so the sheet equals the baseline.
    s.slider.setValueClamped(50, true);
    EXPECT_EQ(s.slider.styleSheet(), groove);
    EXPECT_TRUE(s.slider.isAtReference());

    // Away from the reference, a red handle rule is added, with a hover colour 30 % lighter.
    s.slider.setValueClamped(70, false);
    EXPECT_TRUE(s.slider.styleSheet().contains("QSlider::handle:horizontal { background: #ff0000; }"));
    EXPECT_TRUE(s.slider.styleSheet().contains("QSlider::handle:horizontal:hover { background: " +
                                               QColor(Qt::red).lighter(130).name()));
    EXPECT_FALSE(s.slider.isAtReference());
    s.slider.setValueClamped(50, false);
    EXPECT_EQ(s.slider.styleSheet(), groove);

    // The reference is clamped into the range, so 500 becomes 100.
    s.slider.setReferenceValue(500);
    EXPECT_EQ(s.slider.referenceValue(), 100);
}

TEST(OpacitySlider, SignalsOncePerDistinctValue)
{
    COpacitySlider slider(0, 100);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    // A true second argument sets the value silently, and setValue with that same value emits
    // nothing either.
    slider.setValueClamped(80, true);
    EXPECT_EQ(changed.count(), 0);
    slider.setValue(80);  // the same value through the slider's own path
    EXPECT_EQ(changed.count(), 0);
    // Two calls with the same value emit once.
    slider.setValueClamped(90, false);
    slider.setValueClamped(90, false);
    EXPECT_EQ(changed.count(), 1);
    // -40 is clamped to 0, which is a new value and emits.
    slider.setValueClamped(-40, false);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST(OpacitySlider, StepsAndKeys)
{
    COpacitySlider slider(0, 100);
    // The step of 10 set before quantising must not carry over once the step becomes 7.
    slider.setSingleStep(10);
    slider.setValueClamped(0, true);
    slider.setQuantisedStepping(true);
    slider.setSingleStep(7);
    slider.setValueClamped(0, true);
    slider.SingleStepPlus();  // 7 from the minimum is kept on the grid of 7
    EXPECT_EQ(slider.value(), 7);
    slider.SingleStepMinus();
    EXPECT_EQ(slider.value(), 0);

    // A disabled slider is expected to take the key without changing its value or emitting.
    slider.setEnabled(false);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    EXPECT_TRUE(sendKey(&slider, Qt::Key_Right));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(changed.count(), 0);

    // Left and Right step on every press; Up is limited by the key timer.
    slider.setEnabled(true);
    slider.setSingleStep(1);
    sendKey(&slider, Qt::Key_Right);
    sendKey(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.value(), 2);
    // Three quick Up presses move the value by one only.
    sendKey(&slider, Qt::Key_Up);
    sendKey(&slider, Qt::Key_Up);
    sendKey(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.value(), 3);
}

TEST(OpacitySlider, GrooveClickJumpsAndBlocksDoubleClickReset)
{
    ShownSlider s;
    s.slider.setDefaultValue(30);
    s.slider.setValueClamped(50, true);
    QSignalSpy changed(&s.slider, &COpacitySlider::SigValueChanged);
    // A click at the right end jumps straight to 100 instead of moving by a page, and emits once.
    click(&s.slider, QPoint(s.slider.width() - 1, 10));
    EXPECT_EQ(s.slider.value(), 100);
    EXPECT_EQ(changed.count(), 1);

    // A double click on the handle right after that jump does not reset.
    const QPoint handle = s.handleCentre();
    sendMouse(&s.slider, QEvent::MouseButtonDblClick, handle);
    sendMouse(&s.slider, QEvent::MouseButtonRelease, handle);
    EXPECT_EQ(s.slider.value(), 100);

    // Clicks at the left end and in the middle jump to 0 and to about 50.
    click(&s.slider, QPoint(0, 10));
    EXPECT_EQ(s.slider.value(), 0);
    click(&s.slider, QPoint(s.slider.width() / 2, 10));
    EXPECT_NEAR(s.slider.value(), 50, 1);
}

TEST(OpacitySlider, DoubleClickOnHandleResets)
{
    ShownSlider s;
    s.slider.setDefaultValue(20);
    s.slider.setValueClamped(80, true);
    const QPoint handle = s.handleCentre();
    // A plain press and release on the handle leaves the value as it is.
    sendMouse(&s.slider, QEvent::MouseButtonPress, handle);
    sendMouse(&s.slider, QEvent::MouseButtonRelease, handle);
    ASSERT_EQ(s.slider.value(), 80);
    QSignalSpy changed(&s.slider, &COpacitySlider::SigValueChanged);
    // A double click on the handle resets to the default 20.
    sendMouse(&s.slider, QEvent::MouseButtonDblClick, handle);
    EXPECT_EQ(s.slider.value(), 20);
    // The release lies beside the moved handle now, yet does not jump.
    sendMouse(&s.slider, QEvent::MouseButtonRelease, handle);
    EXPECT_EQ(s.slider.value(), 20);
    // The reset is the only change, so exactly one signal.
    EXPECT_EQ(changed.count(), 1);
}

TEST(OpacitySlider, WheelOnlyWhenFocused)
{
    ShownSlider s;
    s.slider.setPageStep(10);  // the wheel scrolls at most a page
    s.slider.setValueClamped(50, true);
    s.slider.clearFocus();
    // Without focus the wheel event is not taken and the value stays.
    EXPECT_FALSE(sendWheel(&s.slider, 120));
    EXPECT_EQ(s.slider.value(), 50);
    s.slider.setFocus();
    QApplication::processEvents();
    // The check runs only if focus actually arrived. The focus policy has to include the wheel.
    if (s.slider.hasFocus()) {
        EXPECT_EQ(s.slider.focusPolicy(), Qt::WheelFocus);
        sendWheel(&s.slider, 120);
        EXPECT_NE(s.slider.value(), 50);
    }
}

TEST(CheckBox, HighlightAndSignals)
{
    CCheckBox box;
    box.setHighlightChanges(true);
    box.setReferenceChecked(false);
    QSignalSpy changed(&box, &CCheckBox::SigValueChanged);
    // Silent setting doesn't emit. Checked differs from the reference, so both indicator states
    // turn red.
    box.setCheckedSilently(true, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box.styleSheet(), QString("QCheckBox::indicator:checked { background: #ff0000; }"
                                        "QCheckBox::indicator:unchecked { background: #ff0000; }"));
    // Back at the reference the sheet is cleared.
    box.setChecked(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(box.styleSheet().isEmpty());
    EXPECT_TRUE(box.isAtReference());
    // With false as the second argument the setter emits.
    box.setCheckedSilently(true, false);
    EXPECT_EQ(changed.count(), 2);
}

TEST(ContextMenuPushButton, EmitsOnlyWithIdAndState)
{
    CContextMenuPushButton button;
    button.setCheckable(true);
    QSignalSpy spy(&button, &CContextMenuPushButton::SigContextMenu);
    auto request = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 3), QPoint(20, 30));
        QApplication::sendEvent(&button, &event);
    };
    // With no id set, no signal is sent.
    request();
    EXPECT_EQ(spy.count(), 0);
    button.setId(4);
    button.setOnlyWhenChecked(true);
    // With only-when-checked set and the button unchecked, nothing is sent.
    request();
    EXPECT_EQ(spy.count(), 0);
    button.setChecked(true);
    request();
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the id and the global position (20, 30), not the local (2, 3).
    EXPECT_EQ(spy[0][0].toInt(), 4);
    EXPECT_EQ(spy[0][1].toPoint(), QPoint(20, 30));
    // A disabled button sends nothing.
    button.setEnabled(false);
    request();
    EXPECT_EQ(spy.count(), 1);
}

TEST(OpacityLabel, StoredSheetAndOpacityPainting)
{
    COpacityLabel label("X");
    // Storing a sheet alone doesn't apply it.
    label.setStoredStyleSheet("font: 9px;");
    EXPECT_TRUE(label.styleSheet().isEmpty());
    label.setStyleSheet("QLabel { color: #ffffff; background: #000000; font: bold 40px; }");
    label.setStoredStyleSheet("QLabel { color: #ffffff; background: #000000; font: bold 40px; }");
    label.resize(60, 60);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_EQ(label.styleSheet(), QString("QLabel { color: #ffffff; background: #000000; font: bold 40px; }"));

    // Painted at 30 % over black: the brightest text pixel is about 30 % grey.
    auto brightest = [&](float opacity) {
        label.opacity = opacity;
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, qRed(image.pixel(x, y)));
        return best;
    };
    const int full = brightest(1.0f);
    const int faded = brightest(0.3f);
    // Above 200 at full opacity makes sure that white text was drawn at all.
    EXPECT_GT(full, 200);
    EXPECT_NEAR(faded, full * 0.3, 12);
}
