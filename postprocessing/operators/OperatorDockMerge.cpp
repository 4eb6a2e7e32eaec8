// The HDR operator dock's merge settings: fusion method, de-ghosting, depth
// map and the dynamic compression with its curve and range display.
#include "HDROperatorDockWidget.h"

#include "OperatorDockHost.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "app/SessionState.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"
#include "engine/analysis/masks/MP_WeightMaps.h"
#include "engine/image/MP_Statistics.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

// Size of the sigmoid curve image; the curve label is fixed to the same size, and the width also
// serves as the row stride in pixels when the curve is drawn.
constexpr int kCurveWidth = 236, kCurveHeight = 150;

// Checkable fixed-size icon button for one fusion mode; clicks go to hdrFusionButtonClicked, which
// turns them into an index of the fusion combo.
QPushButton* modeButton(const char* icon, const QString& toolTip, bool checked, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolTip(richToolTip(toolTip));
    button->setFixedSize(115, 32);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

QPushButton* sigmoidButton(const QString& text, const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(75, 20);
    button->setToolTip(richToolTip(toolTip));
    return button;
}

} // namespace

// Formats the ratio as "N:1" followed by log2(ratio + 1) in EV; for example, 255 gives "255:1 (
// 8.00 EV)" because log2(256) = 8, and 0 gives 0.00 EV.
QString dynamicRangeText(float ratio)
{
    return HDROperatorDockWidget::tr("Dynamik:") + QString::asprintf(" %.0lf:1 ", double(ratio)) +
           QStringLiteral("(") + QString::asprintf("%5.2f", std::log2(double(ratio) + 1.0)) +
           QStringLiteral(" EV)");
}

