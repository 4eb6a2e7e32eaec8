#include "views/tools/StencilTable.h"
#include "views/tools/StencilGeometry.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A 64 x 64 view of the image at ten view pixels per image pixel.
class FakeStencilHost : public IStencilTableHost
{
public:
    SStencilData newStencilData() const override
    {
        SStencilData data;
        data.m_fSize = newSize;
        return data;
    }
    const uint16_t* sourceImage() const override { return image.empty() ? nullptr : image.data(); }
    int imageWidth() const override { return 64; }
    int imageHeight() const override { return 64; }
    QPointF toView(const QPointF& p) const override { return p * 640.0; }
    double sizeToPixels(float size) const override { return size * 640.0; }
    void stencilsChanged() override { ++changes; }

    std::vector<uint16_t> image;
    float newSize = kStencilDefaultSize;
    int changes = 0;
};

class StencilTableTest : public ::testing::Test
{
protected:
    // Seeded noise with the patch about (16, 16) copied to (44, 40): the
    // only place whose surroundings match the target's.
    void makeImage()
    {
        m_Host.image.assign(64 * 64 * 3, 0);
        std::mt19937 rng(7);
        for (uint16_t& v : m_Host.image)
            v = uint16_t(rng() % 60000);
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                for (int c = 0; c < 3; ++c)
                    m_Host.image[((40 + dy) * 64 + 44 + dx) * 3 + c] = m_Host.image[((16 + dy) * 64 + 16 + dx) * 3 + c];
    }
    int add(double x, double y, float size = kStencilDefaultSize)
    {
        m_Host.newSize = size;
        return m_Table.addStencil(QPointF(x, y));
    }

    FakeStencilHost m_Host;
    CStencilTable m_Table{&m_Host};
};

TEST(StencilValues, SizeMappingAndMoveSteps)
{
    EXPECT_FLOAT_EQ(stencilSizeFromPosition(-1.0f), 0.009f);
    EXPECT_FLOAT_EQ(stencilSizeFromPosition(0.5f), 0.0295f);
    EXPECT_FLOAT_EQ(stencilSizeFromPosition(2.0f), 0.05f);
    EXPECT_FLOAT_EQ(stencilSizeToPosition(0.001f), 0.0f);
    EXPECT_NEAR(stencilSizeToPosition(0.025f), 0.3902f, 1e-4);
    EXPECT_FLOAT_EQ(stencilSizeToPosition(0.5f), 1.0f);
    const QPoint steps[12] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},  {-5, 0},  {5, 0},
                              {0, -5}, {0, 5}, {-10, 0}, {10, 0}, {0, -10}, {0, 10}};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(stencilMoveStep(i), steps[i]) << i;
    EXPECT_EQ(stencilMoveStep(12), QPoint(0, 0));
    EXPECT_EQ(stencilMoveStep(-1), QPoint(0, 0));
}

TEST_F(StencilTableTest, TheTableHoldsTwoHundredUnits)
{
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i)
        add(0.1 + i * 0.004, 0.5);
    EXPECT_EQ(m_Table.activeCount(), 200);
    EXPECT_EQ(add(0.9, 0.9), 200);
    EXPECT_EQ(m_Table.activeCount(), 200);
    EXPECT_EQ(m_Table.stencilData(199).m_dTargetX, 0.1 + 199 * 0.004);
    // Reading past the table gives the default block.
    EXPECT_EQ(m_Table.stencilData(200).m_dTargetX, 0.5);
    EXPECT_EQ(m_Table.compactStencils().count, 200);
    m_Table.resetStencils();
    EXPECT_EQ(m_Table.activeCount(), 0);
    EXPECT_EQ(m_Table.compactStencils().count, 0);
}

