// The dock's keys in project files (group "PostProcessingDock"): written in
// a fixed order; the reader takes any subset and resets several areas to
// their start values whatever the file holds.
#include "HDRPostProcessingDockWidget.h"

#include "PostProcessingDockHost.h"

#include "GUI/HDRCollapsible.h"
#include "MP_State.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

namespace {

// The trailing slash makes every key built by key() a child of this group.
const QString kGroup = QStringLiteral("PostProcessingDock/");

// The order matches the indices of m_pCategoryButtons, so index 6 is the panorama button.
const char* const kCategoryKeys[7] = {"EnhanceButton", "GeometryButton", "ExposureButton", "ColorizeButton",
                                      "SmoothButton",  "ArtisticButton", "PanoramaButton"};
// The order matches the indices of m_bOptimizerChecked and m_fOptimizerOffsets.
const char* const kOptimizerNames[5] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};
// The order matches the seven-entry button array built in both SaveProject and LoadProject; the
// two arrays must stay in step.
const char* const kDenoiseKeys[7] = {"DeNoiseAutoLevel1Button", "DeNoiseAutoLevel2Button",
                                     "DeNoiseAutoLevel3Button", "DeNoiseShowButton",
                                     "DeNoiseAutoButton",       "DeNoiseSharpenAutoButton",
                                     "DeNoiseOriginalButton"};

QString key(const QString& name) { return kGroup + name; }

}  // namespace

// The path and error-message arguments are ignored, and the method always reports success.
bool HDRPostProcessingDockWidget::Save(QSettings* settings, const QString&, QString*)
{
    SaveProject(settings);
    return true;
}

void HDRPostProcessingDockWidget::Load(QSettings* settings, const QString&) { LoadProject(settings); }

