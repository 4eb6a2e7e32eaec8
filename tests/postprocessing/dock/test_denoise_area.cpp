// The noise behaviour group: the ISO steps, the automatic denoise with its
// level search over a fake presets dock, and the button rules.
#include "DockTestSupport.h"

#include "postprocessing/dock/NoiseIsoSteps.h"

#include "MP_State.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTranslator>

#include <cmath>

namespace {

// The ISO value of each of the 30 steps, in step order; isoStep(i).iso must equal entry i.
const int kIsoValues[30] = {50,   80,   100,  125,   200,   250,   400,    500,    800,    1000,
                            1250, 1600, 2000, 2500,  3200,  4000,  5000,   6400,   8000,   10000,
                            12800, 25600, 51200, 102400, 204800, 409600, 819200, 1000000, 2000000, 4000000};

// Tiles for every ISO step, all with the same result level.
QMap<int, float> everyStep(float level)
{
    // The map is keyed by ISO, so addIsoTiles makes one tile per step.
    QMap<int, float> m;
    for (int iso : kIsoValues)
        m.insert(iso, level);
    return m;
}

}  // namespace

// Levels are fractions, while the step bounds are percentages; a level belongs to the first step
// whose bound exceeds level times 100.
TEST(IsoSteps, LevelsGoToTheFirstStepWhoseBoundIsAboveThem)
{
    struct Case {
        float level;
        int step;
        const char* badge;
    };
    // Level 0 gives step 0; 0.005 (0.5 %) gives step 1; 0.0644 gives step 9; 1.0 gives step 26;
    // 1.9 and anything above it stay at the last step, 29.
    for (const Case& c : {Case{0.0f, 0, "iso000000"}, Case{0.005f, 1, "iso000080"}, Case{0.0644f, 9, "iso001000"},
                          Case{1.0f, 26, "iso819200"}, Case{1.9f, 29, "iso4million"}, Case{50.0f, 29, "iso4million"}}) {
        EXPECT_EQ(isoStepOfLevel(c.level), c.step) << c.level;
        EXPECT_STREQ(isoStep(isoStepOfLevel(c.level)).badge, c.badge) << c.level;
    }
    // A level whose percentage equals a bound belongs to the next step.
    for (int i = 0; i < kIsoSteps - 1; ++i) {
        // The bound is a percentage, so the level to test starts at bound / 100.
        const float bound = isoStep(i).below;
        // The two loops walk one float at a time up and then down until level times 100 stops
        // passing the bound. Where rounding leaves no float exactly on the bound, the equality
        // check is skipped.
        float level = bound / 100.0f;
        while (level * 100.0f < bound)
            level = std::nextafter(level, 1000.0f);
        while (level * 100.0f > bound)
            level = std::nextafter(level, 0.0f);
        if (level * 100.0f == bound) {
            EXPECT_EQ(isoStepOfLevel(level), i + 1) << i;
        }
        // The largest float whose percentage lies below the bound must still belong to step i.
        float below = level;
        while (below * 100.0f >= bound)
            below = std::nextafter(below, 0.0f);
        EXPECT_EQ(isoStepOfLevel(below), i) << i;
        EXPECT_EQ(isoStep(i).iso, kIsoValues[i]);
        EXPECT_EQ(isoStepOfValue(float(kIsoValues[i])), i);
    }
    // 42 is not in the table, so it maps to no step.
    EXPECT_EQ(isoStepOfValue(42.0f), -1);
}

TEST_F(DockTest, EveryBadgeIsInTheIconThemeAt64By20)
{
    // The theme path and name are saved and put back at the end, so later tests see the original
    // theme; only EXPECTs run in between, so the restore always happens.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({":/icons"});
    QIcon::setThemeName("silk");
    for (int i = 0; i < kIsoSteps; ++i) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(isoStep(i).badge));
        EXPECT_FALSE(icon.isNull()) << isoStep(i).badge;
        // The pixmap must come back at exactly 64 by 20; a smaller icon would return a smaller
        // size.
        EXPECT_EQ(icon.pixmap(64, 20).size(), QSize(64, 20)) << isoStep(i).badge;
    }
    for (const char* name : {"Layer_01_lighten+selective", "DeNoiseRGB_Eye", "KontextMenuDeleteAll",
                             "FilterListArtisticInActive", "PluginSendTo"})
        EXPECT_FALSE(QIcon::fromTheme(QLatin1String(name)).isNull()) << name;
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}

