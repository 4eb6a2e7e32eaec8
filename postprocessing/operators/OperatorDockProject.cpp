// The HDR operator dock's share of project files, the export buttons of a
// plug-in run and its style refresh.
#include "HDROperatorDockWidget.h"

#include "OperatorDockHost.h"
#include "OperatorListWidget.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Prefix for every key this dock writes to or reads from a project file.
const QString kGroup = QStringLiteral("OperatorDock/");

// Key for one table slider; row 3, entry 12 gives "OperatorDock/Operator0003/Parameter0012".
QString parameterKey(int row, int entry)
{
    return kGroup + QString::asprintf("Operator%04d/Parameter%04d", row, entry);
}

// Sets a slider from a stored position, or to its default when the key is missing.
void restoreSlider(QSettings* settings, const QString& key, HDRSlider* slider)
{
    if (settings->contains(key))
        slider->setValueNormalized(settings->value(key).toFloat());
    else
        slider->resetToDefault();
}

// Style sheet for the parameter stack; the STYLE_ placeholders are filled in by the host's
// expandStyleSheet.
const char kStackStyle[] =
    "QWidget { background: transparent; }"
    "QToolTip { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, "
    "stop:1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px \"Arial\"; "
    "border: 1px outset #STYLE_MAINCOLOR+1; border-style: outset; border-radius: STYLE_BORDERRADIUS; }";

} // namespace

// Creates an export button hidden and appends it to the content layout. The tooltip arrives as an
// untranslated key and is translated here, which is why callers mark it with QT_TR_NOOP.
QPushButton* HDROperatorDockWidget::exportButton(const char* icon, const QString& text, const char* toolTip, int height)
{
    auto* button = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), QStringLiteral("  ") + text, this);
    button->setToolTip(richToolTip(tr(toolTip)));
    button->setFlat(true);
    button->setFixedHeight(height);
    button->hide();
    contentLayout()->addWidget(button);
    return button;
}

void HDROperatorDockWidget::buildExportButtons()
{
    m_pExportLRButton = exportButton("PluginSendTo", tr("Export -> Lightroom"),
                                     QT_TR_NOOP("tooltip Abschließen and Export to LR"), 46);
    m_pExportPSButton = exportButton("PluginSendTo", tr("Export -> Photoshop"),
                                     QT_TR_NOOP("tooltip Abschließen and Export to Photoshop"), 46);
    m_pExportPSEButton =
        exportButton("PluginSendTo", tr("Export -> Photoshop Elements"),
                     QT_TR_NOOP("tooltip Abschließen and Export to Photoshop Elements"), 46);
    m_pExportCancelButton =
        exportButton("PluginCancel", tr("Abbrechen"), QT_TR_NOOP("tooltip Export Abbrechen"), 36);
    // Styled only after all four buttons exist, since updateExportButtonStyles touches each of
    // them.
    updateExportButtonStyles();
    using D = HDROperatorDockWidget;
    connect(m_pExportLRButton, &QPushButton::clicked, this, &D::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &D::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &D::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &D::exportCancelButtonClicked);
}

// Shows each export button only for an exact application name, and the cancel button only for a
// "FILTER" plug-in type; empty strings hide all four.
void HDROperatorDockWidget::setImportApplication(const QString& application, const QString& pluginType)
{
    m_pExportLRButton->setVisible(application == QLatin1String("Lightroom"));
    m_pExportPSButton->setVisible(application == QLatin1String("Photoshop"));
    m_pExportPSEButton->setVisible(application == QLatin1String("Photoshop Elements"));
    m_pExportCancelButton->setVisible(pluginType == QLatin1String("FILTER"));
}

void HDROperatorDockWidget::updateExportButtonStyles()
{
    IOperatorDockHost& host = operatorDockHost();
    for (QPushButton* button : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton})
        host.setGreenButtonStyle(button);
    host.setRedButtonStyle(m_pExportCancelButton);
}

void HDROperatorDockWidget::updateStyleSheet()
{
    // Skipped while the parameter stack does not exist yet.
    if (m_pParameterStack)
        m_pParameterStack->setStyleSheet(operatorDockHost().expandStyleSheet(QLatin1String(kStackStyle)));
}

// All three export buttons make the same request; the host decides where the image goes.
void HDROperatorDockWidget::exportLRButtonClicked() { operatorDockHost().exportToHostApplication(); }
void HDROperatorDockWidget::exportPSButtonClicked() { operatorDockHost().exportToHostApplication(); }
void HDROperatorDockWidget::exportPSEButtonClicked() { operatorDockHost().exportToHostApplication(); }

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    // The save question is switched off before closing, as closeMainWindow requires, so cancelling
    // a plug-in run closes without asking.
    MP_SetSavePrompt(0);
    operatorDockHost().closeMainWindow();
}

// ---- project files ----

void HDROperatorDockWidget::SaveProject(QSettings* settings, const QString&)
{
    // The preset is stored as its combo index and the operator as its list row; restoreOperator
    // reads both back.
    settings->setValue(kGroup + QStringLiteral("Preset"), m_pPresetComboBox->currentIndex());
    settings->setValue(kGroup + QStringLiteral("Operator"), m_pOperatorList->currentRow());
    // Writes a position for every table slider of every operator; entries without a slider are
    // skipped, and restoreOperator relies on the same rule.
    for (int row = 0; row < m_iOperatorCount; ++row)
        for (int entry = 0; entry < MP_MAX_PARAMETER; ++entry)
            if (const HDRSlider* slider = tableSlider(row, entry))
                settings->setValue(parameterKey(row, entry), slider->valueNormalized());
    settings->setValue(kGroup + QStringLiteral("Sigmoid"), m_pSigmoidSlider->valueNormalized());
    settings->setValue(kGroup + QStringLiteral("DepthSmooth"), m_pDepthmapSmoothSlider->valueNormalized());
    settings->setValue(kGroup + QStringLiteral("DepthInverted"), m_pDepthmapInvertButton->isChecked());
    // The de-ghosting keys reuse the member names, and LoadProject reads them under those exact
    // names.
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostGroupBox"), m_pDeGhostGroupBox->isChecked());
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostLocalCheckBox"), m_pDeGhostLocalCheckBox->isChecked());
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->currentIndex());
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider->valueNormalized());
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostSlider"), m_pDeGhostSlider->valueNormalized());
    settings->setValue(kGroup + QStringLiteral("m_pDeGhostPanoramaCheckBox"), m_pDeGhostPanoramaCheckBox->isChecked());
}

