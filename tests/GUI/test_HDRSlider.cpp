/*
 * Tests HDRSlider, which couples an inner QSlider, a spin box and labels. Covered are the
 * automatic single step, normalised and rounded setters, quantisation, silent setting,
 * double-press reset to default, drag tracking, groove clicks, the key rate limit, focus-only
 * wheel, constructor forms, styling, and radius scaling driven by the MP_ kernel multiplier.
 * Signals are counted through Spies. ManualClock makes time-dependent behaviour deterministic by
 * advancing time only when a test asks.
 */
#include "GUI/HDRSlider.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include "engine/MP_State.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <gtest/gtest.h>

using namespace GuiTest;

namespace {

// The slider has no parent, so callers own it and wrap it in unique_ptr.
HDRSlider* makeSlider(int min, int max, int step = 5, int quant = 1, bool tracking = false)
{
    return new HDRSlider(nullptr, "Radius", "L", "R", "px", min, max, step, quant, tracking, " ", false);
}

struct Spies
{
    // Counts valueUpdated, controlUpdated and controlFinished separately.
    QSignalSpy value, update, finish;
    explicit Spies(HDRSlider* s)
        : value(s, &HDRSlider::valueUpdated), update(s, &HDRSlider::controlUpdated),
          finish(s, &HDRSlider::controlFinished)
    {
    }
};

}  // namespace

TEST(HDRSlider, AutomaticSingleStep)
{
    struct Case { int min, max, step; };
    // Expected steps per range, e.g. 0..100 gives 5, 0..10 gives 1, 0..300 gives 10; the inner
    // slider must get the same step.
    for (const Case& c : {Case{0, 100, 5}, Case{0, 1000, 50}, Case{0, 10, 1}, Case{0, 40, 2},
                          Case{-1000, 1000, 100}, Case{0, 300, 10}, Case{0, 20000, 1000}}) {
        std::unique_ptr<HDRSlider> s(makeSlider(c.min, c.max));
        EXPECT_EQ(s->singleStep(), c.step) << c.min << ".." << c.max;
        EXPECT_EQ(s->innerSlider()->singleStep(), c.step);
    }
    // An explicit step of 3 is kept as given, and the page step is 0.
    std::unique_ptr<HDRSlider> fixed(makeSlider(0, 100, 3));
    EXPECT_EQ(fixed->singleStep(), 3);
    EXPECT_EQ(fixed->pageStep(), 0);
}

TEST(HDRSlider, NormalisedSetters)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    struct Case { float t; int plain, rounded; };
    // Plain setters truncate and rounded ones round: 0.375 x 100 = 37.5 gives 37 or 38, 0.125
    // gives 12 or 13. Out-of-range inputs clamp, 1.7 to 100 and -0.3 to 0. Spin box and inner
    // slider must follow.
    for (const Case& c : {Case{1.0f, 100, 100}, Case{0.5f, 50, 50}, Case{1.7f, 100, 100}, Case{-0.3f, 0, 0},
                          Case{0.375f, 37, 38}, Case{0.125f, 12, 13}}) {
        s->setValueNormalized(c.t);
        EXPECT_EQ(s->value(), c.plain) << c.t;
        EXPECT_EQ(s->spinBox()->value(), c.plain);
        EXPECT_EQ(s->innerSlider()->value(), c.plain);
        s->setValueNormalizedRounded(c.t);
        EXPECT_EQ(s->value(), c.rounded) << c.t;
    }
    s->setValueNormalized(0.25f);
    EXPECT_FLOAT_EQ(s->valueNormalized(), 0.25f);
    s->setDefaultValueNormalized(0.375f);
    EXPECT_EQ(s->defaultValue(), 37);
    s->setDefaultValueNormalizedRounded(0.375f);
    EXPECT_EQ(s->defaultValue(), 38);
    // A default beyond the maximum is clamped: 400 gives 100, normalised 1.0.
    s->setDefaultValue(400);
    EXPECT_EQ(s->defaultValue(), 100);
    EXPECT_FLOAT_EQ(s->defaultValueNormalized(), 1.0f);

    // With min equal to max the normalised value is 0 instead of a division by zero.
    std::unique_ptr<HDRSlider> flat(makeSlider(5, 5));
    EXPECT_FLOAT_EQ(flat->valueNormalizedClamped(), 0.0f);
}

TEST(HDRSlider, QuantisedSpinBoxEntries)
{
    // Quantum 90 on 0..360 snaps entries to the nearest multiple: 44 to 0, 45 to 90, 300 to 270,
    // 359 to 360. All three parts show the snapped value, and each entry emits value and finish
    // once.
    std::unique_ptr<HDRSlider> s(makeSlider(0, 360, 1, 90));
    Spies spy(s.get());
    struct Case { int entry, value; };
    for (const Case& c : {Case{44, 0}, Case{45, 90}, Case{300, 270}, Case{359, 360}}) {
        s->spinBox()->setValue(c.entry);
        EXPECT_EQ(s->value(), c.value) << c.entry;
        EXPECT_EQ(s->innerSlider()->value(), c.value);
        EXPECT_EQ(s->spinBox()->value(), c.value);
    }
    EXPECT_EQ(spy.finish.count(), 4);
    EXPECT_EQ(spy.value.count(), 4);
}

