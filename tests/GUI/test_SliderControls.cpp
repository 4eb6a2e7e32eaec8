/*
 * Tests CSlider, which maps a fraction between 0 and 1 onto an integer range. Its parts are an
 * inner slider, captions, a name label and, when a unit is given, a spin box. Value changes emit
 * SigValueChanged and SigControlFinished, unless the set is silent or the value is unchanged.
 * During a drag, the tracking setting decides when these signals fire. CSpinBoxExt clamps its
 * values, highlights differences from a reference, and commits typed text only when editing ends.
 * Unfocused spin boxes leave wheel events alone.
 */
#include "GUI/SliderControls.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace GUI;
using namespace GuiTest;

namespace {

// The spies accumulate for the whole test, so each later expectation is a running total.
struct SliderSpies
{
    QSignalSpy changed;
    QSignalSpy finished;
    explicit SliderSpies(CSlider* s)
        : changed(s, &CSlider::SigValueChanged), finished(s, &CSlider::SigControlFinished)
    {
    }
};

// Holding setSliderDown(true) around the moves makes them a user drag. Releasing with
// setSliderDown(false) is the point at which a non-tracking slider reports.
void drag(COpacitySlider* inner, std::initializer_list<int> values)
{
    inner->setSliderDown(true);
    for (int v : values)
        inner->setValue(v);
    inner->setSliderDown(false);
}

}  // namespace

TEST(CSlider, ValueFromFractionAndSignals)
{
    CSlider slider(nullptr, "Name", "L", "R");
    // The default slider starts at the midpoint. 0.333 of its default range of 100 gives 33.
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    SliderSpies spy(&slider);
    // A second argument of false emits both signals. A repeat of the same value emits nothing.
    slider.setValue(0.333f, false);
    EXPECT_EQ(slider.currentValue(), 33);
    EXPECT_EQ(spy.changed.count(), 1);
    EXPECT_EQ(spy.finished.count(), 1);
    slider.setValue(0.333f, false);
    EXPECT_EQ(spy.changed.count(), 1);
    EXPECT_EQ(spy.finished.count(), 1);
    // A second argument of true sets the value silently, but the value is still stored, so the
    // following non-silent set of 0.9 is no change.
    slider.setValue(0.9f, true);
    EXPECT_EQ(slider.currentValue(), 90);
    EXPECT_EQ(spy.changed.count(), 1);
    slider.setValue(0.9f, false);  // recorded by the silent call: nothing new
    EXPECT_EQ(spy.changed.count(), 1);
}

TEST(CSlider, EmptyRangeAndPageSteps)
{
    // With an empty range of 0 to 0, any fraction gives a value of 0.
    CSlider empty(nullptr, "n", "l", "r", "u", 0, 0, 0);
    empty.setValue(0.7f, false);
    EXPECT_FLOAT_EQ(empty.value(), 0.0f);

    struct Case { int range, step; };
    // The step rises at each threshold: 29 keeps 1, 30 gives 2, 59 keeps 2, 60 gives 5. The inner
    // slider's singleStep must equal pageStepForRange.
    for (const Case& c : {Case{29, 1}, Case{30, 2}, Case{59, 2}, Case{60, 5}, Case{149, 5}, Case{150, 10},
                          Case{299, 10}, Case{300, 25}, Case{750, 50}, Case{1500, 100}, Case{3000, 250},
                          Case{7500, 500}, Case{15000, 1000}}) {
        EXPECT_EQ(CSlider::pageStepForRange(c.range), c.step) << c.range;
        CSlider s(nullptr, "n", "l", "r", "u", 0, c.range, 0);
        EXPECT_EQ(s.slider()->singleStep(), c.step);
    }
}

