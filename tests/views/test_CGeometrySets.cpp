/*
 * Tests geometry sets alone, over a fixed 400 x 300 picture at (5, 5) with a hit area 5 pixels
 * wider on each side. Sets live in 32 slots and stay packed: adding fills the next slot, deleting
 * shifts the later sets down, and the selection moves with them. The tests also cover cycling the
 * selection, inverting, loading picker records with rounding and clamping, storing them back bit
 * for bit, the pixel mapping with its clamped moves, when handles show, and mouse-driven resizing
 * and moving on a single set.
 */
#include "views/CGeometrySets.h"
#include "views/HDRPositionPicker.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

// Sets over a picture at (5, 5)-(405, 305): W = 400, H = 300.
struct Sets : CGeometrySets {
    Sets()
    {
        // The ranges must be set before the values, which are then held within them.
        picture().setRanges(5, 405, 5, 305);
        picture().setValues(5, 5, 405, 305);
        hit().setRanges(0, 410, 0, 310);
        hit().setValues(0, 0, 410, 310);
    }

    // Sets 0 .. n - 1 used, each told apart by its half width.
    void addNumbered(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Each set's half width becomes 0.01 * (i + 1), a tag that follows it through shifts
            // and copies.
            AddGeometry(true);
            set(i)->values().halfWidth.setValue(0.01f * float(i + 1));
        }
    }
    float tag(int i) const { return set(i)->values().halfWidth.value; }
};

void mouse(CGeometry* g, QEvent::Type type, const QPoint& p, Qt::MouseButtons buttons)
{
    // Press and release report the left button as the trigger, while a move reports none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
        g->MousePress(&e, false);
    else if (type == QEvent::MouseMove)
        g->MouseMove(&e);
    else
        g->MouseRelease(&e);
}

}  // namespace

TEST(CGeometrySets, AddDuplicateAndDeleteKeepTheSetsContiguous)
{
    Sets s;
    EXPECT_EQ(s.SelectedIndex(), -1);
    s.addNumbered(5);
    EXPECT_EQ(s.UsedCount(), 5);
    // A newly added set becomes the selected one.
    EXPECT_EQ(s.SelectedIndex(), 4);
    s.Select(2);
    // Deleting set 2 shifts sets 3 and 4 down one slot, empties slot 4 and leaves the selection on
    // the new last set, 3.
    s.DeleteSelected();
    EXPECT_EQ(s.UsedCount(), 4);
    EXPECT_FLOAT_EQ(s.tag(2), 0.04f);
    EXPECT_FLOAT_EQ(s.tag(3), 0.05f);
    EXPECT_FALSE(s.set(4)->isUsed());
    EXPECT_EQ(s.SelectedIndex(), 3);

    s.set(1)->values().centerX.setValue(0.1f);
    s.Select(1);
    // The copy goes to the first free slot and keeps the half width, but its centre is set back to
    // 0.5, not the source's 0.1.
    s.DuplicateSelected();
    EXPECT_EQ(s.SelectedIndex(), 4);
    EXPECT_FLOAT_EQ(s.tag(4), 0.02f);
    EXPECT_FLOAT_EQ(s.set(4)->values().centerX.value, 0.5f);

    Sets one;
    one.AddGeometry(false);
    // A negative set starts with half height 0.25.
    EXPECT_EQ(one.set(0)->values().direction, eGEOMETRY_NEGATIVE);
    EXPECT_FLOAT_EQ(one.set(0)->values().halfHeight.value, 0.25f);
    // Deleting the only set leaves nothing selected.
    one.DeleteSelected();
    EXPECT_EQ(one.UsedCount(), 0);
    EXPECT_EQ(one.SelectedIndex(), -1);

    Sets full;
    full.addNumbered(32);
    EXPECT_FALSE(full.HasFreeSlot());
    full.Select(3);
    // With all 32 slots used, adding and duplicating do nothing, and the selection and last set
    // stay as they were.
    full.AddGeometry(true);
    full.DuplicateSelected();
    EXPECT_EQ(full.UsedCount(), 32);
    EXPECT_EQ(full.SelectedIndex(), 3);
    EXPECT_FLOAT_EQ(full.tag(31), 0.32f);
}