TEST(HDRSlider, SilentSetterAndReset)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    Spies spy(s.get());
    // Set silently; feeding the same 30 back through the inner slider and the spin box must emit
    // nothing.
    s->setValueNormalizedSilently(0.3f);
    s->innerSlider()->setValue(30);  // no change
    s->spinBox()->setValue(30);
    EXPECT_EQ(spy.value.count(), 0);

    // A value set without recording is announced by the next interaction.
    s->setValueNormalized(0.7f);
    QSignalSpy released(s->innerSlider(), &QSlider::sliderReleased);
    // The handle's press and release emit value and finish once.
    s->innerSlider()->setSliderDown(true);
    s->innerSlider()->setSliderDown(false);
    EXPECT_EQ(spy.value.count(), 1);
    EXPECT_EQ(spy.finish.count(), 1);

    // The reset to the default of 50 is likewise announced only on the next interaction.
    s->resetToDefault();
    EXPECT_EQ(s->value(), 50);
    s->innerSlider()->setSliderDown(true);
    s->innerSlider()->setSliderDown(false);
    EXPECT_EQ(spy.value.count(), 2);
}

TEST(HDRSlider, DoublePressRestoresDefault)
{
    ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueNormalizedSilently(0.5f);
    Spies spy(s.get());
    QSlider* inner = s->innerSlider();
    // An unchanged value gives a finish but no valueUpdated.
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    EXPECT_EQ(spy.value.count(), 0);
    EXPECT_EQ(spy.finish.count(), 1);
    // A second press 150 ms later resets to the default 50 and announces it.
    ManualClock::advance(150);
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(spy.value.count(), 1);  // announced though the value is unchanged
    EXPECT_EQ(spy.finish.count(), 2);

    // Presses 201 ms apart do not reset.
    s->setValueNormalizedSilently(0.8f);
    ManualClock::advance(201);
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    ManualClock::advance(201);
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    EXPECT_EQ(s->value(), 80);

    // With double-click reset off, even presses 10 ms apart leave 80.
    s->setDoubleClickReset(false);
    ManualClock::advance(10);
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    ManualClock::advance(10);
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    EXPECT_EQ(s->value(), 80);
}

TEST(HDRSlider, DraggingWithAndWithoutTracking)
{
    ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueNormalizedSilently(0.5f);
    Spies spy(s.get());
    QSlider* inner = s->innerSlider();
    // Without tracking, dragging moves only the handle and the spin box; the release commits 70
    // with one value and one finish signal, and no update signal.
    inner->setSliderDown(true);
    inner->setValue(60);
    inner->setValue(70);
    EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(s->spinBox()->value(), 70);  // the spin box follows the handle
    EXPECT_EQ(spy.value.count(), 0);
    inner->setSliderDown(false);
    EXPECT_EQ(s->value(), 70);
    EXPECT_EQ(spy.value.count(), 1);
    EXPECT_EQ(spy.finish.count(), 1);
    EXPECT_EQ(spy.update.count(), 0);

    // A 1 s gap keeps the next press from counting as a double press.
    ManualClock::advance(1000);
    s->setControlTracking(true);
    // With tracking on, each drag step commits and emits value and update, making 3 value signals
    // in total. The release adds only a finish.
    inner->setSliderDown(true);
    inner->setValue(75);
    inner->setValue(80);
    EXPECT_EQ(s->value(), 80);
    EXPECT_EQ(spy.value.count(), 3);
    EXPECT_EQ(spy.update.count(), 2);
    inner->setSliderDown(false);
    EXPECT_EQ(spy.finish.count(), 2);
    EXPECT_EQ(spy.value.count(), 3);
}

TEST(HDRSlider, TrackingSnapsToQuantisation)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100, 1, 10, true));
    QSlider* inner = s->innerSlider();
    inner->setSliderDown(true);
    // With tracking and quantum 10, the handle itself snaps: 44 becomes 40.
    inner->setValue(44);
    EXPECT_EQ(inner->value(), 40);
    EXPECT_EQ(s->value(), 40);
    inner->setSliderDown(false);
}