// Builds the fusion group: two mode buttons that act as the visible face of the fusion combo, a
// scenario metric combo and the fusion combo. Index changes of either combo force an operator
// update.
void HDROperatorDockWidget::buildFusionGroup()
{
    m_pFusionGroupBox = new QGroupBox(tr("HDR Methode"), this);
    m_pFusionGroupBox->setToolTip(richToolTip(tr("tooltip HDRFusion Groupbox")));
    auto* layout = new QVBoxLayout(m_pFusionGroupBox);
    auto* modes = new QHBoxLayout;
    m_pFusionMode1Button = modeButton("HDRMode1", tr("tooltip 32-Bit HDR"), false, m_pFusionGroupBox);
    m_pFusionMode2Button = modeButton("HDRMode2", tr("tooltip 64-Bit ultra HDR"), true, m_pFusionGroupBox);
    modes->addWidget(m_pFusionMode1Button);
    modes->addWidget(m_pFusionMode2Button);
    layout->addLayout(modes);

    auto* metric = new QHBoxLayout;
    m_pFusionMetricLabel = new QLabel(tr("Szenario"), m_pFusionGroupBox);
    m_pFusionMetricLabel->setFixedWidth(80);
    m_pFusionMetricComboBox = new GUI::CComboBox(m_pFusionGroupBox);
    for (const char* item : {QT_TR_NOOP("Metrik: Tageslicht"), QT_TR_NOOP("Metrik: Landschaft"),
                             QT_TR_NOOP("Metrik: blaue Stunde"), QT_TR_NOOP("Metrik: Architektur"),
                             QT_TR_NOOP("Metrik: Innenraum"), QT_TR_NOOP("Metrik: Nachtaufnahme"),
                             QT_TR_NOOP("Metrik: Innen & Außen")})
        m_pFusionMetricComboBox->addItem(tr(item));
    m_pFusionMetricComboBox->setToolTip(richToolTip(tr("tooltip HDRFusion Metric Combobox")));
    m_pFusionMetricComboBox->setMaxVisibleItems(20);
    metric->addWidget(m_pFusionMetricLabel);
    metric->addWidget(m_pFusionMetricComboBox);
    layout->addLayout(metric);

    m_pFusionComboBox = new GUI::CComboBox(m_pFusionGroupBox);
    m_pFusionComboBox->addItem(tr("Diskrete Fusion (standard)"));
    m_pFusionComboBox->addItem(tr("Integrale Fusion (Ultra HDR)"));
    m_pFusionComboBox->setMinimumWidth(245);
    m_pFusionComboBox->setToolTip(richToolTip(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setMaxVisibleItems(10);
    layout->addWidget(m_pFusionComboBox);
    // The group box, the fusion combo and the metric row all start hidden; updateFusionButtons
    // later shows the metric row only for integral fusion.
    for (QWidget* w : {static_cast<QWidget*>(m_pFusionComboBox), static_cast<QWidget*>(m_pFusionMetricLabel),
                       static_cast<QWidget*>(m_pFusionMetricComboBox), static_cast<QWidget*>(m_pFusionGroupBox)})
        w->hide();
    contentLayout()->addWidget(m_pFusionGroupBox);

    connect(m_pFusionMode1Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    connect(m_pFusionMode2Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    connect(m_pFusionComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionComboBoxIndexChanged);
    connect(m_pFusionMetricComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);
}

// Builds the checkable de-ghosting group. It starts unchecked, with the local-MTB method combo on
// index 2 and disabled until both the group and the local checkbox are checked.
void HDROperatorDockWidget::buildDeGhostGroup()
{
    m_pDeGhostGroupBox = new QGroupBox(this);
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostGroupBox->setToolTip(richToolTip(tr("RAW DeGhost Groupbox")));
    auto* layout = new QVBoxLayout(m_pDeGhostGroupBox);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* local = new QHBoxLayout;
    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
    m_pDeGhostLocalCheckBox->setToolTip(richToolTip(tr("tooltip use local MTB")));
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(richToolTip(tr("LocalMTB Method")));
    for (const char* item : {QT_TR_NOOP("Landschaft/Himmel"), QT_TR_NOOP("Straßen/Gebäude"),
                             QT_TR_NOOP("Menschen/Tiere"), QT_TR_NOOP("Sportwagen/Feuer")})
        m_pDeGhostLocalComboBox->addItem(tr(item));
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // Set before the signals are connected below, so building the group starts no de-ghosting
    // recalculation.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostLocalComboBox->setEnabled(false);
    local->addWidget(m_pDeGhostLocalCheckBox);
    local->addWidget(m_pDeGhostLocalComboBox);
    layout->addLayout(local);

    const QString gray = QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf");
    // Blend strength from 0 to 200 percent, reset to the middle of its range; unlike the other
    // de-ghosting controls it only reprocesses the operator (see deGhostBlendSliderValueChanged).
    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"),
                                          QStringLiteral("%"), 0, 200, HDRSlider::automaticSingleStep(0, 200), 1,
                                          false, gray, false);
    m_pDeGhostBlendSlider->setDefaultValueNormalized(0.5f);
    m_pDeGhostBlendSlider->setToolTip(richToolTip(tr("RAW DeGhost Slider Intensität")));
    m_pDeGhostSlider = new HDRSlider(
        m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100,
        HDRSlider::automaticSingleStep(1, 100), 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, stop:0.55 #3f3f3f, "
                       "stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, stop:0.89 #3f3f3f, "
                       "stop:0.95 #ffffff, stop:1.00 #3f3f3f"),
        false);
    m_pDeGhostSlider->setDefaultValueNormalized(0.5f);
    m_pDeGhostSlider->setToolTip(richToolTip(tr("RAW DeGhost Slider Schärfe")));
    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"), m_pDeGhostGroupBox);
    m_pDeGhostPanoramaCheckBox->setToolTip(richToolTip(tr("tooltip panorama checkbox")));
    layout->addWidget(m_pDeGhostBlendSlider);
    layout->addWidget(m_pDeGhostSlider);
    layout->addWidget(m_pDeGhostPanoramaCheckBox);
    // Every de-ghosting control starts hidden, the group box included.
    for (QWidget* w : {static_cast<QWidget*>(m_pDeGhostLocalCheckBox), static_cast<QWidget*>(m_pDeGhostLocalComboBox),
                       static_cast<QWidget*>(m_pDeGhostBlendSlider), static_cast<QWidget*>(m_pDeGhostSlider),
                       static_cast<QWidget*>(m_pDeGhostPanoramaCheckBox), static_cast<QWidget*>(m_pDeGhostGroupBox)})
        w->hide();
    contentLayout()->addWidget(m_pDeGhostGroupBox);

    using D = HDROperatorDockWidget;
    // QGroupBox::clicked fires only on user clicks, not on setChecked, so the code that sets the
    // box from settings or reverts it does not re-enter this slot.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &D::deGhostGroupBoxClicked);
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &D::deGhostLocalCheckBoxClicked);
    connect(m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged, this, &D::deGhostLocalComboBoxIndexChanged);
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this, &D::deGhostPanoramaCheckBoxClicked);
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &D::deGhostSliderValueChanged);
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this, &D::deGhostBlendSliderValueChanged);
}

