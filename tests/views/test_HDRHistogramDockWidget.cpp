/*
 * Checks the histogram dock: its channel and cumulative check boxes, the updateHistogram and
 * showHistogram signals, its sizing and closing.
 */
#include "views/ClickLabel.h"
#include "views/HDRHistogramDockWidget.h"

#include "GUI/GuiTestEnvironment.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(HDRHistogramDockWidget, ASignalPerToggleNoneWhenBuilt)
{
    HDRHistogramDockWidget dock("HDR-Histogramm");
    QSignalSpy updates(&dock, &HDRHistogramDockWidget::updateHistogram);
    EXPECT_TRUE(dock.luminanceBox()->isChecked());
    EXPECT_TRUE(dock.blueBox()->isChecked());
    EXPECT_FALSE(dock.cumulativeBox()->isChecked());
    // Building the dock emits nothing even though its boxes start in set states; each of the five
    // toggles below then emits once, checked or not.
    EXPECT_EQ(updates.count(), 0);
    for (QCheckBox* box : {dock.luminanceBox(), dock.redBox(), dock.greenBox(), dock.blueBox(),
                           dock.cumulativeBox()})
        box->toggle();
    EXPECT_EQ(updates.count(), 5);
    // The dock is as large as its contents: nothing to scroll.
    const int frame = 2 * dock.scrollArea()->frameWidth();
    // The scroll area adds only its frame on each side to the content size.
    EXPECT_EQ(dock.scrollArea()->size(), dock.contentWidget()->size() + QSize(frame, frame));
    EXPECT_EQ(dock.histogramLabel()->size(), QSize(270, 160));
}

TEST(HDRHistogramDockWidget, AnyPressOnThePictureAsksForTheLargeHistogram)
{
    HDRHistogramDockWidget dock("HDR-Histogramm");
    QSignalSpy shows(&dock, &HDRHistogramDockWidget::showHistogram);
    QSignalSpy closes(&dock, &HDRHistogramDockWidget::closeClicked);
    QPixmap picture(270, 160);
    picture.fill(Qt::darkGray);
    dock.setHistogramPixmap(picture);
    EXPECT_EQ(dock.histogramLabel()->pixmap().size(), QSize(270, 160));
    QTest::mousePress(dock.histogramLabel(), Qt::LeftButton);
    // The right button asks for the large histogram just as the left one does.
    QTest::mousePress(dock.histogramLabel(), Qt::RightButton);
    EXPECT_EQ(shows.count(), 2);
    dock.show();
    // Closing emits closeClicked once and hides the dock.
    dock.close();
    EXPECT_EQ(closes.count(), 1);
    EXPECT_FALSE(dock.isVisible());
}
