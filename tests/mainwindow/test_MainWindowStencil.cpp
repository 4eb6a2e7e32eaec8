// Stencil corrections through the real window: a unit placed in the painter
// (opened from the post-processing dock) removes a bright spot from the shown
// result and from a saved 16-bit TIFF; "Stencil an/aus" brings the spot back;
// project files and undo points keep the units and a new project clears them;
// they keep "Stencil an/aus" too, which a new project switches on.
#include "StencilWindowFixture.h"

#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <QLabel>

#include <cmath>

namespace {

// The bright spot of the test photo: centre and radius in pixels.
constexpr int kSpotX = 80;
constexpr int kSpotY = 128;

// 320 x 256: a finely textured grey with a white spot of radius 3.
QString writeDustyPhoto(const QTemporaryDir& dir)
{
    QImage image(320, 256, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - kSpotX, dy = y - kSpotY;
            const int grey = dx * dx + dy * dy <= 9 ? 255 : 90 + (x * 7 + y * 13) % 9;
            image.setPixel(x, y, qRgb(grey, grey, grey - 10));
        }
    const QString path = dir.filePath("dust.png");
    image.save(path);
    return path;
}

class MainWindowStencil : public StencilWindowTest {
protected:
    void SetUp() override
    {
        StencilWindowTest::SetUp();
        m_sPhoto = writeDustyPhoto(m_folder);
        openPhoto();
        showExpertView();
    }
    void openPhoto() { StencilWindowTest::openPhoto(m_sPhoto, QSize(320, 256)); }
    void placeUnitOnSpot()
    {
        const QPointF spot((kSpotX + 0.5) / 320.0, (kSpotY + 0.5) / 256.0);
        placeUnitsOn({spot});
        ASSERT_EQ(table().activeCount(), 1);
        EXPECT_NEAR(table().stencilData(0).m_dTargetX, spot.x(), 1.0 / 320);
        EXPECT_NEAR(table().stencilData(0).m_dTargetY, spot.y(), 1.0 / 256);
    }
    // The unit's target and source centre in pixels of the 320 x 256 result.
    QPoint target() const { return centre(m_Unit.m_dTargetX, m_Unit.m_dTargetY); }
    QPoint source() const { return centre(m_Unit.m_dSourceX, m_Unit.m_dSourceY); }
    static QPoint centre(double x, double y) { return QPoint(int(320 * float(x)), int(256 * float(y))); }
    void rememberUnit() { m_Unit = table().stencilData(0); }

    std::vector<int> resultValues()
    {
        int width = 0, height = 0;
        const uint16_t* buffer = m_window.resultImageBuffer(width, height);
        return buffer ? std::vector<int>(buffer, buffer + size_t(width) * height * 3)
                      : std::vector<int>();
    }
    static Pixel at(const std::vector<int>& values, QPoint p)
    {
        const size_t i = (size_t(p.y()) * 320u + size_t(p.x())) * 3u;
        return {values[i], values[i + 1], values[i + 2]};
    }
    Pixel shownAt(QPoint p) const
    {
        const QImage shown = m_window.m_pImagePreview->label()->pixmap().toImage();
        const QRgb rgb = shown.pixel(p);
        return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    }
    // The switch as the engine has it and the dock's button shows it.
    void expectSwitch(bool on, const char* when)
    {
        EXPECT_EQ(MP_GetStencilActive(), on ? 1 : 0) << when;
        EXPECT_EQ(dock()->m_pStencilActiveButton->isChecked(), on) << when;
    }
    bool spotShown(const std::vector<int>& values) const
    {
        return at(values, target())[0] > at(values, source())[0] + 10000;
    }

    // The spot is bright in `plain`; in `corrected` its centre holds the
    // source's centre of `plain` (the blend is all source there) and every
    // pixel outside the unit's circle is as in `plain`.
    void expectCorrected(const std::vector<int>& corrected, const std::vector<int>& plain)
    {
        ASSERT_EQ(corrected.size(), plain.size());
        EXPECT_GT(at(plain, target())[0], at(plain, source())[0] + 10000) << "the spot is bright";
        EXPECT_EQ(at(corrected, target()), at(plain, source()));
        const double radius = double(m_Unit.m_fSize) * 256.0;
        int outside = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 320; ++x)
                if (std::hypot(x - target().x(), y - target().y()) > radius + 1.0 &&
                    at(corrected, {x, y}) != at(plain, {x, y}))
                    ++outside;
        EXPECT_EQ(outside, 0);
    }
    // The TIFFs saved with the switch on and off differ by the units only.
    void expectTiffsCorrected(const QString& on, const QString& off)
    {
        const STiff tiffOn = readTiff(on), tiffOff = readTiff(off);
        ASSERT_EQ(tiffOn.width, 320);
        ASSERT_EQ(tiffOff.width, 320);
        expectCorrected(tiffOn.values, tiffOff.values);
    }
    // The result as it is and with "Stencil an/aus" off, then on again.
    void expectResultCorrected()
    {
        const std::vector<int> corrected = resultValues();
        toggleStencils();
        ASSERT_EQ(MP_GetStencilActive(), 0);
        const std::vector<int> plain = resultValues();
        toggleStencils();
        ASSERT_EQ(MP_GetStencilActive(), 1);
        expectCorrected(corrected, plain);
        EXPECT_EQ(resultValues(), corrected);
    }

    QString m_sPhoto;
    SStencilData m_Unit;
};

}  // namespace