TEST(CSlider, Quantisation)
{
    // With a range of 3 to 103 and a quantisation of 10, the grid starts at the minimum: 3, 13, …,
    // 103. A value 5 away from both neighbours goes up: 8 becomes 13 and 98 becomes 103. A value 4
    // from the lower neighbour goes down: 97 becomes 93.
    CSlider slider(nullptr, "n", "l", "r", "u", 3, 103, 0);
    slider.setQuantisation(10);
    struct Case { int in, out; };
    for (const Case& c : {Case{3, 3}, Case{7, 3}, Case{8, 13}, Case{12, 13}, Case{102, 103}, Case{98, 103}, Case{97, 93}})
        EXPECT_EQ(slider.quantise(c.in), c.out) << c.in;
    // 0.06 of the range 100 above the minimum 3 gives 9; the snapped value also reaches the spin
    // box.
    slider.setValue(0.06f, false);  // 9 snaps to 13
    EXPECT_EQ(slider.currentValue(), 13);
    EXPECT_EQ(slider.spinBox()->value(), 13);
}

TEST(CSlider, DraggingWithAndWithoutTracking)
{
    CSlider slider(nullptr, "n", "l", "r");
    slider.setValue(0.5f, true);
    SliderSpies spy(&slider);
    // Without tracking, a three-step drag emits one change and one finish, both at release.
    drag(slider.slider(), {55, 60, 65});
    EXPECT_EQ(spy.changed.count(), 1);
    EXPECT_EQ(spy.finished.count(), 1);
    EXPECT_EQ(slider.currentValue(), 65);

    slider.setTracking(true);
    // With tracking, each of the two moves emits a change, giving 3 in total, and the release adds
    // one finish, giving 2.
    drag(slider.slider(), {70, 75});
    EXPECT_EQ(spy.changed.count(), 3);
    EXPECT_EQ(spy.finished.count(), 2);

    // A drag that ends on its start value announces nothing at release.
    slider.setTracking(false);
    drag(slider.slider(), {80, 75});
    EXPECT_EQ(spy.changed.count(), 3);
    EXPECT_EQ(spy.finished.count(), 2);
}

TEST(CSlider, SpinBoxEditsAndOpacity)
{
    // The "px" unit adds a spin box. Setting it to 150 of 200 gives a fraction of 0.75, moves the
    // inner slider to match, and emits one of each signal.
    CSlider withSpin(nullptr, "n", "l", "r", "px", 0, 200, 50);
    SliderSpies spy(&withSpin);
    withSpin.spinBox()->setValue(150);
    EXPECT_FLOAT_EQ(withSpin.value(), 0.75f);
    EXPECT_EQ(withSpin.slider()->value(), 150);
    EXPECT_EQ(spy.changed.count(), 1);
    EXPECT_EQ(spy.finished.count(), 1);

    // With a spin box present, setOpacity leaves the slider and name label at 1. Without a spin
    // box, the slider and captions take the value.
    withSpin.setOpacity(0.2f);
    EXPECT_FLOAT_EQ(withSpin.slider()->opacity, 1.0f);
    EXPECT_FLOAT_EQ(withSpin.nameLabel()->opacity, 1.0f);
    CSlider plain(nullptr, "n", "l", "r");
    plain.setOpacity(0.2f);
    EXPECT_FLOAT_EQ(plain.slider()->opacity, 0.2f);
    EXPECT_FLOAT_EQ(plain.leftCaption()->opacity, 0.2f);

    // setEnabledParts disables the slider and the spin box, but the name label stays enabled.
    withSpin.setEnabledParts(false);
    EXPECT_FALSE(withSpin.slider()->isEnabled());
    EXPECT_FALSE(withSpin.spinBox()->isEnabled());
    EXPECT_TRUE(withSpin.nameLabel()->isEnabled());
}

TEST(CSlider, DefaultAndReferenceGoToInnerSlider)
{
    CSlider slider(nullptr, "n", "l", "r", "u", 0, 200, 0);
    // The default of 0.25 of 200 gives 50 on the inner slider. The reference of 1.5 is clamped to
    // the maximum, 200.
    slider.setDefaultValue(0.25f);
    EXPECT_EQ(slider.slider()->defaultValue(), 50);
    slider.setReferenceValue(1.5f);
    EXPECT_EQ(slider.slider()->referenceValue(), 200);
    slider.setHighlightChanges(true);
    slider.setValue(1.0f, true);
    EXPECT_TRUE(slider.isAtReference());
}