TEST_F(StencilTableTest, AddKeepsUnitsInDescendingSize)
{
    EXPECT_EQ(add(0.2, 0.2, 0.01f), 0);
    EXPECT_EQ(add(0.4, 0.4, 0.04f), 0);
    EXPECT_EQ(add(0.6, 0.6, 0.02f), 1);
    EXPECT_EQ(m_Table.stencilData(0).m_fSize, 0.04f);
    EXPECT_EQ(m_Table.stencilData(1).m_fSize, 0.02f);
    EXPECT_EQ(m_Table.stencilData(2).m_fSize, 0.01f);
    const SCompactStencils& c = m_Table.compactStencils();
    EXPECT_EQ(c.count, 3);
    EXPECT_FLOAT_EQ(c.targetX[1], 0.6f);
    EXPECT_EQ(c.size[3], 0.0f);
}

TEST_F(StencilTableTest, DeletingSelectsTheUnitBefore)
{
    for (double x : {0.2, 0.4, 0.6})
        add(x, 0.5);
    m_Table.selectOther(-1, true);  // slot 0
    ASSERT_EQ(m_Table.selectedIndex(), 0);
    m_Table.deleteSelected();
    EXPECT_EQ(m_Table.activeCount(), 2);
    EXPECT_EQ(m_Table.stencilData(0).m_dTargetX, 0.4);
    EXPECT_EQ(m_Table.selectedIndex(), 1);  // the last active slot
    EXPECT_TRUE(m_Table.unit(1).m_pTarget->m_bSelected);
    EXPECT_FALSE(m_Table.unit(1).m_pSource->m_bSelected);
    m_Table.deleteSelected();
    EXPECT_EQ(m_Table.selectedIndex(), 0);
    m_Table.deleteSelected();
    EXPECT_EQ(m_Table.activeCount(), 0);
    EXPECT_EQ(m_Table.selectedIndex(), -1);
    m_Table.deleteSelected();  // nothing selected: nothing happens
    EXPECT_EQ(m_Table.activeCount(), 0);
}

TEST_F(StencilTableTest, SelectOtherWrapsAroundTheActiveUnits)
{
    m_Table.selectOther(-1, true);
    EXPECT_EQ(m_Table.selectedIndex(), -1);
    for (double x : {0.2, 0.4, 0.6})
        add(x, 0.5);
    const struct
    {
        int start;
        bool forward;
        int expected;
    } cases[] = {{-1, true, 0}, {0, true, 1}, {2, true, 0}, {0, false, 2}, {2, false, 1}, {199, true, 0}};
    for (const auto& c : cases) {
        m_Table.selectOther(c.start, c.forward);
        EXPECT_EQ(m_Table.selectedIndex(), c.expected) << c.start << " " << c.forward;
    }
}

TEST_F(StencilTableTest, ClampKeepsTargetsAndSourcesInside)
{
    const struct
    {
        SStencilData in;
        float size;
        double tx, ty, sx, sy;
    } cases[] = {
        {{1, 0.5f, -1.0, 2.0, 0.0, 1.0}, 0.05f, 0.0, 63.0 / 64.0, 0.05, 0.95},
        {{1, 0.001f, 0.5, 0.5, 0.5, 0.5}, 0.009f, 0.5, 0.5, 0.5, 0.5},
        {{1, 0.02f, 0.999, 0.0, 0.999, 0.001}, 0.02f, 63.0 / 64.0, 0.0, 0.98, 0.02},
    };
    for (const auto& c : cases) {
        m_Table.setStencilData(0, c.in);
        m_Table.unit(0).clampToImage();
        const SStencilData d = m_Table.stencilData(0);
        EXPECT_FLOAT_EQ(d.m_fSize, c.size);
        EXPECT_DOUBLE_EQ(d.m_dTargetX, c.tx);
        EXPECT_DOUBLE_EQ(d.m_dTargetY, c.ty);
        EXPECT_NEAR(d.m_dSourceX, c.sx, 1e-7);
        EXPECT_NEAR(d.m_dSourceY, c.sy, 1e-7);
    }
    m_Table.unit(0).moveTarget(-10.0, 5.0);
    EXPECT_DOUBLE_EQ(m_Table.stencilData(0).m_dTargetX, 53.0 / 64.0);
}