TEST(CGeometrySets, SelectNextAndPreviousWrapAndStopAtGaps)
{
    Sets s;
    s.SelectOther(true);  // nothing used: nothing happens
    EXPECT_EQ(s.SelectedIndex(), -1);
    s.addNumbered(3);
    s.DeselectAll();
    // From no selection, going back picks the last used set; going forward from the last wraps to
    // 0, and back from 0 wraps to the last.
    s.SelectOther(false);
    EXPECT_EQ(s.SelectedIndex(), 2);
    s.SelectOther(true);
    EXPECT_EQ(s.SelectedIndex(), 0);
    s.SelectOther(false);
    EXPECT_EQ(s.SelectedIndex(), 2);

    s.set(1)->Reset();  // a gap at 1
    s.Select(0);
    // With slot 1 empty, going forward from 0 stays on 0, and from no selection goes to 0.
    s.SelectOther(true);
    EXPECT_EQ(s.SelectedIndex(), 0);
    s.DeselectAll();
    s.SelectOther(true);
    EXPECT_EQ(s.SelectedIndex(), 0);

    // Only one selection-changed signal is expected from set 2 when the selection wraps onto it.
    QSignalSpy changed(s.set(2), &CGeometry::SigSelectionChanged);
    s.SelectOther(false);  // from 0 to -1: wraps to the last used
    EXPECT_EQ(s.SelectedIndex(), 2);
    EXPECT_EQ(changed.count(), 1);
}

TEST(CGeometrySets, InvertLeavesEmptySetsAndBadIndexesAlone)
{
    Sets s;
    s.AddGeometry(true);
    s.AddGeometry(false);
    s.InvertGeometry(0);
    // Slot 5 is unused and 40 is outside the 32 slots, so both calls do nothing.
    s.InvertGeometry(5);
    s.InvertGeometry(40);
    EXPECT_EQ(s.set(0)->values().direction, eGEOMETRY_NEGATIVE);
    EXPECT_EQ(s.set(5)->values().direction, eGEOMETRY_EMPTY);
    // Set 0 was already negative after the first invert, so inverting everything makes both sets
    // positive.
    s.InvertAll();
    EXPECT_EQ(s.set(0)->values().direction, eGEOMETRY_POSITIVE);
    EXPECT_EQ(s.set(1)->values().direction, eGEOMETRY_POSITIVE);
    EXPECT_EQ(s.UsedCount(), 2);
}