void HDROperatorDockWidget::buildDepthmapGroup()
{
    m_pDepthmapGroupBox = new QGroupBox(this);
    auto* layout = new QVBoxLayout(m_pDepthmapGroupBox);
    m_pDepthmapInvertButton = new QPushButton(tr("Tiefenkarte invertieren"), m_pDepthmapGroupBox);
    m_pDepthmapInvertButton->setToolTip(richToolTip(tr("tooltip Tiefenkarte invertieren checkbox")));
    m_pDepthmapInvertButton->setFixedHeight(24);
    m_pDepthmapInvertButton->setCheckable(true);
    // Smoothing from 0 to 100 percent in steps of 10, started and reset at the middle.
    m_pDepthmapSmoothSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Glättung"), tr("-"), tr("+"),
                                            QStringLiteral("%"), 0, 100, 10, 1, false, QStringLiteral(" "), false);
    m_pDepthmapSmoothSlider->setValueNormalized(0.5f);
    m_pDepthmapSmoothSlider->setDefaultValueNormalized(0.5f);
    m_pDepthmapSmoothSlider->setToolTip(richToolTip(tr("Tooltip Depthmap Smooth Slider")));
    m_pDepthmapSaveButton = new QPushButton(QIcon::fromTheme(QStringLiteral("TiefenkarteSpeichern")),
                                            tr("Tiefenkarte speichern"), m_pDepthmapGroupBox);
    m_pDepthmapSaveButton->setToolTip(richToolTip(tr("tooltip Tiefenkarte speichern button")));
    m_pDepthmapSaveButton->setFixedHeight(30);
    layout->addWidget(m_pDepthmapInvertButton);
    layout->addWidget(m_pDepthmapSmoothSlider);
    layout->addWidget(m_pDepthmapSaveButton);
    m_pDepthmapGroupBox->hide();
    contentLayout()->addWidget(m_pDepthmapGroupBox);

    using D = HDROperatorDockWidget;
    connect(m_pDepthmapSmoothSlider, &HDRSlider::valueUpdated, this, &D::depthmapSmoothSliderValueChanged);
    connect(m_pDepthmapInvertButton, &QPushButton::clicked, this, &D::depthmapInvertButtonClicked);
    connect(m_pDepthmapSaveButton, &QPushButton::clicked, this, &D::depthmapSaveButtonClicked);
}

