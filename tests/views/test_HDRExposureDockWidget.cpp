/*
 * Checks the exposure dock, which shows one group box for each exposure in the FakeViewsHost's
 * series and keeps its other boxes hidden. The fixture builds count exposures with the first as
 * master, gives the host raw pointers while owning the exposures itself, marks the series loaded
 * and shows the dock. Each test then calls updateFromSeries to fill the boxes. Presets, weights,
 * activation, moves and highlights are checked through signal spies and through the calls the host
 * records: weightMethods, swaps and recalculations.
 */
#include "FakeViewsHost.h"

#include "views/HDRExposureDockWidget.h"
#include "views/HDRExposureGroupBox.h"

#include "GUI/Controls.h"
#include "GUI/HDRExposureLabel.h"
#include "GUI/HDRSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using ViewsTest::FakeViewsHost;

namespace {

struct ExposureFixture {
    // Declared before the dock, so the host is built first and destroyed last, outliving the dock.
    FakeViewsHost host;
    // Owns the exposures; host.exposures only holds pointers into them.
    std::vector<std::unique_ptr<CExposure>> owned;
    HDRExposureDockWidget dock{"Belichtungsreihe"};

    explicit ExposureFixture(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto e = std::make_unique<CExposure>();
            e->m_sFileName = QString("bild%1.jpg").arg(i);
            e->Master = i == 0;
            host.exposures.push_back(e.get());
            owned.push_back(std::move(e));
        }
        host.master = count ? owned[0].get() : nullptr;
        host.seriesLoaded = true;
        dock.show();
        // Lets the events from showing the dock run before a test reads any geometry.
        QCoreApplication::processEvents();
    }
    HDRExposureGroupBox* box(int i) { return dock.groupBox(i); }
};

}  // namespace

TEST(HDRExposureDockWidget, OneExposureOneBox)
{
    ExposureFixture f(1);
    f.dock.updateFromSeries(false);
    EXPECT_EQ(f.dock.shownCount(), 1);
    EXPECT_FALSE(f.box(0)->isHidden());
    EXPECT_TRUE(f.box(1)->isHidden());
    EXPECT_TRUE(f.box(2)->isHidden());
    // The box gets the height it asks for, its sliders inside it.
    QCoreApplication::processEvents();
    EXPECT_GE(f.box(0)->height(), f.box(0)->sizeHint().height());
    EXPECT_LE(f.box(0)->exposureValueSlider()->geometry().bottom(), f.box(0)->contentsRect().bottom());
    EXPECT_EQ(f.dock.titleText(), QString("Belichtungsreihe mit 1 Bild(ern)"));
    EXPECT_EQ(f.box(0)->title(), QString("bild0.jpg"));
    EXPECT_TRUE(f.box(0)->isChecked());
    EXPECT_TRUE(f.box(0)->deleteButton()->isHidden());  // the master has none
    EXPECT_FALSE(f.box(0)->masterLabel()->isHidden());

    // Unloading the series hides the box, drops its exposure pointer and removes the count from
    // the title.
    f.host.seriesLoaded = false;
    f.dock.updateFromSeries(false);
    EXPECT_TRUE(f.box(0)->isHidden());
    EXPECT_EQ(f.dock.titleText(), QString("Belichtungsreihe"));
    EXPECT_EQ(f.box(0)->exposure(), nullptr);
}

TEST(HDRExposureDockWidget, ProjectKeyWithoutItLeavesTheFirstPresetAndAppliesNone)
{
    ExposureFixture f(2);
    const QString path = f.host.settings + "project.ini";
    {
        QSettings empty(path, QSettings::IniFormat);
        // An empty file has no preset key, so the combo stays at index 0 and no weight method
        // reaches the host.
        f.dock.Load(&empty, QString());
    }
    EXPECT_EQ(f.dock.presetCombo()->currentIndex(), 0);
    EXPECT_TRUE(f.host.weightMethods.empty());

    f.dock.ResetPresetToIndex(3);
    {
        QSettings written(path, QSettings::IniFormat);
        QString unwritten;
        // Save returns true after writing preset 3; loading it back restores the index but still
        // sends no weight method.
        EXPECT_TRUE(f.dock.Save(&written, QString(), &unwritten));
    }
    f.dock.ResetPresetToIndex(0);
    QSettings read(path, QSettings::IniFormat);
    f.dock.Load(&read, QString());
    EXPECT_EQ(f.dock.presetCombo()->currentIndex(), 3);
    EXPECT_TRUE(f.host.weightMethods.empty());
    // The file is removed because a leftover index 3 would fail the first check on the next run.
    QFile::remove(path);
}

