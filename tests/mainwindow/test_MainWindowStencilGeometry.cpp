// Stencil corrections follow the picture through the real window: a photo
// with two black spots and a unit placed on each in the painter, then a crop
// from "Bearbeiten" (1:1, 3:2, or the one after the other) or a turn or
// mirror from the preview's buttons. In every saved result the pixels where
// a spot is (black with "Stencil an/aus" off) are repaired; the unit whose
// spot the crop cut away is gone; the project saved afterwards repairs the
// spots again when opened; the undo point set before the change brings the
// units back where they were.
#include "StencilWindowFixture.h"

#include "GUI/Controls.h"
#include "views/CAspectRatio.h"
#include "views/CCropWindow.h"
#include "views/HDRImagePreview.h"

#include <QPushButton>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// The two spots of the photo (radius 3): the second lies where a 1:1 crop
// from the middle cuts it away.
const QPoint kSpots[2] = {{100, 90}, {20, 200}};

// 320 x 256: a finely textured grey with the black spots.
QString writeSpottedPhoto(const QTemporaryDir& dir)
{
    QImage image(320, 256, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            int grey = 90 + (x * 7 + y * 13) % 9;
            for (const QPoint& spot : kSpots) {
                const int dx = x - spot.x(), dy = y - spot.y();
                if (dx * dx + dy * dy <= 9)
                    grey = 0;
            }
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    const QString path = dir.filePath("spots.png");
    image.save(path);
    return path;
}

// Darker than this (16 bits) is a spot; the grey about it is near 23 000.
constexpr int kDark = 8000;
// A repaired pixel is at least this bright.
constexpr int kRepaired = 18000;

// The picture's pixels darker than kDark in any channel.
std::vector<QPoint> darkPixels(const STiff& tiff)
{
    std::vector<QPoint> dark;
    for (int y = 0; y < tiff.height; ++y)
        for (int x = 0; x < tiff.width; ++x) {
            const Pixel p = tiff.at({x, y});
            if (std::min({p[0], p[1], p[2]}) < kDark)
                dark.push_back({x, y});
        }
    return dark;
}

// How many spots the dark pixels make: groups more than 10 pixels apart.
int spotCount(const std::vector<QPoint>& dark)
{
    std::vector<QPoint> firsts;
    for (const QPoint& p : dark) {
        const bool near = std::any_of(firsts.begin(), firsts.end(), [&](const QPoint& f) {
            return (p - f).manhattanLength() <= 10;
        });
        if (!near)
            firsts.push_back(p);
    }
    return int(firsts.size());
}

enum class EChange { eSquare, eThreeToTwo, eRotateRight, eRotateLeft, eMirror, eFlip };

struct SGeometryCase {
    const char* name;
    std::vector<EChange> steps;
    // The units and spots left.
    int units;
};

void PrintTo(const SGeometryCase& c, std::ostream* os) { *os << c.name; }

const SGeometryCase kCases[] = {
    {"Square", {EChange::eSquare}, 1},
    {"ThreeToTwo", {EChange::eThreeToTwo}, 2},
    {"SquareThenThreeToTwo", {EChange::eSquare, EChange::eThreeToTwo}, 1},
    {"RotateRight", {EChange::eRotateRight}, 2},
    {"RotateLeft", {EChange::eRotateLeft}, 2},
    {"HalfTurn", {EChange::eRotateRight, EChange::eRotateRight}, 2},
    {"Mirror", {EChange::eMirror}, 2},
    {"Flip", {EChange::eFlip}, 2},
};

class MainWindowStencilGeometry : public StencilWindowTest,
                                  public ::testing::WithParamInterface<SGeometryCase> {
protected:
    void SetUp() override
    {
        StencilWindowTest::SetUp();
        openPhoto(writeSpottedPhoto(m_folder), QSize(320, 256));
        showExpertView();
    }
    std::vector<SStencilData> units()
    {
        std::vector<SStencilData> all;
        for (int i = 0; i < table().activeCount(); ++i)
            all.push_back(table().stencilData(i));
        return all;
    }
    // "Bearbeiten" > "Bild zuschneiden..." with the aspect ratio a : b,
    // its frame as the window proposes it.
    void crop(float a, float b)
    {
        CCropWindow* window = m_window.m_pCropWindowSeries;
        EXPECT_TRUE(whileShown(
            window, [&] { m_window.imageCropAct->trigger(); },
            [&] {
                GUI::CComboBox* aspect = window->aspectCombo();
                for (int i = 0; i < aspect->count(); ++i) {
                    if (!aspect->itemData(i).isValid())
                        continue;
                    CAspectRatio ratio;
                    ratio.SetPreset(aspect->itemData(i).value<CAspectRatio::ERatios>());
                    if (ratio.width == a && ratio.height == b) {
                        aspect->setCurrentIndex(i);
                        break;
                    }
                }
                EXPECT_FLOAT_EQ(window->data().fAspectRatio, a / b);
                QTest::mouseClick(window->acceptButton(), Qt::LeftButton);
            }));
    }
    void change(EChange step)
    {
        HDRImagePreview* preview = m_window.m_pImagePreview;
        switch (step) {
        case EChange::eSquare: return crop(6, 6);
        case EChange::eThreeToTwo: return crop(3, 2);
        case EChange::eRotateRight: return preview->updateRotateRight();
        case EChange::eRotateLeft: return preview->updateRotateLeft();
        case EChange::eMirror: return preview->updateMirror();
        case EChange::eFlip: return preview->updateFlip();
        }
    }
    QString saveResult(const QString& name)
    {
        const QString path = m_folder.filePath(name + ".tiff");
        EXPECT_TRUE(documents().saveResultImage(path)) << name.toStdString();
        return path;
    }
    // The result saved with "Stencil an/aus" off shows `spots` black spots;
    // saved with it on, every pixel of them is repaired.
    void expectSpotsRepaired(const QString& when, int spots)
    {
        SCOPED_TRACE(when.toStdString());
        const STiff corrected = readTiff(saveResult(when + " on"));
        toggleStencils();
        const STiff plain = readTiff(saveResult(when + " off"));
        toggleStencils();
        ASSERT_EQ(MP_GetStencilActive(), 1);
        ASSERT_GT(plain.width, 0);
        ASSERT_EQ(QSize(corrected.width, corrected.height), QSize(plain.width, plain.height));
        const std::vector<QPoint> spotPixels = darkPixels(plain);
        EXPECT_EQ(spotCount(spotPixels), spots);
        int unrepaired = 0;
        for (const QPoint& p : spotPixels) {
            const Pixel v = corrected.at(p);
            if (std::min({v[0], v[1], v[2]}) < kRepaired)
                ++unrepaired;
        }
        EXPECT_EQ(unrepaired, 0) << "of " << spotPixels.size() << " spot pixels";
    }
};

}  // namespace