TEST_F(DockTest, NoiseDisplayBadgesAndIsoLabel)
{
    // Source level 0.005 lies in step 1, so the before-ISO becomes that step's 80.
    m_pDock->showNoiseLevel(true, 0.005f);
    EXPECT_EQ(m_pDock->m_fDeNoiseBeforeIso, 80.0f);
    EXPECT_EQ(m_pDock->m_pSourceBadge->property("badge"), "iso000080");
    // A result level sets only the result badge and leaves the before-ISO alone.
    m_pDock->showNoiseLevel(false, 1.9f);
    EXPECT_EQ(m_pDock->m_pResultBadge->property("badge"), "iso4million");
    EXPECT_EQ(m_pDock->m_fDeNoiseBeforeIso, 80.0f);
    // In batch mode the source badge keeps its old name, while the before-ISO becomes 50, the ISO
    // of level 0's step.
    MP_SetBatchMode(1);
    m_pDock->showNoiseLevel(true, 0.0f);
    m_pDock->clearNoiseBadge(true);
    MP_SetBatchMode(0);
    EXPECT_EQ(m_pDock->m_pSourceBadge->property("badge"), "iso000080");
    EXPECT_EQ(m_pDock->m_fDeNoiseBeforeIso, 50.0f);
    // A negative level shows the text but leaves the result badge empty.
    m_pDock->showResultNoise(QStringLiteral("---"), -1.0f);
    EXPECT_EQ(m_pDock->m_pResultNoiseText->text(), "---");
    EXPECT_EQ(m_pDock->m_pResultBadge->property("badge"), "");
    // The result level is stored as given, not rounded to a step.
    m_pDock->showResultNoise(QStringLiteral(" 1.2%"), 0.018f);
    EXPECT_EQ(m_pDock->m_fResultNoiseLevel, 0.018f);

    struct Case {
        int iso;
        const char* text;
    };
    // An unknown ISO (-1), an ordinary one and one above 60000 each get their own text; the two
    // trailing spaces belong to the label text.
    for (const Case& c : {Case{-1, "unbekannt  "}, Case{800, "ISO 800  "}, Case{65535, "ISO > 60000  "}}) {
        m_pDock->setIsoLabel(c.iso);
        EXPECT_EQ(m_pDock->m_pIsoValueLabel->text(), c.text);
    }
}