void HDROperatorDockWidget::buildDynamicGroup()
{
    m_pDynamicGroupBox = new QGroupBox(this);
    auto* layout = new QVBoxLayout(m_pDynamicGroupBox);
    // Compression from -100 to 100 percent; the normalised middle, 0.5, is both its start and its
    // default. Its normalised position is what the curve drawing and optimizeDynamicRange work
    // with.
    m_pSigmoidSlider = new HDRSlider(m_pDynamicGroupBox, tr("Kompression"), tr("-"), tr("+"), QStringLiteral("%"),
                                     -100, 100, 10, 1, false, QStringLiteral(" "), false);
    m_pSigmoidSlider->setValueNormalized(0.5f);
    m_pSigmoidSlider->setDefaultValueNormalized(0.5f);
    m_pSigmoidSlider->setToolTip(richToolTip(tr("HDR Dynamik Slider Tooltip")));
    auto* buttons = new QHBoxLayout;
    // The three presets call optimizeDynamicRange with powers 6, 2.2 and 0.5 respectively.
    m_pSigmoidDarkButton = sigmoidButton(tr("Hochkontrast"), tr("Tooltip Sigmoid Hochkontrast Button"), m_pDynamicGroupBox);
    m_pSigmoidOptimalButton = sigmoidButton(tr("Optimal"), tr("Tooltip Sigmoid Optimal Button"), m_pDynamicGroupBox);
    m_pSigmoidBrightButton = sigmoidButton(tr("Komprimiert"), tr("Tooltip Sigmoid Komprimiert Button"), m_pDynamicGroupBox);
    buttons->addWidget(m_pSigmoidDarkButton, 0, Qt::AlignLeft);
    buttons->addWidget(m_pSigmoidOptimalButton, 0, Qt::AlignHCenter);
    buttons->addWidget(m_pSigmoidBrightButton, 0, Qt::AlignRight);
    m_pSigmoidCurveLabel = new QLabel(m_pDynamicGroupBox);
    m_pSigmoidCurveLabel->setFixedSize(kCurveWidth, kCurveHeight);
    m_pSigmoidCurveLabel->setToolTip(richToolTip(tr("tooltip HDR Dynamik Label Tooltip")));
    m_pDynamicRangeLabel = new QLabel(m_pDynamicGroupBox);
    m_pDynamicRangeLabel->setFixedSize(236, 20);
    m_pDynamicRangeLabel->setToolTip(richToolTip(tr("tooltip HDR Dynamik anzeige")));
    layout->addWidget(m_pSigmoidSlider);
    layout->addLayout(buttons);
    layout->addWidget(m_pSigmoidCurveLabel);
    layout->addWidget(m_pDynamicRangeLabel);
    contentLayout()->addWidget(m_pDynamicGroupBox);

    using D = HDROperatorDockWidget;
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &D::sigmoidSliderValueChanged);
    connect(m_pSigmoidDarkButton, &QPushButton::clicked, this, &D::sigmoidDarkButtonClicked);
    connect(m_pSigmoidOptimalButton, &QPushButton::clicked, this, &D::sigmoidOptimalButtonClicked);
    connect(m_pSigmoidBrightButton, &QPushButton::clicked, this, &D::sigmoidBrightButtonClicked);
}

// ---- de-ghosting ----

void HDROperatorDockWidget::updateDeGhostLocalEnabled()
{
    // The method combo is usable only while the local checkbox and the de-ghosting group are both
    // checked.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked() && m_pDeGhostGroupBox->isChecked());
}

// Syncs the host first so it sees the new check state, then acts only while the group is visible.
// The weights are recalculated when the group is checked and cleared when it is not. Without
// safety prompts the action runs at once; otherwise it runs only if the user answers yes.
void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    IOperatorDockHost& host = operatorDockHost();
    host.syncDeghostFromOperatorDock();
    updateDeGhostLocalEnabled();
    if (!m_pDeGhostGroupBox->isVisible())
        return;
    const bool on = m_pDeGhostGroupBox->isChecked();
    const auto run = [&] { on ? host.recalculateDeghosting(true) : host.clearDeghosting(true); };
    // Without an options window the question is always asked.
    if (g_pOptionsWindow && !g_pOptionsWindow->safetyPrompts()) {
        run();
        return;
    }
    const QString title = on ? tr("automatische Geisterbildkorrektur aktivieren?")
                             : tr("automatische Geisterbildkorrektur deaktivieren?");
    const QString text =
        on ? tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur "
                "aktiviert werden?")
           : tr("Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?");
    if (host.ask(this, title, text)) {
        run();
        return;
    }
    // On "no" the check state is put back; setChecked emits no clicked signal, so this does not
    // loop.
    m_pDeGhostGroupBox->setChecked(!on);
    updateDeGhostLocalEnabled();
}

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    operatorDockHost().syncDeghostFromOperatorDock();
    updateDeGhostLocalEnabled();
    // Changing local MTB recalculates the de-ghosting weights; the true argument asks the host to
    // merge as well.
    operatorDockHost().recalculateDeghosting(true);
}

