/*
 * Tests HDRExposureLabel. A left press highlights the label and emits clicked; sticky mode keeps
 * the highlight on the next press; with clicks ignored no signal is sent. updateHighlightStyle
 * changes only the style sheet, not the state. With highlighting disabled, setHighlighted(false)
 * does nothing. highlightStyle(true) gives a 4 px border.
 */
#include "GUI/HDRExposureLabel.h"

#include "GUI/GuiTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(HDRExposureLabel, StickyAndIgnoredClicks)
{
    HDRExposureLabel label;
    QSignalSpy clicks(&label, &HDRExposureLabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_TRUE(label.isHighlighted());
    label.m_bSticky = true;
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_TRUE(label.isHighlighted());
    label.m_bIgnoreClicks = true;
    QTest::mousePress(&label, Qt::LeftButton);
    // Two signals: the third press, made while clicks are ignored, sends none.
    EXPECT_EQ(clicks.count(), 2);

    label.updateHighlightStyle(false);
    EXPECT_TRUE(label.isHighlighted());  // style only
    EXPECT_TRUE(label.styleSheet().contains("border-width: 1px"));
    label.m_bHighlightEnabled = false;
    label.setHighlighted(false);
    EXPECT_TRUE(label.isHighlighted());
    EXPECT_TRUE(label.highlightStyle(true).contains("border-width: 4px"));
}