TEST_P(MainWindowStencilGeometry, TheSpotsStayRepaired)
{
    const SGeometryCase& c = GetParam();
    std::vector<QPointF> spots;
    for (const QPoint& spot : kSpots)
        spots.push_back(QPointF((spot.x() + 0.5) / 320.0, (spot.y() + 0.5) / 256.0));
    placeUnitsOn(spots);
    ASSERT_EQ(table().activeCount(), 2);
    const std::vector<SStencilData> placed = units();
    expectSpotsRepaired("placed", 2);
    documents().setUndo();

    for (EChange step : c.steps)
        change(step);
    EXPECT_EQ(table().activeCount(), c.units);
    const std::vector<SStencilData> moved = units();
    expectSpotsRepaired("changed", c.units);
    const QString project = m_folder.filePath("changed.mirevalProject");
    ASSERT_TRUE(m_window.saveProjectTo(project));

    documents().getUndo();
    EXPECT_EQ(units(), placed);
    expectSpotsRepaired("undo point taken back", 2);

    ASSERT_TRUE(documents().newProject());
    ASSERT_TRUE(documents().openProject(project));
    EXPECT_EQ(units(), moved);
    expectSpotsRepaired("project opened again", c.units);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, MainWindowStencilGeometry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SGeometryCase>& info) {
                             return std::string(info.param.name);
                         });
