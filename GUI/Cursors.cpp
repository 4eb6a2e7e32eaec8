/*
 * Global application cursors for the image tools. Each starts empty and shows the standard arrow
 * until createApplicationCursors loads its picture from the resources and sets its hot spot.
 */
#include "Cursors.h"

#include "Resources.h"

#include <QPixmap>

CApplicationCursor cursorArrow;
CApplicationCursor cursorPipette;
CApplicationCursor cursorClosedHand;
CApplicationCursor cursorOpenHand;
CApplicationCursor cursorCross;
CApplicationCursor cursorPaint;
CApplicationCursor cursorPaintStamp;
CApplicationCursor cursorSmooth;
CApplicationCursor cursorSmoothStamp;
CApplicationCursor cursorDeGhost;
CApplicationCursor cursorClear;
CApplicationCursor cursorClearStamp;
CApplicationCursor cursorDragDirection;
CApplicationCursor cursorFill;

const QCursor& CApplicationCursor::cursor() const
{
    // Built on first use, since a QCursor needs the application object, which globals are
    // constructed before.
    if (!m_Cursor)
        m_Cursor.emplace(Qt::ArrowCursor);
    return *m_Cursor;
}

namespace {

struct SCursorEntry
{
    CApplicationCursor* cursor;
    const char* path;
    int hotX;
    int hotY;
};

}  // namespace

void createApplicationCursors()
{
    // The resources must be registered before the ":/" paths below can be loaded.
    initGuiResources();
    const SCursorEntry entries[] = {
        {&cursorArrow, ":/cursor/Cursor_Arrow.png", 0, 0},
        {&cursorPipette, ":/cursor/Cursor_Pipette.png", 0, 31},
        {&cursorClosedHand, ":/cursor/Cursor_ClosedHand.png", 8, 8},
        {&cursorOpenHand, ":/cursor/Cursor_OpenHand.png", 8, 8},
        {&cursorCross, ":/cursor/Cursor_Cross.png", -1, -1},
        {&cursorPaint, ":/cursor/Cursor_Paint.png", 0, 0},
        {&cursorPaintStamp, ":/cursor/Cursor_PaintStamp.png", 0, 0},
        {&cursorSmooth, ":/cursor/Cursor_Smooth.png", 0, 0},
        {&cursorSmoothStamp, ":/cursor/Cursor_SmoothStamp.png", 0, 0},
        {&cursorDeGhost, ":/cursor/Cursor_DeGhost.png", 0, 0},
        {&cursorClear, ":/cursor/Cursor_Clear.png", 0, 0},
        {&cursorClearStamp, ":/cursor/Cursor_ClearStamp.png", 0, 0},
        {&cursorDragDirection, ":/cursor/Cursor_DragDirection.png", 8, 8},
        {&cursorFill, ":/cursor/Cursor_Fill.png", 10, 21},
    };
    // Each listed cursor is replaced, so calling again reloads them all.
    for (const SCursorEntry& entry : entries)
        entry.cursor->set(QCursor(QPixmap(QString::fromLatin1(entry.path)), entry.hotX, entry.hotY));
}