// Every readout of the group holds the widest value it shows whole, inside
// the group and beside its caption, in each language: the noise percentages
// up to "100.0%" (a readout sized for "---" showed ":0.2%" for 10.2 %) and
// the ISO value.
TEST_F(DockTest, EveryReadoutShowsItsWholeValueInEachLanguage)
{
    using D = HDRPostProcessingDockWidget;
    // Each readout pairs a setter member pointer with a label member pointer, so one loop covers
    // all three readouts.
    struct SReadout {
        const char* name;
        void (D::*set)(const QString&);
        QLabel* D::*label;
    };
    const SReadout readouts[] = {{"source", &D::setSourceNoiseText, &D::m_pSourceNoiseText},
                                 {"result", &D::setResultNoiseText, &D::m_pResultNoiseText},
                                 {"colour", &D::setColorNoiseText, &D::m_pColorNoiseValue}};
    // The list includes "10.2%" and the widest "100.0%", plus " 99.9%" with its leading space.
    const QStringList percentages = {"---", " 5.0%", "10.2%", "99.9%", " 99.9%", "100.0%"};
    for (const char* locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        // The dock is rebuilt after the translator is installed, so its captions and readouts are
        // laid out in that language.
        ASSERT_TRUE(translator.load(QStringLiteral(MP_PRESETS_QM_DIR "/talvorn_") + locale));
        QCoreApplication::installTranslator(&translator);
        // Assigning a new dock destroys the fixture's dock, so the host's pointer must be set to
        // the new one.
        m_pDock = std::make_unique<D>(QStringLiteral("Expertenmodus"));
        m_host.m_pDock = m_pDock.get();
        m_pDock->setPostProcessing(&m_chain);
        m_pDock->m_pFinishModeButton->click();
        // The colour-noise caption and value are shown by hand, so their layout is checked as
        // well.
        m_pDock->m_pColorNoiseCaption->show();
        m_pDock->m_pColorNoiseValue->show();
        m_pDock->show();
        const auto expectWhole = [this](const QLabel* label) {
            QCoreApplication::processEvents();  // the layout
            const QMargins margins = label->contentsMargins();
            // The needed width is the text's advance plus the left and right contents margins plus
            // the label margin on both sides.
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) +
                               margins.left() + margins.right() + 2 * label->margin();
            EXPECT_TRUE(label->isVisible());
            EXPECT_GE(label->width(), needed) << label->text().toStdString();
            // The right edge of the label must stay inside the group's contents rectangle.
            EXPECT_LE(label->geometry().right(), m_pDock->m_pDeNoiseGroup->contentsRect().right())
                << label->text().toStdString();
            // No visible direct child of the group may overlap the label.
            for (const QWidget* other :
                 m_pDock->m_pDeNoiseGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != label && other->isVisible())
                    EXPECT_FALSE(other->geometry().intersects(label->geometry()))
                        << label->text().toStdString() << " overlaps "
                        << other->metaObject()->className();
        };
        for (const SReadout& readout : readouts)
            for (const QString& text : percentages) {
                SCOPED_TRACE(readout.name);
                (m_pDock.get()->*readout.set)(text);
                expectWhole(m_pDock.get()->*readout.label);
            }
        for (int iso : {-1, 800, 65535, 409600}) {
            m_pDock->setIsoLabel(iso);
            expectWhole(m_pDock->m_pIsoValueLabel);
        }
        // The dock is destroyed while its translator is still installed; TearDown later resets an
        // already empty pointer.
        m_pDock.reset();
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(DockTest, LevelSearchWalksUpReversesOnceAndKeepsTheNearestStep)
{
    struct Case {
        float at1250;
        QStringList selected;
        float iso;
    };
    const QStringList up = {"percent ISO 800", "percent ISO 1000", "percent ISO 1250"};
    // The nearest step is the last one applied: it is not applied again.
    for (const Case& c : {Case{0.006f, up, 1250.0f}, Case{0.001f, up + QStringList{"percent ISO 1000"}, 1000.0f}}) {
        // The tiles and selections are reset for each case; the start is ISO 800, step 8.
        m_host.m_tiles.clear();
        m_host.m_selected.clear();
        m_host.addIsoTiles({{800, 0.02f}, {1000, 0.012f}, {1250, c.at1250}});
        m_pDock->m_fDeNoiseBeforeIso = 800.0f;
        // Arming is needed before the click; without it only the tile of the current step is
        // applied, as shown at the end.
        m_pDock->armDenoiseAutoLevelSearch();
        m_pDock->deNoiseAutoButtonClicked();
        // With 0.006 at ISO 1250 the search keeps 1250, which was already applied last. With 0.001
        // it ends on 1000, which is not the last applied, so 1000 is selected once more.
        EXPECT_EQ(m_host.m_selected, c.selected);
        // The first tile's result is drawn right after its selection; the
        // search's runs only measure; the display is released once.
        EXPECT_EQ(m_host.m_iShownSelections, 0);
        // Exactly one held result is drawn, right after the first selection.
        EXPECT_EQ(m_host.m_heldResultsShown, QList<int>({1}));
        EXPECT_EQ(m_host.m_holds, QList<bool>({true, false}));
        m_host.m_holds.clear();
        m_host.m_heldResultsShown.clear();
        EXPECT_EQ(m_pDock->m_fDeNoiseBeforeIso, c.iso);
        EXPECT_FALSE(m_pDock->m_bDeNoiseAutoLevelSearch);
        // The engine's automatic step returns to 0 when the search ends.
        EXPECT_EQ(MP_GetDeNoiseAutoStep(), 0);
        EXPECT_TRUE(m_pDock->m_pDeNoiseAutoButton->isChecked());
        EXPECT_FALSE(m_pDock->m_pDeNoiseLevelButtons[1]->isHidden());
    }
    // Without the search armed only the tile of the current step is applied.
    m_host.m_selected.clear();
    // Unarmed, the click applies only the current step, ISO 1000 as kept by the last case. It
    // clicks filter button 2 and neither holds nor draws a held result.
    m_pDock->deNoiseAutoButtonClicked();
    EXPECT_EQ(m_host.m_selected, QStringList({"percent ISO 1000"}));
    EXPECT_TRUE(m_host.m_filterClicks.count(2) > 0);
    EXPECT_TRUE(m_host.m_holds.isEmpty());
    EXPECT_TRUE(m_host.m_heldResultsShown.isEmpty());
    EXPECT_EQ(m_host.m_iShownSelections, 1);
}

TEST_F(DockTest, LevelSearchStaysInsideTheTableAndStopsAfter28Iterations)
{
    struct Case {
        float start;       // the ISO the search starts from
        float level;       // every tile's result level
        int selections;    // tile selections, each one chain run
        const char* far;   // the farthest tile reached
        const char* last;  // the tile applied last
        float iso;         // the ISO kept at the end
    };
    // Preview mode: the chain run leaves the result level alone, so the search
    // walks one way: up to step 29, down to step 0, or 28 steps from an
    // unknown value. All distances tie, so the first measured step wins (an
    // unknown start measures none and nothing is applied at the end).
    m_host.m_bPreviewMode = true;
    // From step 8 with level 0.5, the search walks up through steps 8 to 29 (22 tiles) and then
    // reapplies ISO 800, 23 selections in all. With level 0 it walks down through steps 8 to 0 (9
    // tiles) plus that reapply, 10 in all. From 42 it covers steps 0 to 27, 28 tiles, ending at
    // ISO 1000000.
    for (const Case& c : {Case{800.0f, 0.5f, 23, "percent ISO 4000000", "percent ISO 800", 800.0f},
                          Case{800.0f, 0.0f, 10, "percent ISO 50", "percent ISO 800", 800.0f},
                          Case{42.0f, 0.5f, 28, "percent ISO 1000000", "percent ISO 1000000", 42.0f}}) {
        m_host.m_tiles.clear();
        m_host.m_selected.clear();
        m_host.m_sHighlighted.clear();
        m_host.addIsoTiles(everyStep(c.level));
        // The result level is preset, because in preview mode the fake host's selections never
        // change it.
        m_pDock->m_fResultNoiseLevel = c.level;
        m_pDock->m_fDeNoiseBeforeIso = c.start;
        m_pDock->armDenoiseAutoLevelSearch();
        m_pDock->deNoiseAutoButtonClicked();
        EXPECT_EQ(m_host.m_selected.size(), c.selections) << c.start << " " << c.level;
        EXPECT_TRUE(m_host.m_selected.contains(QLatin1String(c.far))) << c.far;
        EXPECT_EQ(m_host.m_selected.value(m_host.m_selected.size() - 1), QLatin1String(c.last));
        EXPECT_EQ(m_pDock->m_fDeNoiseBeforeIso, c.iso) << c.start;
    }
}

TEST_F(DockTest, LevelButtonsSharpenAndCustomise)
{
    m_host.addIsoTiles(everyStep(0.01f));
    m_host.m_tiles.insert(QStringLiteral("sharpen ISO 800"), 0.01f);
    m_pDock->m_fDeNoiseBeforeIso = 800.0f;
    // The search is disarmed, so this first click only applies the current step's tile.
    m_pDock->m_bDeNoiseAutoLevelSearch = false;
    m_pDock->deNoiseAutoButtonClicked();
    m_host.m_selected.clear();
    // The checked level button: stays checked, nothing starts.
    m_pDock->m_pDeNoiseLevelButtons[1]->click();
    EXPECT_TRUE(m_pDock->m_pDeNoiseLevelButtons[1]->isChecked());
    EXPECT_TRUE(m_host.m_selected.isEmpty());
    // Another level: exactly it is checked and the search runs.
    m_pDock->m_pDeNoiseLevelButtons[2]->click();
    // Another level button unchecks the previous one, runs the search, and leaves it disarmed
    // afterwards.
    EXPECT_FALSE(m_pDock->m_pDeNoiseLevelButtons[1]->isChecked());
    EXPECT_TRUE(m_pDock->m_pDeNoiseLevelButtons[2]->isChecked());
    EXPECT_FALSE(m_host.m_selected.isEmpty());
    EXPECT_FALSE(m_pDock->m_bDeNoiseAutoLevelSearch);

    m_host.m_selected.clear();
    m_pDock->m_pDeNoiseSharpenAutoButton->click();
    // The fake host gives prefix "sharpen" for filter 3, so the sharpen button applies "sharpen
    // ISO 800" and clicks filter button 3.
    EXPECT_EQ(m_host.m_selected, QStringList({"sharpen ISO 800"}));
    EXPECT_EQ(m_host.m_filterClicks.last(), 3);
    EXPECT_FALSE(m_pDock->m_pDeNoiseAutoButton->isChecked());
    // In sharpen mode the automatic button is unchecked and the level buttons are hidden.
    EXPECT_TRUE(m_pDock->m_pDeNoiseLevelButtons[0]->isHidden());

    // The original button clicks filter 2. Clicked again while filter 2 is already checked, it
    // activates the first visible preset once.
    m_pDock->m_pDeNoiseOriginalButton->click();
    EXPECT_TRUE(m_pDock->m_pDeNoiseOriginalButton->isChecked());
    EXPECT_FALSE(m_pDock->m_pDeNoiseSharpenAutoButton->isChecked());
    EXPECT_EQ(m_host.m_filterClicks.last(), 2);
    m_host.m_iCheckedFilter = 2;
    m_pDock->m_pDeNoiseOriginalButton->click();
    EXPECT_EQ(m_host.m_iFirstVisible, 1);
}

TEST_F(DockTest, LuminanceButtonsViewsAndTheEnableRule)
{
    QSignalSpy update(m_pDock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // On construction button 9 is checked and the weights 0.3, 0.5, 0.2 are passed to the host.
    EXPECT_TRUE(m_pDock->m_pDeNoiseRGBButtons[9]->isChecked());
    EXPECT_EQ(m_host.m_weights, std::vector<float>({0.3f, 0.5f, 0.2f}));
    // Clicking the button that is already checked causes no recalculation, no run request and no
    // preview call.
    m_pDock->m_pDeNoiseRGBButtons[9]->click();
    EXPECT_TRUE(m_pDock->m_pDeNoiseRGBButtons[9]->isChecked());
    EXPECT_EQ(m_host.m_iSeriesRecalculations, 0);
    EXPECT_EQ(update.count(), 0);
    EXPECT_TRUE(m_host.m_previewCalls.isEmpty());
    // Button 2 sets the weights to 0.7, 0.15, 0.15 and unchecks button 9.
    m_pDock->m_pDeNoiseRGBButtons[2]->click();
    EXPECT_EQ(m_host.m_weights, std::vector<float>({0.7f, 0.15f, 0.15f}));
    EXPECT_FALSE(m_pDock->m_pDeNoiseRGBButtons[9]->isChecked());
    EXPECT_EQ(m_host.m_iSeriesRecalculations, 1);
    // The shared weights change every tile: the thumbnails pause first and
    // are rendered again after the series.
    EXPECT_EQ(m_host.m_previewCalls, QStringList({"stop", "recalculate", "update highlighted"}));
    // The weights change marks the chain both as changed and as a transient change.
    EXPECT_TRUE(m_chain.changed && m_chain.transientChange);
    EXPECT_FALSE(m_pDock->isAutoLuminanceWeights());
    // Button 0 switches to automatic weights.
    m_pDock->m_pDeNoiseRGBButtons[0]->click();
    EXPECT_TRUE(m_pDock->isAutoLuminanceWeights());

    update.clear();
    // View 6 shows the difference slider and disables the automatic button; clicking it again
    // returns to view 0. Each of the two toggles emits one run request.
    m_pDock->m_pDeNoiseViewButtons[6]->click();
    EXPECT_EQ(m_pDock->denoiseViewMode(), 6);
    EXPECT_FALSE(m_pDock->m_pDifferenceSlider->isHidden());
    EXPECT_FALSE(m_pDock->m_pDeNoiseAutoButton->isEnabled());
    m_pDock->m_pDeNoiseViewButtons[6]->click();
    EXPECT_EQ(m_pDock->denoiseViewMode(), 0);
    EXPECT_TRUE(m_pDock->m_pDifferenceSlider->isHidden());
    EXPECT_TRUE(m_pDock->m_pDeNoiseAutoButton->isEnabled());
    EXPECT_EQ(update.count(), 2);
    // Clicking view 0 while it is already the mode keeps it checked and emits nothing.
    m_pDock->m_pDeNoiseViewButtons[0]->click();
    EXPECT_TRUE(m_pDock->m_pDeNoiseViewButtons[0]->isChecked());
    EXPECT_EQ(update.count(), 2);

    // Show areas: engine switch, colour noise shown, preset buttons off.
    m_pDock->m_pDeNoiseViewButtons[3]->click();
    // While areas are shown, the view mode reads 0 even though view 3 was picked, and the sharpen
    // and level buttons are disabled.
    m_pDock->m_pDeNoiseShowButton->click();
    EXPECT_EQ(MP_GetDeNoiseShow(), 1);
    EXPECT_EQ(m_pDock->denoiseViewMode(), 0);
    EXPECT_FALSE(m_pDock->m_pColorNoiseValue->isHidden());
    EXPECT_FALSE(m_pDock->m_pDeNoiseSharpenAutoButton->isEnabled());
    EXPECT_FALSE(m_pDock->m_pDeNoiseLevelButtons[0]->isEnabled());
    // Switching the display off again restores the engine flag, hides the colour noise and
    // re-enables the preset buttons.
    m_pDock->m_pDeNoiseShowButton->click();
    EXPECT_EQ(MP_GetDeNoiseShow(), 0);
    EXPECT_TRUE(m_pDock->m_pColorNoiseValue->isHidden());
    EXPECT_TRUE(m_pDock->m_pDeNoiseSharpenAutoButton->isEnabled());
}
