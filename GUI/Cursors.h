// The program's own mouse cursors for the image tools. Each reads as the
// standard arrow until createApplicationCursors fills them from the
// resources.
#pragma once

#include <QCursor>

#include <optional>

// One application-wide cursor. A QCursor cannot be built before the
// application object exists, so the arrow is made on first use; the holder
// converts to the QCursor it carries wherever one is expected.
class CApplicationCursor
{
public:
    const QCursor& cursor() const;
    operator const QCursor&() const { return cursor(); }
    void set(const QCursor& cursor) { m_Cursor = cursor; }

private:
    mutable std::optional<QCursor> m_Cursor;
};

extern CApplicationCursor cursorArrow;
extern CApplicationCursor cursorPipette;
extern CApplicationCursor cursorClosedHand;
extern CApplicationCursor cursorOpenHand;
extern CApplicationCursor cursorCross;
extern CApplicationCursor cursorPaint;
extern CApplicationCursor cursorPaintStamp;
extern CApplicationCursor cursorSmooth;
extern CApplicationCursor cursorSmoothStamp;
extern CApplicationCursor cursorDeGhost;
extern CApplicationCursor cursorClear;
extern CApplicationCursor cursorClearStamp;
extern CApplicationCursor cursorDragDirection;
extern CApplicationCursor cursorFill;

// Loads the cursor pictures and sets their hot spots; GUI thread, once.
void createApplicationCursors();