TEST_F(MainWindowStencil, AUnitTakesTheSpotOutOfTheShownResultAndTheSavedTiff)
{
    const std::vector<int> before = resultValues();
    const QPoint spot(kSpotX, kSpotY);
    const Pixel shownBefore = shownAt(spot);
    placeUnitOnSpot();
    rememberUnit();
    EXPECT_EQ(MP_GetStencilActive(), 1);
    EXPECT_TRUE(dock()->m_pStencilActiveButton->isChecked());
    const std::vector<int> corrected = resultValues();
    expectCorrected(corrected, before);
    // The preview shows the corrected result.
    EXPECT_NE(shownAt(target()), shownBefore);
    EXPECT_EQ(shownAt(target()), shownAt(source()));
    const QString on = m_folder.filePath("on.tiff");
    ASSERT_TRUE(documents().saveResultImage(on));

    // "Stencil an/aus" off: the shown result and the saved file have the spot.
    toggleStencils();
    EXPECT_EQ(MP_GetStencilActive(), 0);
    EXPECT_EQ(resultValues(), before);
    EXPECT_EQ(shownAt(spot), shownBefore);
    const QString off = m_folder.filePath("off.tiff");
    ASSERT_TRUE(documents().saveResultImage(off));
    expectTiffsCorrected(on, off);

    toggleStencils();
    EXPECT_EQ(resultValues(), corrected);
}

TEST_F(MainWindowStencil, TheOpenPainterSeesTheResultWithoutItsUnits)
{
    placeUnitOnSpot();
    rememberUnit();
    const std::vector<int> corrected = resultValues();
    std::vector<int> seen;
    ASSERT_TRUE(withPainter([&](CStencilPainter* painter) {
        EXPECT_EQ(MP_GetStencilActive(), 0);
        const auto* image = static_cast<const uint16_t*>(painter->sourceView().data);
        seen.assign(image, image + size_t(320) * 256 * 3);
    }));
    expectCorrected(corrected, seen);
    EXPECT_EQ(resultValues(), corrected) << "corrected again after closing";
}

TEST_F(MainWindowStencil, ProjectsAndUndoPointsKeepTheUnits)
{
    placeUnitOnSpot();
    rememberUnit();
    const QString project = m_folder.filePath("dust.mirevalProject");
    ASSERT_TRUE(m_window.saveProjectTo(project));

    ASSERT_TRUE(documents().newProject());
    EXPECT_EQ(table().activeCount(), 0);
    openPhoto();
    const std::vector<int> fresh = resultValues();
    EXPECT_GT(at(fresh, target())[0], at(fresh, source())[0] + 10000) << "the spot is back";

    ASSERT_TRUE(documents().openProject(project));
    ASSERT_EQ(table().activeCount(), 1);
    EXPECT_EQ(table().stencilData(0), m_Unit);
    expectResultCorrected();

    // An undo point, then every unit deleted in the painter: taking the
    // point back brings the unit and the corrected result back.
    documents().setUndo();
    ASSERT_TRUE(withPainter([](CStencilPainter* painter) {
        QTest::mouseClick(painter->deleteAllButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(table().activeCount(), 0);
    const std::vector<int> plain = resultValues();
    EXPECT_GT(at(plain, target())[0], at(plain, source())[0] + 10000);
    documents().getUndo();
    ASSERT_EQ(table().activeCount(), 1);
    EXPECT_EQ(table().stencilData(0), m_Unit);
    expectResultCorrected();
}

TEST_F(MainWindowStencil, ProjectsAndUndoPointsKeepStencilOnOff)
{
    placeUnitOnSpot();
    rememberUnit();
    const std::vector<int> corrected = resultValues();
    toggleStencils();
    expectSwitch(false, "clicked off");
    const std::vector<int> plain = resultValues();
    expectCorrected(corrected, plain);
    const QString offProject = m_folder.filePath("off.mirevalProject");
    ASSERT_TRUE(m_window.saveProjectTo(offProject));
    toggleStencils();
    const QString onProject = m_folder.filePath("on.mirevalProject");
    ASSERT_TRUE(m_window.saveProjectTo(onProject));

    // Off when the new project starts: the new project switches it on.
    toggleStencils();
    ASSERT_TRUE(documents().newProject());
    expectSwitch(true, "new project");

    // Shown and saved without the corrections; switched on, with them.
    ASSERT_TRUE(documents().openProject(offProject));
    expectSwitch(false, "project saved with the switch off");
    ASSERT_EQ(table().activeCount(), 1);
    EXPECT_TRUE(spotShown(resultValues()));
    const QString offTiff = m_folder.filePath("off.tiff");
    ASSERT_TRUE(documents().saveResultImage(offTiff));
    toggleStencils();
    const QString onTiff = m_folder.filePath("on.tiff");
    ASSERT_TRUE(documents().saveResultImage(onTiff));
    expectTiffsCorrected(onTiff, offTiff);

    // The reverse: opened while off, the other project switches it on.
    toggleStencils();
    ASSERT_TRUE(documents().openProject(onProject));
    expectSwitch(true, "project saved with the switch on");
    expectResultCorrected();

    // An undo point with the switch off, then on again: taking the point
    // back switches it off.
    toggleStencils();
    documents().setUndo();
    toggleStencils();
    expectSwitch(true, "clicked on");
    documents().getUndo();
    expectSwitch(false, "undo");
    EXPECT_TRUE(spotShown(resultValues()));
}