TEST(CSlider, ReturnMovesFocusFromSpinBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new CSlider(&window, "n", "l", "r", "u", 0, 100, 0);
    layout->addWidget(slider);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window must be active for the spin box to take focus. Return sent to the CSlider itself
    // is accepted and moves focus to the inner slider.
    QApplication::setActiveWindow(&window);
    slider->spinBox()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(slider->spinBox()->hasFocus());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(slider, &ret));
    EXPECT_TRUE(ret.isAccepted());
    EXPECT_TRUE(slider->slider()->hasFocus());
}

TEST(SpinBoxExt, ValuesDefaultsAndHighlight)
{
    // The value starts at the midpoint of 0 to 100. Out-of-range references and defaults are
    // clamped to 100 and 0.
    CSpinBoxExt spin(nullptr, 0, 100);
    EXPECT_EQ(spin.value(), 50);
    spin.setReferenceValue(500);
    EXPECT_EQ(spin.referenceValue(), 100);
    spin.setDefaultValue(-4);
    EXPECT_EQ(spin.defaultValue(), 0);

    QSignalSpy changed(&spin, &CSpinBoxExt::SigValueChanged);
    // 300 is clamped to 100 and emits once. resetToDefault(true) is silent, so the count stays at
    // 1.
    spin.setValueClamped(300, false);
    EXPECT_EQ(spin.value(), 100);
    EXPECT_EQ(changed.count(), 1);
    spin.resetToDefault(true);
    EXPECT_TRUE(spin.isAtDefault());
    EXPECT_EQ(changed.count(), 1);

    // With highlighting on, a value that differs from the reference appends a red text rule to the
    // style sheet. Returning to the reference removes it again.
    spin.setHighlightChanges(true);
    spin.setReferenceValue(10);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    spin.setValueClamped(20, true);
    EXPECT_TRUE(spin.styleSheet().endsWith("QSpinBox { color: #ff0000; }"));
    spin.setValueClamped(10, true);
    EXPECT_FALSE(spin.styleSheet().contains("color"));
    EXPECT_TRUE(spin.isAtReference());
}

TEST(SpinBoxExt, TypingTakesEffectWhenEditingEnds)
{
    CSpinBoxExt spin(nullptr, 0, 100);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QApplication::setActiveWindow(&spin);
    spin.setFocus();
    QSignalSpy changed(&spin, &CSpinBoxExt::SigValueChanged);
    spin.selectAll();
    // Typed text leaves value() at 50 until Return ends the edit, which then commits 42 with one
    // signal.
    QTest::keyClicks(&spin, "42");
    EXPECT_EQ(spin.value(), 50);
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(spin.value(), 42);
    EXPECT_EQ(changed.count(), 1);

    // An entry that is no valid value is corrected to the previous value.
    spin.selectAll();
    QTest::keyClick(&spin, Qt::Key_Backspace);
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(spin.value(), 42);
    EXPECT_EQ(spin.text(), QString("42"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(SpinBoxes, WheelScrollsTheDockWhenUnfocused)
{
    // Both spin boxes sit in a scroll area and have no focus. The test expects sendWheel to return
    // false for each and the values to stay unchanged. The plain CSpinBox has StrongFocus, which
    // does not include the wheel.
    QScrollArea area;
    auto* content = new QWidget;
    content->setFixedSize(200, 2000);
    auto* spin = new CSpinBoxExt(content, 0, 100);
    spin->move(10, 10);
    auto* plain = new CSpinBox(content);
    plain->setRange(0, 100);
    plain->move(10, 60);
    area.setWidget(content);
    area.resize(220, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    spin->clearFocus();
    plain->clearFocus();
    EXPECT_FALSE(sendWheel(spin, -120));
    EXPECT_EQ(spin->value(), 50);
    EXPECT_FALSE(sendWheel(plain, -120));
    EXPECT_EQ(plain->value(), 0);
    EXPECT_EQ(plain->focusPolicy(), Qt::StrongFocus);
}