TEST(HDRSlider, GrooveClickSelectsBins)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    // The inner slider is 204 px wide. Releases at x 0, 102 and 203 give 0, 50 and 100; x 1 and 3
    // give 0, and x 4 gives 1.
    s->resize(204, 40);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    QSlider* inner = s->innerSlider();
    ASSERT_EQ(inner->width(), 204);
    Spies spy(s.get());
    struct Case { int x, value; };
    for (const Case& c : {Case{0, 0}, Case{102, 50}, Case{203, 100}, Case{1, 0}, Case{3, 0}, Case{4, 1}}) {
        sendMouse(inner, QEvent::MouseButtonRelease, QPoint(c.x, 5));
        EXPECT_EQ(s->value(), c.value) << c.x;
    }
    EXPECT_EQ(spy.finish.count(), 4);  // one per change of value
}

TEST(HDRSlider, KeyRateLimit)
{
    ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100, 1));
    s->setValueNormalizedSilently(0.5f);
    QSlider* inner = s->innerSlider();
    // A key within 100 ms of the last accepted one is dropped: 50 goes to 51, the second key and
    // the one at 99 ms are dropped, and the key at 100 ms gives 52.
    sendKey(inner, Qt::Key_Right);
    sendKey(inner, Qt::Key_Right);
    ManualClock::advance(99);
    sendKey(inner, Qt::Key_Right);
    EXPECT_EQ(s->value(), 51);
    ManualClock::advance(1);
    sendKey(inner, Qt::Key_Right);
    EXPECT_EQ(s->value(), 52);
}

TEST(HDRSlider, WheelOnlyWhenFocused)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueNormalizedSilently(0.5f);
    // Without focus, neither the inner slider nor the outer widget may accept the wheel, and the
    // value stays 50.
    EXPECT_FALSE(sendWheel(s->innerSlider(), 120));
    EXPECT_FALSE(sendWheel(s.get(), 120));
    EXPECT_EQ(s->value(), 50);
}

TEST(HDRSlider, FormsAndAppearance)
{
    // The percent form gives range 0..100, unit "%" and default 50.
    HDRSlider percent(nullptr, "Stärke", "a", "b", true);
    EXPECT_EQ(percent.minimum(), 0);
    EXPECT_EQ(percent.maximum(), 100);
    EXPECT_EQ(percent.unitText(), QString("%"));
    EXPECT_EQ(percent.defaultValue(), 50);

    // The captions-only form uses UNDEFINED and XXX as name and unit, and hides the spin box and
    // the name label once shown.
    HDRSlider captions(nullptr, "a", "b");
    EXPECT_EQ(captions.name(), QString("UNDEFINED"));
    EXPECT_EQ(captions.unitText(), QString("XXX"));
    captions.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&captions));
    EXPECT_FALSE(captions.spinBox()->isVisible());
    EXPECT_FALSE(captions.nameLabel()->isVisible());

    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setGrooveGradient("stop:0 #000, stop:1 #fff");
    EXPECT_TRUE(s->innerSlider()->styleSheet().contains("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000"));
    // A blank gradient keeps the previous one.
    s->setGrooveGradient(" ");
    EXPECT_TRUE(s->innerSlider()->styleSheet().contains("stop:0 #000"));
    s->setName("Neu");
    EXPECT_EQ(s->nameLabel()->text(), QString("Neu"));

    // A silent disable greys the spin box text through an rgba colour; enabling removes the
    // colour.
    s->setEnabledSilently(false);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_TRUE(s->spinBox()->styleSheet().contains("QSpinBox { color : rgba("));
    s->setEnabledSilently(true);
    EXPECT_FALSE(s->spinBox()->styleSheet().contains("color"));
}

TEST(HDRSlider, RadiusSliderFollowsKernelMultiplier)
{
    // The multiplier is process-wide and is restored at the end.
    const float saved = MP_GetUnitKernelMultiplier();
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setRadius(true);
    s->setDefaultValue(40);
    s->setValueNormalized(0.6f);
    s->resize(200, 40);
    MP_SetUnitKernelMultiplier(0.5f);
    // grab paints the slider, which is when the multiplier is applied; at 0.5 the maximum stays
    // 100.
    s->grab();
    EXPECT_EQ(s->maximum(), 100);

    MP_SetUnitKernelMultiplier(0.25f);
    testing::internal::CaptureStdout();
    // At 0.25 the maximum halves to 50 in all parts, is logged, and the default (40 to 20) and
    // value (60 to 30) are scaled with it.
    s->grab();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("SliderMax from 100 to 50"), std::string::npos);
    EXPECT_EQ(s->maximum(), 50);
    EXPECT_EQ(s->innerSlider()->maximum(), 50);
    EXPECT_EQ(s->spinBox()->maximum(), 50);
    EXPECT_EQ(s->defaultValue(), 20);
    EXPECT_EQ(s->value(), 30);
    // The radius it shows goes to the engine: min + normalised value x (max - min).
    EXPECT_FLOAT_EQ(MP_GetSliderPixelValue(), 0.0f + s->valueNormalized() * 50.0f);
    EXPECT_FLOAT_EQ(MP_GetSliderPixelValue(), 30.0f);
    MP_SetUnitKernelMultiplier(saved);
}