// Shared by the method combo, the panorama checkbox and the sharpness slider: each change syncs
// the host and recalculates with merging.
void HDROperatorDockWidget::deGhostChanged()
{
    operatorDockHost().syncDeghostFromOperatorDock();
    operatorDockHost().recalculateDeghosting(true);
}

void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int) { deGhostChanged(); }
void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked() { deGhostChanged(); }
void HDROperatorDockWidget::deGhostSliderValueChanged() { deGhostChanged(); }

// The blend strength needs no new de-ghosting weights, so after syncing the host only the operator
// is updated with progress.
void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    operatorDockHost().syncDeghostFromOperatorDock();
    operatorDockHost().updateOperatorWithProgress();
}

// Blocks or unblocks the signals of the five inner controls. The group box is left out because its
// slot listens to clicked, which programmatic changes never send.
void HDROperatorDockWidget::blockDeGhostControls(bool block)
{
    for (QObject* o : {static_cast<QObject*>(m_pDeGhostLocalCheckBox), static_cast<QObject*>(m_pDeGhostLocalComboBox),
                       static_cast<QObject*>(m_pDeGhostBlendSlider), static_cast<QObject*>(m_pDeGhostSlider),
                       static_cast<QObject*>(m_pDeGhostPanoramaCheckBox)})
        o->blockSignals(block);
}

// Braced in SRawDeghostState's field order: group, local, method, blend, sharpness, panorama;
// sliders are given as normalised positions.
SRawDeghostState HDROperatorDockWidget::deghostSettings() const
{
    return {m_pDeGhostGroupBox->isChecked(),         m_pDeGhostLocalCheckBox->isChecked(),
            m_pDeGhostLocalComboBox->currentIndex(), m_pDeGhostBlendSlider->valueNormalized(),
            m_pDeGhostSlider->valueNormalized(),     m_pDeGhostPanoramaCheckBox->isChecked()};
}

// Copies the RAW development window's de-ghosting state into the controls with their signals
// blocked, so the copy does not sync or recalculate back into the host; the enabled state of the
// method combo is refreshed explicitly for that reason.
void HDROperatorDockWidget::takeDeghostSettingsFromRawDevelopment()
{
    const SRawDeghostState raw = operatorDockHost().rawDeghostState();
    blockDeGhostControls(true);
    m_pDeGhostGroupBox->setChecked(raw.group);
    m_pDeGhostLocalCheckBox->setChecked(raw.local);
    m_pDeGhostLocalComboBox->setCurrentIndex(raw.method);
    updateDeGhostLocalEnabled();
    m_pDeGhostBlendSlider->setValueNormalized(raw.blend);
    m_pDeGhostSlider->setValueNormalized(raw.sharpness);
    m_pDeGhostPanoramaCheckBox->setChecked(raw.panorama);
    blockDeGhostControls(false);
}

// ---- fusion and depth map ----

void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    // Maps the clicked button to a combo index; the combo's own signal then forces the operator
    // update when the index actually changes.
    if (sender() == m_pFusionMode1Button)
        m_pFusionComboBox->setCurrentIndex(0);
    else if (sender() == m_pFusionMode2Button)
        m_pFusionComboBox->setCurrentIndex(1);
    // Clicking a checkable button toggles it, so clicking the already-active mode would uncheck
    // it; this re-derives both check states from the combo.
    updateFusionButtons();
}

void HDROperatorDockWidget::updateFusionButtons()
{
    // Any index other than 0 counts as integral fusion and shows the scenario metric row.
    const bool integral = m_pFusionComboBox->currentIndex() != 0;
    m_pFusionMode1Button->setChecked(!integral);
    m_pFusionMode2Button->setChecked(integral);
    m_pFusionMetricLabel->setVisible(integral);
    m_pFusionMetricComboBox->setVisible(integral);
}

