/*
 * Exercises the small GUI controls: CBaseLabel geometry helpers and border painting,
 * QLineEditExt's editing-finished signal, CPushButton's highlight style sheet, CComboBox wheel
 * handling and silent index changes, CButtonGroup's exclusive checking, and CSectionFrame's
 * styling. Input reaches the widgets through QTest or the GuiTest helpers, and signals are counted
 * with QSignalSpy. Tests that depend on focus or styling first show the widget and wait until it
 * is exposed.
 */
#include "GUI/Controls.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace GUI;
using namespace GuiTest;

namespace {

// Counts restyling of a widget.
struct StyleChangeCounter : QObject
{
    // Incremented once per StyleChange, so a test can tell whether setting a style sheet really
    // restyled the widget.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        // Returning false lets the event reach the widget unchanged.
        return false;
    }
};

}  // namespace

TEST(BaseLabel, InnerRectsAndRelativePositions)
{
    CBaseLabel label;
    label.resize(100, 50);
    label.setMargin(10.0f);
    // A margin of 10 on 100x50 leaves 80x30 at (10,10). The integer rect ends at (89,39) because
    // QRect's right edge is left + width - 1.
    EXPECT_EQ(label.innerRectF(), QRectF(10, 10, 80, 30));
    EXPECT_EQ(label.innerRect(), QRect(QPoint(10, 10), QPoint(89, 39)));
    // A margin of 25 eats the whole 50 px height, so both rects must collapse to empty ones at the
    // origin rather than go negative.
    label.setMargin(25.0f);
    EXPECT_EQ(label.innerRectF(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(label.innerRect(), QRect(0, 0, -1, -1));
    // A negative margin must be clamped to zero.
    label.setMargin(-3.0f);
    EXPECT_FLOAT_EQ(label.margin(), 0.0f);

    label.resize(100, 100);
    // Points outside the widget are clamped: x 150 of 100 gives 1.0, and y -5 gives 0.0.
    const auto p = label.relativePos(QPoint(150, -5));
    EXPECT_DOUBLE_EQ(p.first, 1.0);
    EXPECT_DOUBLE_EQ(p.second, 0.0);
    const auto q = label.relativePosInt(QPoint(25, 50));
    EXPECT_DOUBLE_EQ(q.first, 0.25);
    EXPECT_DOUBLE_EQ(q.second, 0.5);
    // A zero-sized label must give (0,0) instead of dividing by zero.
    label.resize(0, 0);
    EXPECT_EQ(label.relativePos(QPoint(3, 3)), qMakePair(0.0, 0.0));
    // Without a pixmap the rect is null; with one it is the pixmap's size at the origin.
    EXPECT_EQ(pixmapRectF(&label), QRectF());
    QPixmap pixmap(12, 7);
    label.setPixmap(pixmap);
    EXPECT_EQ(pixmapRectF(&label), QRectF(0, 0, 12, 7));
}

TEST(BaseLabel, BorderInStyleColour)
{
    QWidget widget;
    widget.resize(10, 8);
    QImage image(10, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Painted onto white: both corners must take the same non-white border colour while the centre
    // stays white.
    CBaseLabel::paintBorder(&widget, painter);
    painter.end();
    const QColor border = image.pixelColor(0, 0);
    EXPECT_NE(border, QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 7), border);
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_TRUE(styleBackgroundColor().isValid());
    EXPECT_NE(styleBackgroundColor(), QColor(Qt::black));
}

TEST(LineEditExt, ReportsConfirmedEditsOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEditExt(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    // The window is shown and made active so that focus changes send real focus events.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QSignalSpy finished(edit, &QLineEditExt::SigEditingFinished);

    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);

    // Typing and then leaving the field without Return must not report an edit.
    QTest::keyClicks(edit, "d");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);

    edit->setFocus();
    QApplication::processEvents();
    // Escape alone, after the unconfirmed "d", is expected to raise the count to 2.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    EXPECT_EQ(finished.count(), 2);

    // The Return is sent already ignored; the edit must accept it, so it does not propagate to the
    // parent.
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    ret.ignore();
    QApplication::sendEvent(edit, &ret);
    EXPECT_TRUE(ret.isAccepted());
}

TEST(PushButton, HighlightRestylesOnlyOnChange)
{
    CPushButton button;
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    StyleChangeCounter counter;
    button.installEventFilter(&counter);
    // The first highlight must set a red border.
    button.setHighlighted(true);
    EXPECT_EQ(button.styleSheet(), QString("QPushButton { border: 2px solid #ff0000; }"));
    const int afterFirst = counter.count;
    // Repeating the same highlight must not restyle again.
    button.setHighlighted(true);
    EXPECT_EQ(counter.count, afterFirst);
    // After a colour change, the same call must restyle with the new colour.
    button.setColor(Qt::green);
    button.setHighlighted(true);
    EXPECT_GT(counter.count, afterFirst);
    EXPECT_EQ(button.styleSheet(), QString("QPushButton { border: 2px solid #00ff00; }"));
    button.setHighlighted(false);
    EXPECT_TRUE(button.styleSheet().isEmpty());
}

TEST(ComboBox, WheelAndSilentIndex)
{
    CComboBox box;
    box.addItems({"a", "b", "c"});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Without focus the wheel must be ignored: the event is not accepted, the index stays 0, and a
    // message goes to stdout, which is captured here.
    box.clearFocus();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(sendWheel(&box, -120));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_NE(log.find("GUI::CComboBox::wheelEvent -> Ignored."), std::string::npos);

    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    // With true, currentIndexChanged is suppressed; with false it is emitted once.
    box.setCurrentIndexSilently(2, true);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    box.setCurrentIndexSilently(1, false);
    EXPECT_EQ(changed.count(), 1);
}

TEST(ButtonGroup, OneCheckedAtMost)
{
    CButtonGroup group;
    QPushButton a, b, c;
    group.addButton(&a, 10);
    group.addButton(&b, 20);
    group.addButton(&c, 30);
    QSignalSpy pressed(&group, &CButtonGroup::SigButtonPressed);
    // The signal carries the id given to addButton (20), not the button's position.
    b.click();
    EXPECT_TRUE(b.isChecked());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 20);
    // Checking c must uncheck b, so at most one button is checked.
    c.click();
    EXPECT_FALSE(b.isChecked());
    EXPECT_TRUE(c.isChecked());
    c.click();  // unchecking reports -1
    EXPECT_FALSE(c.isChecked());
    EXPECT_EQ(pressed.last()[0].toInt(), -1);
    // Takes a position: 0 selects a, the first button added.
    group.setCheckedIndex(0);
    EXPECT_TRUE(a.isChecked());
    // clearSelection(true) must not emit, and setCheckedIndex must not emit either, so the count
    // stays at the three clicks; clearSelection(false) emits once.
    group.clearSelection(true);
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(pressed.count(), 3);
    group.clearSelection(false);
    EXPECT_EQ(pressed.count(), 4);
    group.setButtonsEnabled(false);
    EXPECT_FALSE(b.isEnabled());
}

TEST(SectionFrame, BorderStyleOnShow)
{
    CSectionFrame frame;
    EXPECT_EQ(frame.objectName(), QString("Frame"));
    EXPECT_EQ(frame.frameStyle(), 54);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The style sheet is set on show and selects by object name; no STYLE_ text may remain in it.
    EXPECT_TRUE(frame.styleSheet().startsWith("#Frame { border: 1px solid; border-color: #"));
    EXPECT_FALSE(frame.styleSheet().contains("STYLE_"));
}