// Writes every key on each save. The names must match LoadProject exactly, including the
// "ParnoramaMode" spelling, or the reader will not find them.
void HDRPostProcessingDockWidget::SaveProject(QSettings* s)
{
    auto put = [s](const QString& name, const QVariant& value) { s->setValue(key(name), value); };
    put(QStringLiteral("ToneMapping"), m_pTonemappingSection->isExpanded());
    put(QStringLiteral("PostProcess"), m_pPostProcessSection->isExpanded());
    put(QStringLiteral("Radar"), m_pRadarSection->isExpanded());
    for (int i = 0; i < 7; ++i)
        put(QLatin1String(kCategoryKeys[i]), m_pCategoryButtons[size_t(i)]->isChecked());
    put(QStringLiteral("ParnoramaMode"), m_pPanoramaModeCheckBox->isChecked());
    put(QStringLiteral("RadiusDisplay"), m_pRadiusDisplayButton->isChecked());
    put(QStringLiteral("GreyScaleColor"), m_fGreyHue);
    put(QStringLiteral("GreyScaleSaturation"), m_fGreyIntensity);
    // FilmTyp is always written as 0; LoadProject does not read it and resets the film table
    // instead.
    put(QStringLiteral("FilmTyp"), 0);
    put(QStringLiteral("FilmTypPrePost"), int(MP_GetFilmTypPrePost()));
    put(QStringLiteral("FilmTypIntensitySlider"), m_FilmTypes.intensity());
    put(QStringLiteral("FilmTypGrainingSlider"), m_FilmTypes.graining());
    put(QStringLiteral("TonemappingMultipleMode"), int(MP_GetTonemappingMultipleMode()));
    put(QStringLiteral("TonemappingEdgeProtectExponent"), m_fEdgeProtect);
    put(QStringLiteral("StructureDetectionTyp"), m_iStructureType);
    put(QStringLiteral("StructureDetectionValueSmooth"), m_fStructureSmooth);
    for (int v = 0; v < 4; ++v)
        put(QStringLiteral("StructureDetectionValue%1").arg(v + 1), m_fStructureValues[size_t(v)]);
    // This writes 11 × 4 = 44 keys. The "/" in the name makes QSettings nest them; for example, t
    // = 2 and v = 0 gives "PostProcessingDock/StructureDetectionRecoverTyp2/Value1".
    for (int t = 0; t < 11; ++t)
        for (int v = 0; v < 4; ++v)
            put(QString::asprintf("StructureDetectionRecoverTyp%d/Value%d", t, v + 1),
                m_fStructureRemembered[size_t(t)][size_t(v)]);
    put(QStringLiteral("m_pOptimizeOpacitySlider"), m_fOptimizeOpacity);
    for (int i = 0; i < 5; ++i)
        put(QStringLiteral("Optimizer%1Checked").arg(QLatin1String(kOptimizerNames[i])), m_bOptimizerChecked[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        put(QStringLiteral("Optimizer%1Trend").arg(QLatin1String(kOptimizerNames[i])), m_fOptimizerOffsets[size_t(i)]);
    put(QStringLiteral("RadarActualX"), m_fRadarActualX);
    put(QStringLiteral("RadarActualY"), m_fRadarActualY);
    put(QStringLiteral("RadarMode"), m_iRadarMode);
    put(QStringLiteral("RadarLastX"), m_fRadarLastX);
    put(QStringLiteral("RadarLastY"), m_fRadarLastY);
    put(QStringLiteral("RadarLocked"), m_bRadarLocked);
    // Keys are numbered from 0, giving DeNoiseRGBButton0 to DeNoiseRGBButton9.
    for (int n = 0; n < 10; ++n)
        put(QStringLiteral("DeNoiseRGBButton%1").arg(n), m_pDeNoiseRGBButtons[size_t(n)]->isChecked());
    // The order must match kDenoiseKeys.
    const std::array<QPushButton*, 7> denoise = {m_pDeNoiseLevelButtons[0], m_pDeNoiseLevelButtons[1],
                                                 m_pDeNoiseLevelButtons[2], m_pDeNoiseShowButton,
                                                 m_pDeNoiseAutoButton,      m_pDeNoiseSharpenAutoButton,
                                                 m_pDeNoiseOriginalButton};
    for (int i = 0; i < 7; ++i)
        put(QLatin1String(kDenoiseKeys[i]), denoise[size_t(i)]->isChecked());
    put(QStringLiteral("DeNoiseBeforeIso"), m_fDeNoiseBeforeIso);
}

// Reads only part of what SaveProject writes. The film type, light effect and structure values are
// reset whatever the file holds. Keys not read here, such as the optimizer and radar keys, do not
// affect the dock.
void HDRPostProcessingDockWidget::LoadProject(QSettings* s)
{
    auto has = [s](const QString& name) { return s->contains(key(name)); };
    auto get = [s](const QString& name) { return s->value(key(name), QVariant()); };
    IPostProcessingDockHost& host = postProcessingDockHost();

    // A missing key gives an invalid QVariant, which converts to false, so that section stays
    // collapsed.
    m_pTonemappingSection->setExpanded(get(QStringLiteral("ToneMapping")).toBool());
    m_pPostProcessSection->setExpanded(get(QStringLiteral("PostProcess")).toBool());
    // Each category button takes its stored state (missing: off); one filter run.
    for (int i = 0; i < 6; ++i)
        m_pCategoryButtons[size_t(i)]->setChecked(get(QLatin1String(kCategoryKeys[i])).toBool());
    m_pCategoryButtons[6]->setChecked(has(QLatin1String(kCategoryKeys[6])) &&
                                      get(QLatin1String(kCategoryKeys[6])).toBool());
    // setChecked does not emit clicked, so setting the buttons causes no filter run of its own.
    // This single call filters once with all seven states in place.
    updateFilterList();

    m_pPanoramaModeCheckBox->setChecked(has(QStringLiteral("ParnoramaMode")) &&
                                        get(QStringLiteral("ParnoramaMode")).toBool());
    // The engine's panorama and radius-display states are set from the controls after loading, so
    // the two always agree.
    MP_SetPanoramaMode(m_pPanoramaModeCheckBox->isChecked() ? 1 : 0);
    m_pRadiusDisplayButton->setChecked(has(QStringLiteral("RadiusDisplay")) &&
                                       get(QStringLiteral("RadiusDisplay")).toBool());
    MP_SetRadiusDisplay(m_pRadiusDisplayButton->isChecked() ? 1 : 0);

    // The grey values are taken only as a pair. If either key is missing, both fall back to hue
    // 0.5 and intensity 0.0 before being pushed to the host.
    if (has(QStringLiteral("GreyScaleColor")) && has(QStringLiteral("GreyScaleSaturation"))) {
        m_fGreyHue = get(QStringLiteral("GreyScaleColor")).toFloat();
        m_fGreyIntensity = get(QStringLiteral("GreyScaleSaturation")).toFloat();
    } else {
        m_fGreyHue = 0.5f;
        m_fGreyIntensity = 0.0f;
    }
    host.setGreyScaleForAll(m_fGreyHue, m_fGreyIntensity);

    // The film table always returns to its first entry; the stored FilmTyp and slider keys are not
    // used.
    m_FilmTypes.resetToFirstEntry();
    host.setFilmTypeForAll(currentFilmType());
    InitializeLightEffect();
    // FilmTypPrePost defaults to 1 when absent.
    MP_SetFilmTypPrePost(has(QStringLiteral("FilmTypPrePost")) ? get(QStringLiteral("FilmTypPrePost")).toInt() : 1);
    resetStructureValues();

    // The SplittedMode keys are not written by SaveProject; they apply only when a file contains
    // them. SetupDockWidgetByMode then lays out the dock for whatever mode the buttons show.
    if (has(QStringLiteral("SplittedModeExpertChecked")))
        m_pExpertModeButton->setChecked(get(QStringLiteral("SplittedModeExpertChecked")).toBool());
    if (has(QStringLiteral("SplittedModeFinishChecked")))
        m_pFinishModeButton->setChecked(get(QStringLiteral("SplittedModeFinishChecked")).toBool());
    SetupDockWidgetByMode();

    // A missing key leaves that button as it was, rather than turning it off.
    for (int n = 0; n < 10; ++n) {
        const QString name = QStringLiteral("DeNoiseRGBButton%1").arg(n);
        if (has(name))
            m_pDeNoiseRGBButtons[size_t(n)]->setChecked(get(name).toBool());
    }
    const std::array<QPushButton*, 7> denoise = {m_pDeNoiseLevelButtons[0], m_pDeNoiseLevelButtons[1],
                                                 m_pDeNoiseLevelButtons[2], m_pDeNoiseShowButton,
                                                 m_pDeNoiseAutoButton,      m_pDeNoiseSharpenAutoButton,
                                                 m_pDeNoiseOriginalButton};
    for (int i = 0; i < 7; ++i)
        if (has(QLatin1String(kDenoiseKeys[i])))
            denoise[size_t(i)]->setChecked(get(QLatin1String(kDenoiseKeys[i])).toBool());
    MP_SetDeNoiseShow(m_pDeNoiseShowButton->isChecked() ? 1 : 0);
    // The three level buttons are visible only while the auto button is checked.
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        b->setVisible(m_pDeNoiseAutoButton->isChecked());
    if (has(QStringLiteral("DeNoiseBeforeIso")))
        m_fDeNoiseBeforeIso = get(QStringLiteral("DeNoiseBeforeIso")).toFloat();
    // Only the first checked button's preset is applied. For example, if buttons 3 and 7 are
    // checked, only preset 3 is applied; if none is checked, no preset is applied.
    for (int n = 0; n < 10; ++n) {
        if (m_pDeNoiseRGBButtons[size_t(n)]->isChecked()) {
            applyLuminanceWeightPreset(n);
            break;
        }
    }
    // Runs last, so button enabling reflects all the states loaded above.
    updateDenoiseButtonsEnabled();
}