void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    // Prints the new index only when timing logging is on; stdout is flushed so the line appears
    // at once.
    if (MP_GetTimingLog()) {
        std::printf("fusionComboBoxIndexChanged: %d\n", index);
        std::fflush(stdout);
    }
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    if (MP_GetTimingLog()) {
        std::printf("fusionMetricComboBoxIndexChanged: %d\n", index);
        std::fflush(stdout);
    }
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapSmoothSliderValueChanged() { emit operatorUpdatedForced(); }
void HDROperatorDockWidget::depthmapInvertButtonClicked() { emit operatorUpdatedForced(); }
void HDROperatorDockWidget::depthmapSaveButtonClicked() { operatorDockHost().saveDepthMap(); }

// ---- dynamic compression ----

float HDROperatorDockWidget::sigmoidPosition() const { return m_pSigmoidSlider->valueNormalized(); }

// Draws the weight curve for the current compression position straight into a 32-bit ARGB image,
// then hands it to the label through CThreadSafePixmap.
void HDROperatorDockWidget::updateSigmoidCurve()
{
    QImage curve(kCurveWidth, kCurveHeight, QImage::Format_ARGB32);
    MP_UI_DrawWeightCurve(reinterpret_cast<uint32_t*>(curve.bits()), kCurveWidth, kCurveHeight, kCurveWidth,
                          sigmoidPosition());
    CThreadSafePixmap pixmap(&curve);
    m_pSigmoidCurveLabel->setPixmap(pixmap.pixmap);
}

// Redraws the curve, renews the snapshot and then forces the operator update, in that order.
void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    updateSigmoidCurve();
    renewSnapshot();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    operatorDockHost().countUsage(QStringLiteral("m_iHDRDynamicHighUsed"));
    optimizeDynamicRange(6.0f);
}

void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    operatorDockHost().countUsage(QStringLiteral("m_iHDRDynamicOptimalUsed"));
    optimizeDynamicRange(2.2f);
}

void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    operatorDockHost().countUsage(QStringLiteral("m_iHDRDynamicCompressedUsed"));
    optimizeDynamicRange(0.5f);
}

// Fits the compression slider to the merged image's mean luminance m, setting it to (1 − m)^power.
// With m = 0.4, power 2.2 gives about 0.33, 6 gives about 0.05 and 0.5 gives about 0.77. Outside
// preview mode the user may first agree to switch preview mode on; it is switched back afterwards.
void HDROperatorDockWidget::optimizeDynamicRange(float power)
{
    IOperatorDockHost& host = operatorDockHost();
    bool toggled = false;
    if (!CSessionState::instance()->m_bPreviewMode &&
        host.ask(this, tr("HDR-Dynamik Optimierung"),
                 tr("Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser "
                    "zwischenzeitlich aktiviert werden?"))) {
        host.togglePreviewMode();
        toggled = true;
    }
    // Starts at -1 so the first pass never stops the loop for a non-negative mean.
    float previous = -1.0f;
    // At most 10 passes. Each pass reads the image again after the previous update and stops once
    // the mean moves by 0.01 or less. Without an image m is 0, so the slider goes to 1 and the
    // second pass stops.
    for (int i = 0; i < 10; ++i) {
        int width = 0, height = 0;
        const uint16_t* image = host.seriesImage(&width, &height);
        const float m = image ? MP_GetMeanLuminance(float(width), float(height), image) : 0.0f;
        m_pSigmoidSlider->setValueNormalized(std::pow(1.0f - m, power));
        updateSigmoidCurve();
        renewSnapshot();
        emit operatorUpdatedForced();
        if (std::fabs(previous - m) <= 0.01f)
            break;
        previous = m;
    }
    // Preview mode is toggled back only if this call switched it on.
    if (toggled)
        host.togglePreviewMode();
}

// Leaves the label as it is when the host has no series. In preview mode with the preview button
// shown, it displays a note instead of the ratio.
void HDROperatorDockWidget::updateDynamicRangeLabel()
{
    float ratio = 0.0f;
    if (!operatorDockHost().seriesDynamicRange(&ratio))
        return;
    const bool previewOnly = CSessionState::instance()->m_bPreviewMode && operatorDockHost().previewModeButtonShown();
    m_pDynamicRangeLabel->setText(previewOnly ? tr("Dynamik: nur im Vollbild-Modus") : dynamicRangeText(ratio));
}