TEST(HDRExposureDockWidget, APresetResendsTheFirstWeight)
{
    ExposureFixture f(2);
    f.dock.updateFromSeries(false);
    f.host.exposures[0]->GlobalWeight = 0.8f;
    QSignalSpy weights(f.box(0), &HDRExposureGroupBox::globalWeightChanged);
    // Choosing the custom preset sends weight method 0 once and makes box 0 resend the exposure's
    // 0.8, within 0.011, as the signal's second argument, while the exposure's own GlobalWeight
    // becomes -1.
    f.dock.presetCombo()->setCurrentIndex(0);  // custom
    ASSERT_EQ(f.host.weightMethods.size(), 1u);
    EXPECT_EQ(f.host.weightMethods[0], 0);
    ASSERT_EQ(weights.count(), 1);
    EXPECT_NEAR(weights[0][1].toFloat(), 0.8f, 0.011f);
    EXPECT_EQ(f.host.exposures[0]->GlobalWeight, -1.0f);
}

TEST(HDRExposureDockWidget, TheLastActiveExposureCannotBeSwitchedOff)
{
    ExposureFixture f(2);
    f.dock.updateFromSeries(false);
    QSignalSpy activations(f.box(0), &HDRExposureGroupBox::activateExposure);
    // With exposure 1 inactive, box 0 holds the only active exposure, so unchecking it is undone
    // and activateExposure is not emitted.
    f.host.exposures[1]->Active = false;
    f.box(0)->setChecked(false);
    f.box(0)->activateClicked(false);
    EXPECT_TRUE(f.box(0)->isChecked());
    EXPECT_EQ(activations.count(), 0);

    f.host.exposures[1]->Active = true;
    f.box(0)->setChecked(false);
    f.box(0)->activateClicked(false);
    // Once another exposure is active the switch-off goes through with false as the second
    // argument, and the box disables its delete button and weight slider.
    ASSERT_EQ(activations.count(), 1);
    EXPECT_FALSE(activations[0][1].toBool());
    EXPECT_FALSE(f.box(0)->deleteButton()->isEnabled());
    EXPECT_FALSE(f.box(0)->weightSlider()->isEnabled());
}

TEST(HDRExposureDockWidget, ThreeExposuresAndTheHighlightReset)
{
    ExposureFixture f(3);
    f.dock.updateFromSeries(false);
    EXPECT_EQ(f.dock.shownCount(), 3);
    QSignalSpy shown(f.box(1), &HDRExposureGroupBox::displayExposureColour);
    for (int i = 0; i < 3; ++i)
        f.box(i)->weightMapLabel()->setHighlighted(true);

    // A click clears every highlight, then highlights the clicked picture.
    QTest::mousePress(f.box(1)->pictureLabel(), Qt::LeftButton);
    // The click emits displayExposureColour once; a second click on the same picture clears its
    // highlight.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(f.box(1)->pictureLabel()->isHighlighted());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.box(i)->weightMapLabel()->isHighlighted()) << i;
    QTest::mousePress(f.box(1)->pictureLabel(), Qt::LeftButton);
    EXPECT_FALSE(f.box(1)->pictureLabel()->isHighlighted());

    // With one exposure the reset reaches two boxes.
    f.host.exposures.resize(1);
    for (int i = 0; i < 3; ++i)
        f.box(i)->pictureLabel()->setHighlighted(true);
    // Box 2 keeps its highlight even though it was filled for the third exposure, because the
    // reset follows the host's count of one.
    f.dock.resetLabelHighlights();
    EXPECT_FALSE(f.box(0)->pictureLabel()->isHighlighted());
    EXPECT_FALSE(f.box(1)->pictureLabel()->isHighlighted());
    EXPECT_TRUE(f.box(2)->pictureLabel()->isHighlighted());
}

TEST(HDRExposureDockWidget, MovesSwapThroughTheHostWithinTheSeries)
{
    ExposureFixture f(2);
    f.dock.updateFromSeries(false);
    EXPECT_EQ(f.dock.indexOf(f.box(1)), 1);
    EXPECT_EQ(f.dock.indexOf(&f.dock), -1);
    // Moving the first box up or the last box down would leave the series, so neither move reaches
    // the host.
    f.box(0)->upButtonClicked();
    f.box(1)->downButtonClicked();
    EXPECT_TRUE(f.host.swaps.empty());
    // Each valid move becomes a host swap of the box's index with its neighbour's, plus a
    // recalculation request with true.
    f.box(1)->upButtonClicked();
    f.box(0)->downButtonClicked();
    EXPECT_EQ(f.host.swaps, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));
    EXPECT_EQ(f.host.recalculations, (std::vector<bool>{true, true}));
}