TEST(CGeometrySets, PickerRecordsLoadRoundedAndStoreBitExact)
{
    HDRPositionPicker picker(ePICKER_GEOMETRY, "");
    struct Case {
        float direction;
        int expected;
    };
    // The direction is rounded to the nearest of 0, 1 or 2, with 0.5 going up to 1; values that
    // round outside that range, and NaN, load as 0.
    const Case cases[] = {{1.4f, 1}, {1.6f, 2},  {3.0f, 0}, {NAN, 0},
                          {0.5f, 1}, {-1.0f, 0}, {1e30f, 0}};
    for (int i = 0; i < 7; ++i) {
        // The other fields mix a plain value with NaN, infinity, a negative and 1.5, to test each
        // kind of bad input.
        const float record[8] = {cases[i].direction, 0.3f, NAN, INFINITY, -2.0f, 0.5f, 0.5f, 1.5f};
        picker.setGeometryPoints(record, i);
    }
    Sets s;
    s.LoadFromPicker(&picker);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.set(i)->values().direction, cases[i].expected) << cases[i].direction;
        const SGeometryValues& v = s.set(i)->values();
        EXPECT_FLOAT_EQ(v.halfWidth.value, 0.3f);
        // On load, NaN and infinity become 0, -2 is raised to 0, and 1.5 is capped at 1.
        EXPECT_EQ(v.halfHeight.value, 0.0f);  // not a number
        EXPECT_EQ(v.sharpness.value, 0.0f);   // infinite
        EXPECT_EQ(v.exponent.value, 0.0f);
        EXPECT_EQ(v.centerY.value, 1.0f);
    }

    // 32 valid records, empty ones with values, pass through unchanged.
    HDRPositionPicker source(ePICKER_GEOMETRY, "");
    for (int i = 0; i < 32; ++i) {
        // The directions cycle 0, 1, 2, so the empty records also carry non-zero values.
        float record[8] = {float(i % 3)};
        for (int k = 1; k < 8; ++k)
            record[k] = std::fmod(0.137f * float(i * 8 + k), 1.0f);
        source.setGeometryPoints(record, i);
    }
    Sets all;
    all.LoadFromPicker(&source);
    HDRPositionPicker target(ePICKER_GEOMETRY, "");
    // The target holds a point of its own at index 127, which the store must overwrite so that the
    // blocks match exactly.
    target.setPoint(0.9f, 0.9f, 127);
    all.StoreToPicker(&target);
    SPickerBlock a, b;
    source.copyValues(&a);
    target.copyValues(&b);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    float block[256];
    std::fill(block, block + 256, -1.0f);
    // Set 5 writes exactly its eight floats, indexes 40 to 47; the neighbours at 39 and 48 keep
    // their -1.
    all.set(5)->WriteRecord(block);
    EXPECT_EQ(block[39], -1.0f);
    EXPECT_EQ(std::memcmp(block + 40, a.v + 40, 8 * sizeof(float)), 0);
    EXPECT_EQ(block[48], -1.0f);
}

TEST(CGeometrySets, PixelMappingAndKeyMovesStopAtThePicture)
{
    Sets s;
    s.AddGeometry(true);
    CGeometry* g = s.set(0);
    // The default centre 0.5 and half sizes of 0.25 map to (5 + 200, 5 + 150) and (0.25 * 400,
    // 0.25 * 300).
    EXPECT_EQ(g->CenterPixel(), QPoint(205, 155));
    EXPECT_EQ(g->HalfSizePixel(), QPoint(100, 75));
    EXPECT_EQ(g->FrameRect(), QRect(QPoint(105, 80), QPoint(305, 230)));
    s.MoveSelected(QPoint(-5, 0));
    EXPECT_EQ(g->CenterPixel(), QPoint(200, 155));
    g->SetCenterPixel(QPoint(7, 155));
    // A 10-pixel move from x = 7 stops at the picture's left edge, 5, which is centerX 0.
    s.MoveSelected(QPoint(-10, 0));
    EXPECT_EQ(g->CenterPixel(), QPoint(5, 155));
    EXPECT_EQ(g->values().centerX.value, 0.0f);

    // A set being dragged ignores key moves.
    g->setState(eMOVING);  // while the mouse drags it, keys do nothing
    s.MoveSelected(QPoint(10, 0));
    EXPECT_EQ(g->CenterPixel(), QPoint(5, 155));

    Sets empty;
    // An empty picture maps a new set to a null centre and an invalid frame.
    empty.picture() = SRangedRectI();
    empty.AddGeometry(true);
    EXPECT_EQ(empty.set(0)->CenterPixel(), QPoint());
    EXPECT_FALSE(empty.set(0)->FrameRect().isValid());
}