TEST_F(StencilTableTest, TheSearchFindsTheMatchingSpot)
{
    makeImage();
    const int slot = add(16.0 / 64.0, 16.0 / 64.0, 0.05f);
    const SStencilData d = m_Table.stencilData(slot);
    EXPECT_TRUE(d.m_bBestMatch);
    EXPECT_NEAR(d.m_dSourceX * 64.0, 44.0, 1.0);
    EXPECT_NEAR(d.m_dSourceY * 64.0, 40.0, 1.0);
    EXPECT_GT(m_Host.changes, 0);
}

TEST_F(StencilTableTest, NoCandidateClearsTheFlagAndKeepsTheSource)
{
    makeImage();
    SStencilData outside;
    outside.m_fSize = 0.05f;
    outside.m_dTargetX = 1.5;
    outside.m_dSourceX = 0.3;
    m_Table.setStencilData(0, outside);
    m_Table.findBestMatch(0);
    EXPECT_FALSE(m_Table.stencilData(0).m_bBestMatch);
    EXPECT_EQ(m_Table.stencilData(0).m_dSourceX, 0.3);
    // A size change sets the flag again; the search then runs anew.
    SStencilData resized = m_Table.stencilData(0);
    resized.m_bBestMatch = 1;
    resized.m_dTargetX = 16.0 / 64.0;
    resized.m_dTargetY = 16.0 / 64.0;
    m_Table.setStencilData(0, resized);
    m_Table.findBestMatch(0);
    EXPECT_TRUE(m_Table.stencilData(0).m_bBestMatch);
    EXPECT_NEAR(m_Table.stencilData(0).m_dSourceX * 64.0, 44.0, 1.0);
}

TEST_F(StencilTableTest, ATargetMovedOntoAnAutomaticSourceMovesIt)
{
    makeImage();
    add(16.0 / 64.0, 16.0 / 64.0, 0.05f);
    SStencilData hand;
    hand.m_fSize = 0.05f;
    hand.m_dTargetX = hand.m_dTargetY = 0.8;
    m_Table.setStencilData(1, hand);
    m_Table.unit(1).m_pSource->setPosition(QPointF(20.0 / 64.0, 50.0 / 64.0));
    ASSERT_FALSE(m_Table.stencilData(1).m_bBestMatch);
    const QPointF automatic(m_Table.stencilData(0).m_dSourceX, m_Table.stencilData(0).m_dSourceY);

    // A third unit placed on both sources: the automatic one moves away, the
    // hand-placed one stays.
    SStencilData third;
    third.m_fSize = 0.05f;
    third.m_bBestMatch = 0;
    third.m_dTargetX = automatic.x();
    third.m_dTargetY = automatic.y();
    m_Table.setStencilData(2, third);
    m_Table.recalcOverlapping(2);
    const QPointF moved(m_Table.stencilData(0).m_dSourceX, m_Table.stencilData(0).m_dSourceY);
    EXPECT_GT(std::hypot(moved.x() - automatic.x(), moved.y() - automatic.y()) * 64.0, 2.0 * 3.2);
    m_Table.setStencilData(2, SStencilData{0, 0.05f, 20.0 / 64.0, 50.0 / 64.0, 0.5, 0.5});
    m_Table.recalcOverlapping(2);
    EXPECT_DOUBLE_EQ(m_Table.stencilData(1).m_dSourceX, 20.0 / 64.0);
    EXPECT_DOUBLE_EQ(m_Table.stencilData(1).m_dSourceY, 50.0 / 64.0);
}

}  // namespace

namespace {

// A unit as the drawing places it on a picture: its two centre pixels and
// its radius in pixels.
struct SPlacedUnit
{
    QPoint target, source;
    double radius;
};

SPlacedUnit placed(const SStencilData& d, QSize picture)
{
    auto pixel = [](double fraction, int side) { return int(float(fraction) * float(side)); };
    return {QPoint(pixel(d.m_dTargetX, picture.width()), pixel(d.m_dTargetY, picture.height())),
            QPoint(pixel(d.m_dSourceX, picture.width()), pixel(d.m_dSourceY, picture.height())),
            double(d.m_fSize) * std::min(picture.width(), picture.height())};
}

SStencilData unitAt(QPoint target, QPoint source, float size, QSize picture, uint32_t bestMatch)
{
    return {bestMatch, size, (target.x() + 0.5) / picture.width(), (target.y() + 0.5) / picture.height(),
            (source.x() + 0.5) / picture.width(), (source.y() + 0.5) / picture.height()};
}

}  // namespace

