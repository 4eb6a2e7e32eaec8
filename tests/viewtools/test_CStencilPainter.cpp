/*
 * Tests CStencilPainter, a modal editor of stencil units over a 16-bit RGB image, together with
 * its label. Each run() shows the painter on a 640 x 640 grey buffer and uses a zero-delay timer
 * to act and then close from inside the modal loop. The unit table persists between runs, so units
 * added before one run are still there in the next. The tests check the fixed size, what each way
 * of closing returns, reopening, button states, deletes without prompts, where corrections are
 * drawn, and that applyStencils reproduces the shown picture. StencilLabelTest adds hover,
 * double-click and editing-zoom checks.
 */
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/StencilCorrections.h"

#include "engine/analysis/views/MP_Display.h"

#include "GUI/GuiTestEnvironment.h"
#include "GUI/OpacityWidgets.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class StencilPainterTest : public ::testing::Test
{
protected:
    // Runs the painter on a 640 x 640 grey image; inside() runs while it is
    // shown, then the painter is closed by close().
    bool run(const std::function<void()>& inside, const std::function<void()>& close)
    {
        // The timer fires only once Show's event loop runs, so inside() sees the painter on screen
        // and close() ends Show. The captures by reference stay valid because run waits for Show
        // to return.
        QTimer::singleShot(0, &m_Painter, [&] {
            inside();
            close();
        });
        // The tests expect true when the user closes with the finish button or reject, and false
        // for CloseControlled, reset or bad input.
        return m_Painter.Show(m_Image.data(), 640, 640);
    }
    void addUnits(int n)
    {
        for (int i = 0; i < n; ++i)
            m_Painter.imageLabel()->table().setStencilData(i, SStencilData{0, 0.02f, 0.1 + 0.004 * i, 0.5, 0.5, 0.2});
    }

    // The buffer holds 640 * 640 * 3 = 1,228,800 channel values, all 20000, which makes an even
    // grey.
    std::vector<unsigned short> m_Image = std::vector<unsigned short>(640 * 640 * 3, 20000);
    CStencilPainter m_Painter;
};

TEST_F(StencilPainterTest, TakesEightyFivePercentOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(m_Painter.size(), QSize(int(0.85 * screen.width()), int(0.85 * screen.height())));
    EXPECT_EQ(m_Painter.minimumSize(), m_Painter.maximumSize());
    EXPECT_FALSE(m_Painter.Show(nullptr, 640, 640));
    EXPECT_FALSE(m_Painter.Show(m_Image.data(), 0, 640));
}

TEST_F(StencilPainterTest, ClosingByTheUserReturnsTrueFromOutsideFalse)
{
    EXPECT_TRUE(run([] {}, [&] { m_Painter.finishButton()->click(); }));
    EXPECT_TRUE(run([] {}, [&] { m_Painter.reject(); }));
    EXPECT_FALSE(run([] {}, [&] { m_Painter.CloseControlled(); }));
    // A new project while the painter is shown: it closes first.
    EXPECT_FALSE(run([] {}, [&] { m_Painter.reset(); }));
    EXPECT_EQ(m_Painter.sourceView().data, nullptr);
}

