// The import options as the model and the main window read them, and the
// group switches used around openings by command line, message or drop.
#include "HDRRAWDevelopmentWindow.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>

// Returns the 1-based number of the first checked type button, or 0 when none of the nine is
// checked; the third button checked gives 3.
int HDRRAWDevelopmentWindow::getImageType() const
{
    for (int i = 0; i < 9; ++i)
        if (m_pTypButtons[i]->isChecked())
            return i + 1;
    return 0;
}

bool HDRRAWDevelopmentWindow::isColorSpaceEnabled() const
{
    return m_pColorspaceGroupBox->isChecked();
}
int HDRRAWDevelopmentWindow::getColorSpaceIndex() const
{
    return m_pColorspaceComboBox->currentIndex();
}
bool HDRRAWDevelopmentWindow::isWhiteBalanceEnabled() const
{
    return m_pWhiteBalanceGroupBox->isChecked();
}
double HDRRAWDevelopmentWindow::getScalePercent() const { return m_pScaleSpinBox->value(); }
int HDRRAWDevelopmentWindow::getScaleMethod() const { return m_pScaleComboBox->currentIndex(); }
bool HDRRAWDevelopmentWindow::isDenoiseEnabled() const { return m_pDenoiseGroupBox->isChecked(); }

// The highest checked button wins. With no button checked the result falls back to 1, the same as
// button 1; only button 0 alone gives 0.
int HDRRAWDevelopmentWindow::getDenoiseQuality() const
{
    if (m_pDenoiseQualityButtons[2]->isChecked())
        return 2;
    if (m_pDenoiseQualityButtons[1]->isChecked() || !m_pDenoiseQualityButtons[0]->isChecked())
        return 1;
    return 0;
}