TEST(CGeometrySets, HandlesNeedRoomAtThePictureEdge)
{
    Sets s;
    s.AddGeometry(true);
    CGeometry* g = s.set(0);
    struct Case {
        int centreX;
        bool leftVisible;
    };
    // The frame reaches past the left edge, so its left side lies on it.
    const Case cases[] = {{5 + 21, false}, {5 + 22, true}};
    for (const Case& c : cases) {
        g->SetCenterPixel(QPoint(c.centreX, 155));
        g->values().halfWidth.setValue(0.2f);
        g->LayoutHandles();
        EXPECT_EQ(g->FrameRect().left(), 5);
        EXPECT_EQ(g->handle(0).visible, c.leftVisible) << c.centreX;  // top left
        EXPECT_EQ(g->handle(4).visible, c.leftVisible) << c.centreX;  // left
        EXPECT_TRUE(g->handle(6).visible);                            // right
    }
    // Away from the edge 10 pixels suffice; the middle handles need 43.
    g->SetCenterPixel(QPoint(205, 155));
    // Half sizes of 10 by 43 pixels: corner handles need 10 each way, and middle handles need 43
    // along their side.
    g->SetHalfSizePixel(QPoint(10, 43));
    g->LayoutHandles();
    EXPECT_TRUE(g->handle(0).visible);   // top left: 10 each way
    EXPECT_TRUE(g->handle(4).visible);   // left: 10 across, 43 along the side
    EXPECT_FALSE(g->handle(5).visible);  // top: only 10 along its side
    g->SetHalfSizePixel(QPoint(10, 42));
    g->LayoutHandles();
    EXPECT_FALSE(g->handle(4).visible);
}

TEST(CGeometrySets, DraggingACornerAcrossTheCentreLeavesElevenPixels)
{
    Sets s;
    s.AddGeometry(true);
    CGeometry* g = s.set(0);
    g->LayoutHandles();
    const SGeometryHandle& corner = g->handle(0);  // top left at (105, 80)
    ASSERT_TRUE(corner.visible);
    mouse(g, QEvent::MouseMove, QPoint(107, 82), Qt::NoButton);
    ASSERT_TRUE(corner.hovered);
    QSignalSpy done(g, &CGeometry::SigUpdateGeometry);
    // Pressing over the hovered corner starts a resize.
    mouse(g, QEvent::MouseButtonPress, QPoint(107, 82), Qt::LeftButton);
    EXPECT_EQ(g->state(), eRESIZING);
    // Dragging the corner far past the centre only shrinks the frame around the fixed centre, down
    // to 11 pixels each way.
    mouse(g, QEvent::MouseMove, QPoint(300, 250), Qt::LeftButton);
    EXPECT_EQ(g->HalfSizePixel(), QPoint(11, 11));
    EXPECT_EQ(g->CenterPixel(), QPoint(205, 155));
    mouse(g, QEvent::MouseButtonRelease, QPoint(300, 250), Qt::NoButton);
    EXPECT_EQ(g->state(), eSELECTED);
    // The release selects the set and sends one geometry update.
    EXPECT_EQ(done.count(), 1);

    // A press outside the frame and handles deselects; near the centre a
    // hovered set is selected and moved at once.
    g->LayoutHandles();
    mouse(g, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton);
    // A press outside the frame and its handles clears the selection.
    mouse(g, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    EXPECT_EQ(g->state(), eIDLE);
    mouse(g, QEvent::MouseMove, QPoint(215, 160), Qt::NoButton);
    EXPECT_EQ(g->state(), eHOVERED);
    // Near the centre, a press on a hovered set starts moving it straight away.
    mouse(g, QEvent::MouseButtonPress, QPoint(215, 160), Qt::LeftButton);
    EXPECT_EQ(g->state(), eMOVING);
    // The mouse goes 100 pixels left, and so does the centre: 205 - 100 = 105.
    mouse(g, QEvent::MouseMove, QPoint(115, 160), Qt::LeftButton);
    EXPECT_EQ(g->CenterPixel(), QPoint(105, 155));
    mouse(g, QEvent::MouseButtonRelease, QPoint(115, 160), Qt::NoButton);
    EXPECT_EQ(done.count(), 2);
}