TEST_F(StencilPainterTest, ReopeningShowsTheEarlierUnitsAtTheStartingZoom)
{
    addUnits(3);
    float firstZoom = 0.0f;
    run([&] { firstZoom = m_Painter.imageLabel()->zoom(); }, [&] { m_Painter.finishButton()->click(); });
    // Zooming between runs checks that the next Show starts again from the starting zoom instead
    // of keeping this one.
    m_Painter.imageLabel()->zoomBy(1.5f);
    int units = 0;
    float zoom = 0.0f;
    bool newMode = true;
    run(
        [&] {
            units = m_Painter.imageLabel()->table().activeCount();
            zoom = m_Painter.imageLabel()->zoom();
            newMode = m_Painter.m_bNewStencilMode;
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_EQ(units, 3);
    EXPECT_EQ(zoom, firstZoom);
    EXPECT_FALSE(newMode);
    EXPECT_TRUE(m_Painter.imageLabel()->canEdit() || zoom >= 1.0f);
}

TEST_F(StencilPainterTest, ButtonsFollowTheUnitCount)
{
    // Each flag starts at the opposite of its expected value, so a callback that never ran fails
    // the checks.
    bool recalc = true, deleteAll = true, newStencil = false, editable = false;
    run(
        [&] {
            recalc = m_Painter.recalcAllButton()->isEnabled();
            deleteAll = m_Painter.deleteAllButton()->isEnabled();
            newStencil = m_Painter.newStencilButton()->isEnabled();
            editable = m_Painter.imageLabel()->canEdit();
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_FALSE(recalc);
    EXPECT_FALSE(deleteAll);
    EXPECT_EQ(newStencil, editable);
    ASSERT_TRUE(editable) << "the starting zoom allows editing";

    // Filling every slot enables recalculation and disables adding a new stencil.
    addUnits(MAX_STENCIL_UNITS);
    run(
        [&] {
            recalc = m_Painter.recalcAllButton()->isEnabled();
            newStencil = m_Painter.newStencilButton()->isEnabled();
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_TRUE(recalc);
    EXPECT_FALSE(newStencil);
}

TEST_F(StencilPainterTest, WithoutSecurityQueriesBothDeletesActAndLog)
{
    // With the safety prompt answering false, deletes happen without a query. Each delete prints a
    // line to stdout, which is captured here.
    m_Painter.setSafetyPrompts([] { return false; });
    addUnits(3);
    testing::internal::CaptureStdout();
    run(
        [&] {
            // Selects a unit so OnDeleteSelected has one to remove, leaving 2 of the 3 units.
            m_Painter.imageLabel()->table().selectOther(-1, true);
            m_Painter.deleteButton()->setEnabled(true);
            m_Painter.OnDeleteSelected();
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_EQ(m_Painter.imageLabel()->table().activeCount(), 2);
    run([&] { m_Painter.deleteAllButton()->click(); }, [&] { m_Painter.finishButton()->click(); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_Painter.imageLabel()->table().activeCount(), 0);
    EXPECT_NE(out.find("CStencilPainter::OnDeleteSelected() -> Security query suppressed."), std::string::npos);
    EXPECT_NE(out.find("CStencilPainter::OnDeleteAll() -> Security query suppressed."), std::string::npos);
}

TEST_F(StencilPainterTest, CorrectionsShowOnlyInTheMainViewAndOnlyWhenOn)
{
    // A unit that copies a bright patch onto the grey.
    for (int y = 300; y < 340; ++y)
        for (int x = 100; x < 140; ++x)
            for (int c = 0; c < 3; ++c)
                m_Image[(size_t(y) * 640 + x) * 3 + c] = 60000;
    // The patch spans x 100..139 and y 300..339 and is centred at (120, 320), which gives the
    // fractions 120/640 and 320/640. The unit brings it to (0.5, 0.5), so pixel (320, 320) turns
    // bright only where corrections are drawn.
    m_Painter.imageLabel()->table().setStencilData(0, SStencilData{0, 0.02f, 0.5, 0.5, 120.0 / 640, 320.0 / 640});
    QImage corrected, overview, plain;
    run(
        [&] {
            m_Painter.OnCreatePixmap();
            corrected = m_Painter.pixmap(0).toImage();
            overview = m_Painter.pixmap(1).toImage();
            m_Painter.OnEnableStencils(false);
            plain = m_Painter.pixmap(0).toImage();
        },
        [&] { m_Painter.finishButton()->click(); });
    ASSERT_FALSE(corrected.isNull());
    // Only pixmap 0 with stencils on shows the bright copy. Pixmap 1, and pixmap 0 after
    // OnEnableStencils(false), keep the grey.
    EXPECT_GT(qGray(corrected.pixel(320, 320)), 200);
    EXPECT_LT(qGray(overview.pixel(320, 320)), 100);
    EXPECT_LT(qGray(plain.pixel(320, 320)), 100);
}

// The chain's step draws the picture the painter showed: with two units, the
// second taking its patch from where the first one corrects, both read the
// uncorrected image.
TEST_F(StencilPainterTest, TheChainResultIsThePictureThePainterShows)
{
    // The gradient makes every pixel distinct. The largest value, at x = y = 639 and c = 2, is
    // 57510 + 4473 + 2000 = 63983, which still fits below 65536.
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x)
            for (int c = 0; c < 3; ++c)
                m_Image[(size_t(y) * 640 + x) * 3 + c] = uint16_t(x * 90 + y * 7 + c * 1000);
    CStencilTable& table = m_Painter.imageLabel()->table();
    // Unit 1 takes its patch at (0.31, 0.3), next to where unit 0 corrects at (0.3, 0.3).
    table.setStencilData(0, SStencilData{0, 0.03f, 0.3, 0.3, 0.7, 0.7});
    table.setStencilData(1, SStencilData{0, 0.03f, 0.6, 0.2, 0.31, 0.3});
    QImage shown;
    run(
        [&] {
            m_Painter.OnCreatePixmap();
            // Converted to ARGB32 so that the comparison with the image drawn below is between
            // images of the same format.
            shown = m_Painter.pixmap(0).toImage().convertToFormat(QImage::Format_ARGB32);
        },
        [&] { m_Painter.finishButton()->click(); });
    std::vector<unsigned short> result = m_Image;
    // Applying the compact stencils to a copy must report Drawn, match the shown pixmap pixel for
    // pixel, and differ from the input.
    ASSERT_EQ(applyStencils(table.compactStencils(), result.data(), 640, 640), EStencilsApplied::Drawn);
    QImage drawn(640, 640, QImage::Format_ARGB32);
    MP_RGB48ToARGB32(640, 640, result.data(), reinterpret_cast<uint32_t*>(drawn.bits()));
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(shown, drawn);
    EXPECT_NE(result, m_Image);
}

}  // namespace

namespace {

class StencilLabelTest : public StencilPainterTest
{
protected:
    CStencilLabel* label() const { return m_Painter.imageLabel(); }
    // Maps a point given as fractions of the image to label coordinates through the label's own
    // toView.
    QPoint at(double x, double y) const { return label()->toView(QPointF(x, y)).toPoint(); }
    void moveTo(double x, double y)
    {
        const QPointF p = at(x, y);
        QMouseEvent move(QEvent::MouseMove, p, label()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label(), &move);
    }
};

TEST_F(StencilLabelTest, HoverPrefersTheSelectedUnitThenTheHigherSlot)
{
    CStencilTable& table = label()->table();
    // Units 0 and 1 overlap at x 0.50 and 0.51. Hovering at 0.505 picks slot 1 until unit 0 is
    // selected. Unit 0's source at (0.2, 0.2) can be hovered only once sources are shown.
    table.setStencilData(0, SStencilData{0, 0.03f, 0.50, 0.5, 0.2, 0.2});
    table.setStencilData(1, SStencilData{0, 0.03f, 0.51, 0.5, 0.8, 0.8});
    int first = -2, selectedWins = -2, sourceHidden = -2, sourceShown = -2;
    run(
        [&] {
            ASSERT_TRUE(label()->canEdit());
            moveTo(0.505, 0.5);
            first = table.hoveredIndex();
            table.unit(0).m_pTarget->m_bSelected = true;
            moveTo(0.506, 0.5);  // a move event needs a new position
            selectedWins = table.hoveredIndex();
            table.clearSelection();
            moveTo(0.2, 0.2);  // unit 0's source
            sourceHidden = table.hoveredIndex();
            m_Painter.OnShowSources(true);
            moveTo(0.201, 0.2);
            sourceShown = table.hoveredIndex();
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(selectedWins, 0);
    EXPECT_EQ(sourceHidden, -1);
    EXPECT_EQ(sourceShown, 0);
}

TEST_F(StencilLabelTest, ADoubleClickOnTheEmptyImageReturnsToZoomOne)
{
    float before = 0.0f, after = 0.0f;
    run(
        [&] {
            before = label()->zoom();
            // With the table empty, (0.3, 0.3) lies on no unit; a double click there takes the
            // zoom from above 1 back to 1.
            QTest::mouseDClick(label(), Qt::LeftButton, {}, at(0.3, 0.3));
            after = label()->zoom();
        },
        [&] { m_Painter.finishButton()->click(); });
    EXPECT_GT(before, 1.0f);
    EXPECT_EQ(after, 1.0f);
}

TEST_F(StencilLabelTest, BelowTheEditingZoomPressesAddNothingAndEndTheNewMode)
{
    bool editable = true, modeAfter = true;
    int units = -1;
    run(
        [&] {
            label()->zoomBy(0.01f);  // back to zoom 1: the image is too small to edit
            m_Painter.refresh();
            editable = label()->canEdit();
            m_Painter.newStencilButton()->setEnabled(true);
            // With editing off, a press in new-stencil mode must add no unit and must end the
            // mode.
            m_Painter.OnNewStencil(true);
            QTest::mousePress(label(), Qt::LeftButton, {}, at(0.5, 0.5));
            QTest::mouseRelease(label(), Qt::LeftButton, {}, at(0.5, 0.5));
            units = label()->table().activeCount();
            modeAfter = m_Painter.m_bNewStencilMode;
        },
        [&] { m_Painter.finishButton()->click(); });
    // The skip comes after the run because whether zoom 1 allows editing depends on the screen
    // size.
    if (editable)
        GTEST_SKIP() << "this screen shows the image large enough to edit at zoom 1";
    EXPECT_EQ(units, 0);
    EXPECT_FALSE(modeAfter);
}

}  // namespace