// Three units on a 320 x 256 picture, cut three ways: each kept unit
// corrects the same pixels with the same radius (within the sizes a unit can
// have), a unit whose target the crop cuts away is gone, a source that would
// reach past an edge is moved inside, and the kept units keep their order
// and their best-match flags.
TEST_F(StencilTableTest, UnitsFollowACrop)
{
    const QSize picture(320, 256);
    const SStencilData units[3] = {unitAt({100, 90}, {200, 150}, 0.03f, picture, 1),
                                   unitAt({20, 200}, {60, 200}, 0.025f, picture, 0),
                                   unitAt({300, 30}, {5, 5}, 0.02f, picture, 1)};
    struct SCase
    {
        const char* name;
        QRect kept;
        std::vector<SPlacedUnit> after;
        std::vector<uint32_t> bestMatch;
    };
    const SCase cases[] = {
        // 1:1 from the middle: the units at the left and right edges go.
        {"square", QRect(32, 0, 256, 256), {{{68, 90}, {168, 150}, 7.68}}, {1}},
        // 3:2 from the middle: radii kept in pixels on the shorter side;
        // the third source (at y = -16) moved down to its radius.
        {"three to two",
         QRect(0, 21, 320, 213),
         {{{100, 69}, {200, 129}, 7.68}, {{20, 179}, {60, 179}, 6.4}, {{300, 9}, {5, 5}, 5.12}},
         {1, 0, 1}},
        // A small piece: the radius is held at the largest size (0.05 of
        // 30 pixels) and the source moved into the piece.
        {"small piece", QRect(90, 80, 40, 30), {{{10, 10}, {38, 28}, 1.5}}, {1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Table.resetStencils();
        for (int i = 0; i < 3; ++i)
            m_Table.setStencilData(i, units[i]);
        cropStencils(m_Table, picture, c.kept);
        ASSERT_EQ(m_Table.activeCount(), int(c.after.size()));
        for (int i = 0; i < m_Table.activeCount(); ++i) {
            const SStencilData d = m_Table.stencilData(i);
            const SPlacedUnit now = placed(d, c.kept.size());
            EXPECT_EQ(now.target, c.after[size_t(i)].target) << i;
            EXPECT_EQ(now.source, c.after[size_t(i)].source) << i;
            EXPECT_NEAR(now.radius, c.after[size_t(i)].radius, 1e-3) << i;
            EXPECT_EQ(d.m_bBestMatch, c.bestMatch[size_t(i)]) << i;
        }
    }
}

// A turn keeps every unit and its size; turning a quarter four times, or
// mirroring twice, brings every unit back onto its pixels.
TEST_F(StencilTableTest, UnitsFollowATurn)
{
    const QSize picture(320, 256);
    const SStencilData unit = unitAt({100, 90}, {200, 150}, 0.03f, picture, 1);
    m_Table.setStencilData(0, unit);
    // A quarter turn to the right: (x, y) to (height - 1 - y, x).
    QSize size = picture;
    for (int turn = 0; turn < 4; ++turn) {
        const QSize before = size;
        moveStencils(m_Table, before, before.transposed(),
                     [before](const QPoint& p) { return QPoint(before.height() - 1 - p.y(), p.x()); });
        size = before.transposed();
        if (turn == 0) {
            const SPlacedUnit once = placed(m_Table.stencilData(0), size);
            EXPECT_EQ(once.target, QPoint(165, 100));
            EXPECT_EQ(once.source, QPoint(105, 200));
        }
    }
    ASSERT_EQ(m_Table.activeCount(), 1);
    EXPECT_EQ(m_Table.stencilData(0), unit);
    for (int mirror = 0; mirror < 2; ++mirror)
        moveStencils(m_Table, picture, picture,
                     [picture](const QPoint& p) { return QPoint(picture.width() - 1 - p.x(), p.y()); });
    EXPECT_EQ(m_Table.stencilData(0), unit);
}
