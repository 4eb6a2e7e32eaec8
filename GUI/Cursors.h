// The program's own mouse cursors for the image tools. Each holds the
// standard arrow until createApplicationCursors fills them from the
// resources.
#pragma once

#include <QCursor>

extern QCursor cursorArrow;
extern QCursor cursorPipette;
extern QCursor cursorClosedHand;
extern QCursor cursorOpenHand;
extern QCursor cursorCross;
extern QCursor cursorPaint;
extern QCursor cursorPaintStamp;
extern QCursor cursorSmooth;
extern QCursor cursorSmoothStamp;
extern QCursor cursorDeGhost;
extern QCursor cursorClear;
extern QCursor cursorClearStamp;
extern QCursor cursorDragDirection;
extern QCursor cursorFill;

// Loads the cursor pictures and sets their hot spots; GUI thread, once.
void createApplicationCursors();