float HDRRAWDevelopmentWindow::getDenoiseStrength() const
{
    return m_pDenoiseSlider->valueNormalized();
}
bool HDRRAWDevelopmentWindow::isDenoiseDarkChecked() const
{
    return m_pDenoiseDarkCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isHotPixelChecked() const
{
    return m_pDenoiseHotPixelCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isOptimizeEnabled() const { return m_pOptimizeGroupBox->isChecked(); }
bool HDRRAWDevelopmentWindow::isOptimizeExposureChecked() const
{
    return m_pOptimizeExposureCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isOptimizeDarkGreyChecked() const
{
    return m_pOptimizeDarkGreyCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignmentEnabled() const
{
    return m_pAlignmentGroupBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignDisplacementChecked() const
{
    return m_pAlignmentDisplacementCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignRotateChecked() const
{
    return m_pAlignmentRotateCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignZoomChecked() const
{
    return m_pAlignmentZoomCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignDetailChecked() const
{
    return m_pAlignmentDetailCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignMicroDetailsChecked() const
{
    return m_pAlignmentMicroDetailsCheckBox->isChecked();
}

// Same scheme over four buttons: 3 or 2 when that button is checked, otherwise 1, unless only
// button 0 is checked, which gives 0.
int HDRRAWDevelopmentWindow::getAlignQuality() const
{
    if (m_pAlignmentQualityButtons[3]->isChecked())
        return 3;
    if (m_pAlignmentQualityButtons[2]->isChecked())
        return 2;
    if (m_pAlignmentQualityButtons[1]->isChecked() || !m_pAlignmentQualityButtons[0]->isChecked())
        return 1;
    return 0;
}

// Sliders report normalized values, not the numbers shown on screen.
float HDRRAWDevelopmentWindow::getAlignSearchRadius() const
{
    return m_pAlignmentSearchRadiusSlider->valueNormalized();
}
float HDRRAWDevelopmentWindow::getAlignAccuracy() const
{
    return m_pAlignmentAccuracySlider->valueNormalized();
}
bool HDRRAWDevelopmentWindow::isAlignGeneticChecked() const
{
    return m_pAlignmentAlignGeneticCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isAlignAutoCropChecked() const
{
    return m_pAlignmentAutoCropCheckBox->isChecked();
}
int HDRRAWDevelopmentWindow::getAlignReduceArtifactsIndex() const
{
    return m_pAlignmentReduceArtifactsComboBox->currentIndex();
}
bool HDRRAWDevelopmentWindow::isDeGhostEnabled() const { return m_pDeGhostGroupBox->isChecked(); }
bool HDRRAWDevelopmentWindow::isDeGhostLocalChecked() const
{
    return m_pDeGhostLocalCheckBox->isChecked();
}
int HDRRAWDevelopmentWindow::getDeGhostLocalMethod() const
{
    return m_pDeGhostLocalComboBox->currentIndex();
}
float HDRRAWDevelopmentWindow::getDeGhostBlend() const
{
    return m_pDeGhostBlendSlider->valueNormalized();
}
float HDRRAWDevelopmentWindow::getDeGhostStrength() const
{
    return m_pDeGhostSlider->valueNormalized();
}
bool HDRRAWDevelopmentWindow::isDeGhostPanoramaChecked() const
{
    return m_pDeGhostPanoramaCheckBox->isChecked();
}
bool HDRRAWDevelopmentWindow::isShowAlwaysChecked() const
{
    return m_pShowAgainCheckBox->isChecked();
}

// Reads every getter once at call time into a single SImportOptions. scalePercent is truncated by
// the int cast, so 49.9 becomes 49.
SImportOptions HDRRAWDevelopmentWindow::importOptions() const
{
    SImportOptions o;
    o.denoise = isDenoiseEnabled();
    o.denoiseQuality = getDenoiseQuality();
    o.denoiseStrength = getDenoiseStrength();
    o.denoiseDark = isDenoiseDarkChecked();
    o.hotPixels = isHotPixelChecked();
    o.optimize = isOptimizeEnabled();
    o.optimizeDarkGrey = isOptimizeDarkGreyChecked();
    o.whiteBalance = isWhiteBalanceEnabled();
    o.colourTemperature = getWhiteBalanceTemperature();
    o.colourSpace = isColorSpaceEnabled();
    o.colourSpaceIndex = getColorSpaceIndex();
    o.alignment = isAlignmentEnabled();
    o.alignDisplacement = isAlignDisplacementChecked();
    o.alignDetail = isAlignDetailChecked();
    o.alignMicroDetails = isAlignMicroDetailsChecked();
    o.alignRotation = isAlignRotateChecked();
    o.alignZoom = isAlignZoomChecked();
    o.alignRadius = getAlignSearchRadius();
    o.alignAccuracy = getAlignAccuracy();
    o.alignCrop = isAlignAutoCropChecked();
    o.alignInterpolation = getAlignReduceArtifactsIndex();
    o.alignRefine = isAlignGeneticChecked();
    o.alignQuality = getAlignQuality();
    o.optimizeExposure = isOptimizeExposureChecked();
    o.deghost = isDeGhostEnabled();
    o.deghostSharpness = getDeGhostStrength();
    o.deghostLocalMtb = isDeGhostLocalChecked();
    o.scalePercent = int(getScalePercent());
    o.scaleMethod = getScaleMethod();
    return o;
}

// This fixed order is shared by saveGroupStates, restoreGroupStates and uncheckAllGroups. index
// must lie from 0 to 6, since it is used without a range check.
QGroupBox* HDRRAWDevelopmentWindow::groupAt(int index) const
{
    QGroupBox* const groups[7] = {
        m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pRAWOptionsGroupBox, m_pDenoiseGroupBox,
        m_pOptimizeGroupBox,   m_pAlignmentGroupBox,    m_pDeGhostGroupBox};
    return groups[index];
}

// Call this before uncheckAllGroups and restoreGroupStates afterwards; restoring without a save
// applies whatever m_SavedGroupStates already holds.
void HDRRAWDevelopmentWindow::saveGroupStates()
{
    for (int i = 0; i < 7; ++i)
        m_SavedGroupStates[i] = groupAt(i)->isChecked();
}

void HDRRAWDevelopmentWindow::restoreGroupStates()
{
    for (int i = 0; i < 7; ++i)
        groupAt(i)->setChecked(m_SavedGroupStates[i]);
}

void HDRRAWDevelopmentWindow::uncheckAllGroups()
{
    for (int i = 0; i < 7; ++i)
        groupAt(i)->setChecked(false);
}

// updateDeGhostLocalCombo is called once the local flag and the method are in place.
void HDRRAWDevelopmentWindow::syncDeghostFromOperatorDock(const SDeghostSettings& dock)
{
    m_pDeGhostGroupBox->setChecked(dock.group);
    m_pDeGhostLocalCheckBox->setChecked(dock.local);
    m_pDeGhostLocalComboBox->setCurrentIndex(dock.localMethod);
    updateDeGhostLocalCombo();
    m_pDeGhostBlendSlider->setValueNormalized(dock.blend);
    m_pDeGhostSlider->setValueNormalized(dock.strength);
    m_pDeGhostPanoramaCheckBox->setChecked(dock.panorama);
}