// The operator row and its slider positions as stored come back exactly:
// list and preset combo are set with their signals blocked, so neither the
// stored preset nor the reset to the first preset overwrites them. A file
// that lacks the row or any of its positions gets the preset applied
// through the controls' own signals instead.
void HDROperatorDockWidget::restoreOperator(QSettings* settings)
{
    const QString operatorKey = kGroup + QStringLiteral("Operator");
    // A missing key reads as 0 here; the contains check below tells it apart from a stored 0.
    const int stored = settings->value(operatorKey).toInt();
    // A stored row outside the list counts as missing.
    const bool inList = settings->contains(operatorKey) && stored >= 0 && stored < m_iOperatorCount;
    const int row = inList ? stored : 0;
    const int preset = settings->value(kGroup + QStringLiteral("Preset")).toInt();
    bool ownValues = inList;
    // The stored values count as the row's own only if every table slider of that row has a key;
    // entries with no slider do not count against it.
    for (int entry = 0; ownValues && entry < MP_MAX_PARAMETER; ++entry)
        ownValues = !tableSlider(row, entry) || settings->contains(parameterKey(row, entry));
    if (!ownValues) {
        // Unblocked path: the list change and the preset change both run their usual slots.
        m_pOperatorList->setCurrentRow(row);
        m_pPresetComboBox->setCurrentIndex(preset);
        return;
    }
    {
        // The blockers end with this scope, so the page is shown with signals live again.
        const QSignalBlocker list(m_pOperatorList), presets(m_pPresetComboBox);
        m_pOperatorList->setCurrentRow(row);
        m_pPresetComboBox->setCurrentIndex(preset);
    }
    // The list's row-change signal was blocked, so the matching parameter page is shown
    // explicitly.
    showOperatorPage();
}

void HDROperatorDockWidget::LoadProject(QSettings* settings, const QString&)
{
    // Blocks this widget's own signals for the whole load, so operatorUpdatedForced and any other
    // signal the slots emit reach no one until the function returns.
    const QSignalBlocker ownSignals(this);
    for (int row = 0; row < m_iOperatorCount; ++row)
        for (int entry = 0; entry < MP_MAX_PARAMETER; ++entry)
            if (HDRSlider* slider = tableSlider(row, entry))
                slider->setValueNormalized(settings->value(parameterKey(row, entry)).toFloat());
    restoreOperator(settings);
    restoreSlider(settings, kGroup + QStringLiteral("Sigmoid"), m_pSigmoidSlider);
    // Redrawn explicitly so the curve label matches the restored compression position.
    updateSigmoidCurve();
    restoreSlider(settings, kGroup + QStringLiteral("DepthSmooth"), m_pDepthmapSmoothSlider);
    m_pDepthmapInvertButton->setChecked(settings->value(kGroup + QStringLiteral("DepthInverted"), false).toBool());
    {
        // Fusion is not stored in project files: every load resets it to discrete fusion and the
        // first metric with signals blocked, then re-derives the mode buttons.
        const QSignalBlocker metric(m_pFusionMetricComboBox), fusion(m_pFusionComboBox);
        m_pFusionMetricComboBox->setCurrentIndex(0);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    updateFusionButtons();

    // Defaults first (group off, local on, method 2, sliders at their defaults); then each key
    // present in the file overrides its control, so older files keep the defaults for the keys
    // they lack.
    blockDeGhostControls(true);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostBlendSlider->resetToDefault();
    m_pDeGhostSlider->resetToDefault();
    const auto present = [&](const char* name) { return settings->contains(kGroup + QLatin1String(name)); };
    const auto value = [&](const char* name) { return settings->value(kGroup + QLatin1String(name)); };
    if (present("m_pDeGhostGroupBox"))
        m_pDeGhostGroupBox->setChecked(value("m_pDeGhostGroupBox").toBool());
    if (present("m_pDeGhostLocalCheckBox"))
        m_pDeGhostLocalCheckBox->setChecked(value("m_pDeGhostLocalCheckBox").toBool());
    if (present("m_pDeGhostLocalComboBox"))
        m_pDeGhostLocalComboBox->setCurrentIndex(value("m_pDeGhostLocalComboBox").toInt());
    if (present("m_pDeGhostBlendSlider"))
        m_pDeGhostBlendSlider->setValueNormalized(value("m_pDeGhostBlendSlider").toFloat());
    if (present("m_pDeGhostSlider"))
        m_pDeGhostSlider->setValueNormalized(value("m_pDeGhostSlider").toFloat());
    if (present("m_pDeGhostPanoramaCheckBox"))
        m_pDeGhostPanoramaCheckBox->setChecked(value("m_pDeGhostPanoramaCheckBox").toBool());
    // Signals were blocked, so no control synced the host on its own; one sync after all values
    // are set hands over the complete state, and then the enabled state and the snapshot are
    // refreshed.
    operatorDockHost().syncDeghostFromOperatorDock();
    updateDeGhostLocalEnabled();
    blockDeGhostControls(false);
    renewSnapshot();
}
