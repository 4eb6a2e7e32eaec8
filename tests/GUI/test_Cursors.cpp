/*
 * Checks the global application cursors: before createApplicationCursors each acts as a plain
 * arrow with no pixmap, even when assigned to a widget. Afterwards each is a 32x32 bitmap cursor
 * with the hot spot listed. Because the cursors are process-wide globals, this test expects
 * createApplicationCursors not to have run earlier in the process.
 */
#include "GUI/Cursors.h"

#include "GuiTestEnvironment.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(Cursors, ArrowsUntilCreatedThenPictures)
{
    EXPECT_EQ(cursorPipette.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(cursorFill.cursor().pixmap().isNull());
    QWidget widget;
    widget.setCursor(cursorPipette);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    createApplicationCursors();
    struct Case
    {
        const CApplicationCursor* cursor;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {&cursorArrow, {0, 0}},        {&cursorPipette, {0, 31}},     {&cursorClosedHand, {8, 8}},
        {&cursorOpenHand, {8, 8}},     {&cursorCross, {16, 16}},      {&cursorPaint, {0, 0}},
        {&cursorPaintStamp, {0, 0}},   {&cursorSmooth, {0, 0}},       {&cursorSmoothStamp, {0, 0}},
        {&cursorDeGhost, {0, 0}},      {&cursorClear, {0, 0}},        {&cursorClearStamp, {0, 0}},
        {&cursorDragDirection, {8, 8}}, {&cursorFill, {10, 21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cursor->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.cursor->cursor().pixmap().size(), QSize(32, 32));
        EXPECT_EQ(c.cursor->cursor().hotSpot(), c.hotSpot);
    }
    // QWidget keeps its own QCursor copy, so the widget must be assigned the cursor again to pick
    // up the bitmap.
    widget.setCursor(cursorPipette);
    EXPECT_EQ(widget.cursor().hotSpot(), QPoint(0, 31));
}
