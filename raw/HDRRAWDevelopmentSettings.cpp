// "rawdev.ini": the import options dialog's widget states between runs, one
// top-level key per control, the key being the control's object name.
#include "HDRRAWDevelopmentWindow.h"

#include "RawHost.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QSettings>
#include <QTextStream>

#include <cmath>

namespace {

// The stored controls in file order.
const char* const kStoredControls[] = {"Typ1Button",
                                       "Typ2Button",
                                       "Typ3Button",
                                       "Typ4Button",
                                       "Typ5Button",
                                       "Typ6Button",
                                       "Typ7Button",
                                       "Typ8Button",
                                       "Typ9Button",
                                       "m_pColorspaceGroupBox",
                                       "m_pColorspaceComboBox",
                                       "m_pOrientationCheckBox",
                                       "m_pRAWOptimizeCheckBox",
                                       "m_pScaleSpinBox",
                                       "m_pScaleComboBox",
                                       "m_pWhiteBalanceGroupBox",
                                       "m_pDenoiseGroupBox",
                                       "m_pDenoiseQualityButton1",
                                       "m_pDenoiseQualityButton2",
                                       "m_pDenoiseQualityButton3",
                                       "m_pDenoiseSlider",
                                       "m_pDenoiseDarkCheckBox",
                                       "m_pDenoiseHotPixelCheckBox",
                                       "m_pOptimizeGroupBox",
                                       "m_pOptimizeExposureCheckBox",
                                       "m_pOptimizeDarkGreyCheckBox",
                                       "m_pOptimizeLightsCheckBox",
                                       "m_pOptimizeUseSensorDataCheckBox",
                                       "m_pAlignmentGroupBox",
                                       "m_pAlignmentQualityButton1",
                                       "m_pAlignmentQualityButton2",
                                       "m_pAlignmentQualityButton3",
                                       "m_pAlignmentQualityButton4",
                                       "m_pAlignmentAutoCropCheckBox",
                                       "m_pAlignmentReduceArtifactsComboBox",
                                       "m_pAlignmentDisplacementCheckBox",
                                       "m_pAlignmentRotateCheckBox",
                                       "m_pAlignmentZoomCheckBox",
                                       "m_pAlignmentDetailCheckBox",
                                       "m_pAlignmentMicroDetailsCheckBox",
                                       "m_pAlignmentAlignGeneticCheckBox",
                                       "m_pDeGhostGroupBox",
                                       "m_pDeGhostLocalCheckBox",
                                       "m_pDeGhostLocalComboBox",
                                       "m_pDeGhostBlendSlider",
                                       "m_pDeGhostSlider",
                                       "m_pDeGhostPanoramaCheckBox",
                                       "m_pShowAgainCheckBox"};
// Adding or removing a key must change this count as well, or the build fails.
static_assert(std::size(kStoredControls) == 48, "rawdev.ini holds 48 keys");

// The first matching cast decides the stored type: a float for sliders, an int index for combo
// boxes, a double for spin boxes, and a bool for group boxes and buttons. Any other control yields
// an invalid QVariant.
QVariant stateOf(const QObject* control)
{
    if (auto* slider = qobject_cast<const HDRSlider*>(control))
        return QVariant(slider->valueNormalized());
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return QVariant(combo->currentIndex());
    if (auto* spin = qobject_cast<const QDoubleSpinBox*>(control))
        return QVariant(spin->value());
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return QVariant(group->isChecked());
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return QVariant(button->isChecked());
    return QVariant();
}

// Writes the key and the value that were not applied to standard output.
void skipLine(const QString& key, const QVariant& value)
{
    QTextStream(stdout) << "HDRRAWDevelopmentWindow::restoreWidgetStates() -> Ignoring '" << key
                        << "' = " << value.toString() << Qt::endl;
}

// Applies a stored state; values that do not fit the control are left out
// and the control keeps its state.
void applyState(QObject* control, const QString& key, const QVariant& value)
{
    // Sliders take only readable values from 0 to 1; a stored 1.5, for example, is logged and
    // skipped.
    bool ok = true;
    if (auto* slider = qobject_cast<HDRSlider*>(control)) {
        const float v = value.toFloat(&ok);
        if (ok && v >= 0.0f && v <= 1.0f)
            slider->setValueNormalized(v);
        else
            skipLine(key, value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The index must fit the current item count, so 5 with three items is skipped.
        const int index = value.toInt(&ok);
        if (ok && index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
        else
            skipLine(key, value);
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
        // Any finite number is passed on, and the spin box's own range then clamps it.
        const double v = value.toDouble(&ok);
        if (ok && std::isfinite(v))
            spin->setValue(v);
        else
            skipLine(key, value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // Group boxes and buttons take the bool as QVariant::toBool gives it, with no further
        // check.
        group->setChecked(value.toBool());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(value.toBool());
    }
}

}  // namespace

// The name "rawdev" gives the settings folder path followed by "rawdev.ini".
QString HDRRAWDevelopmentWindow::widgetStatesPath(const QString& name)
{
    return rawHost().settingsPath() + name + ".ini";
}

// Controls not found among the window's children are left out of the file; each found one is
// written under its object name.
bool HDRRAWDevelopmentWindow::saveWidgetStates(const QString& name)
{
    QList<QPair<const char*, QVariant>> states;
    for (const char* key : kStoredControls)
        if (const QObject* control = findChild<QObject*>(key))
            states.append({key, stateOf(control)});
    const QString path = widgetStatesPath(name);
    QString why;
    // The whole file is written in one call through the lambda. On failure the reason in why is
    // logged and false is returned.
    const bool written = MP_WriteIniWhole(
        path,
        [&states](QSettings& settings) {
            for (const auto& [key, state] : states)
                settings.setValue(key, state);
        },
        MP_IniKeep, &why);
    if (!written)
        logUnwrittenFile(path, why);
    return written;
}

void HDRRAWDevelopmentWindow::restoreWidgetStates(const QString& name)
{
    const QString path = widgetStatesPath(name);
    // Without a file the controls keep their current states. A key missing from the file, or one
    // with no matching child, leaves that control untouched.
    if (QFile::exists(path)) {
        QSettings settings(path, QSettings::IniFormat);
        for (const char* key : kStoredControls) {
            QObject* control = findChild<QObject*>(key);
            if (control && settings.contains(key))
                applyState(control, key, settings.value(key));
        }
    }
    // Runs whether or not a file exists, and after every state is applied, so it works with the
    // final values.
    updateDeGhostLocalCombo();
}
