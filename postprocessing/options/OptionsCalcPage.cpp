// The two pages that are built but never shown: calculation (quality
// pictures, tone-mapping iterations, luminance weights) and automatics.
#include "CLuminanceWeights.h"
#include "HDROptionsWindow.h"
#include "OptionsWindowWidgets.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/StyleSheet.h"
#include "engine/MP_State.h"
#include "engine/analysis/views/MP_Histogram.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace OptionsWidgets;

namespace {

// Builds a fixed-size, centered picture frame with an inset border and a uniform dark gray
// background, because %1 is filled with 46 for all three channels. The border color goes through
// expandStyleSheet before use.
QLabel* pictureLabel(int width, int height, const char* toolTip, QWidget* parent)
{
    auto* result = new QLabel(parent);
    result->setFixedSize(width, height);
    result->setAlignment(Qt::AlignCenter);
    // Pixmaps are shown at their own size and centered, not stretched. A picture smaller than the
    // frame, such as the one qualityPictureSize yields, therefore sits in the middle with the gray
    // background around it.
    result->setScaledContents(false);
    result->setToolTip(tip(toolTip));
    result->setStyleSheet(expandStyleSheet(
        QStringLiteral("border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; "
                       "background: rgb(%1,%1,%1);")
            .arg(46)));
    return result;
}

// Puts a translated check box on a row of its own inside group and returns it, so the caller can
// keep the member pointer.
QCheckBox* automaticBox(const char* text, const char* toolTip, QGroupBox* group)
{
    auto* box = new QCheckBox(tr(text), group);
    box->setToolTip(tip(toolTip));
    row(group)->addWidget(box);
    return box;
}

} // namespace

// The scale factor is s = 0.55a + 0.4, which runs from 0.4 to 0.95 as a goes from 0 to 1. For a
// 101-pixel side, a = 1 gives 95.95, truncated to 95, and a = 0 gives 40.4, truncated to 40. Each
// side is clamped between 5 and max(5, side), so the result is never smaller than 5 pixels.
QSize qualityPictureSize(int w, int h, float a)
{
    const float s = 0.55f * a + 0.4f;
    return {std::clamp(int(std::trunc(float(w) * s)), 5, std::max(5, w)),
            std::clamp(int(std::trunc(float(h) * s)), 5, std::max(5, h))};
}

// The quality and HDR groups are built so that their controls and member pointers exist for the
// handlers, but they are hidden at once. Only the tone-mapping and luminance groups stay visible
// on the page.
void HDROptionsWindow::buildCalcPage()
{
    // This must come first because every group builder below uses m_pCalcPage as its parent.
    m_pCalcPage = page("properties_calc");
    buildQualityGroup()->hide();
    buildHdrGroup()->hide();
    buildToneMappingGroup();
    buildLuminanceGroup();
}

QGroupBox* HDROptionsWindow::buildQualityGroup()
{
    // There are six rate names, indexed the same way as m_pSampleRateButtons. Entries 4 and 5
    // belong to the buttons hidden below and to the two warnings in sampleRateClicked.
    static const char* const kRates[] = {QT_TRANSLATE_NOOP("HDROptionsWindow", "niedrig"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "normal"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "hoch"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "ultra"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "extrem"),
                                         QT_TRANSLATE_NOOP("HDROptionsWindow", "ultimativ")};
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Qualität"), m_pCalcPage);
    row(box)->addWidget(label(tr("Warnung CalcOptions"), 0, box));
    const char* gradient = "stop:0 #3f3f3f, stop:1 #bfbfbf";
    m_pQualitySlider = slider(box, QT_TRANSLATE_NOOP("HDROptionsWindow", "Berechnungsqualität"),
                              QT_TRANSLATE_NOOP("HDROptionsWindow", "minimal"),
                              QT_TRANSLATE_NOOP("HDROptionsWindow", "maximal"), QStringLiteral("%"),
                              1, 200, HDRSlider::automaticSingleStep(1, 200), gradient, 100, 320,
                              QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pQualitySlider"));
    m_pSuperquadricSlider =
        slider(box, QT_TRANSLATE_NOOP("HDROptionsWindow", "Superquadrik"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "klein"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "groß"), QStringLiteral("%"), 1, 100,
               HDRSlider::automaticSingleStep(1, 100), gradient, 50, 320,
               QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pSuperquadricSlider"));
    m_pQualityLabel =
        pictureLabel(101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pQualityLabel"), box);
    // Both sliders feed the same handler because the curve picture depends on both values.
    connect(m_pQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
    connect(m_pSuperquadricSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
    // The two sliders are stacked in one column, with the quality picture to their right.
    QHBoxLayout* sliders = row(box);
    auto* column = new QVBoxLayout;
    column->addWidget(m_pQualitySlider);
    column->addWidget(m_pSuperquadricSlider);
    sliders->addLayout(column);
    sliders->addWidget(m_pQualityLabel);

    QHBoxLayout* rates = row(box);
    auto* rateLabel = label(tr("Abtastrate"), 160, box);
    rateLabel->setFixedHeight(18);
    rates->addWidget(rateLabel);
    // Each of the six buttons is checkable and shares one tooltip. All of them report to
    // sampleRateClicked, which makes them behave as one exclusive choice.
    for (int i = 0; i < 6; ++i) {
        m_pSampleRateButtons[i] = new QPushButton(tr(kRates[i]), box);
        m_pSampleRateButtons[i]->setCheckable(true);
        m_pSampleRateButtons[i]->setFixedSize(160, 18);
        m_pSampleRateButtons[i]->setToolTip(
            tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Abtastrate low")));
        connect(m_pSampleRateButtons[i], &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
        rates->addWidget(m_pSampleRateButtons[i]);
    }
    // The two highest rates are hidden but still created, so every entry of the array is a valid
    // button for the loop in sampleRateClicked.
    m_pSampleRateButtons[4]->hide();
    m_pSampleRateButtons[5]->hide();
    return box;
}

QGroupBox* HDROptionsWindow::buildHdrGroup()
{
    QGroupBox* box = group(QT_TRANSLATE_NOOP("HDROptionsWindow", "HDR Optionen"), m_pCalcPage);
    QHBoxLayout* blur = row(box);
    // The four smoothing modes are added in a fixed order, so a mode is identified by its item
    // index.
    m_pBlurModeComboBox = new GUI::CComboBox(box);
    for (const char* item : {QT_TRANSLATE_NOOP("HDROptionsWindow", "Linear"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "Bilinear"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "Trilinear"),
                             QT_TRANSLATE_NOOP("HDROptionsWindow", "Quadlinear")})
        m_pBlurModeComboBox->addItem(tr(item));
    m_pBlurModeComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pBlurModeComboBox")));
    blur->addWidget(label(tr("Glättungsmodus"), 160, box));
    blur->addWidget(m_pBlurModeComboBox);

    // A one-pixel-high frame with a border style serves as a horizontal divider line between the
    // two rows.
    auto* separator = new QFrame(box);
    separator->setFixedHeight(1);
    separator->setStyleSheet(expandStyleSheet(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+3;")));
    row(box)->addWidget(separator);

    QHBoxLayout* optimize = row(box);
    m_pOptimizeSlider =
        slider(box, QT_TRANSLATE_NOOP("HDROptionsWindow", "Belichtungskurve"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "dunkel"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "hell"), QStringLiteral("%"), -100, 100,
               HDRSlider::automaticSingleStep(-100, 100), "stop:0 #0f0f0f, stop:1 #efefef", 0, 320,
               QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pOptimizeSlider"));
    // The exposure-curve preview is 101×51. optimizeChanged draws into the label's full size.
    m_pOptimizeLabel =
        pictureLabel(101, 51, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pOptimizeLabel"), box);
    connect(m_pOptimizeSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::optimizeChanged);
    optimize->addWidget(m_pOptimizeSlider);
    optimize->addWidget(m_pOptimizeLabel);
    return box;
}

// Builds the tone-mapping group with one iteration slider from 0 to 20 in steps of 1. Each change
// goes to TM3dChanged.
QGroupBox* HDROptionsWindow::buildToneMappingGroup()
{
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tonemapping Optionen"), m_pCalcPage);
    m_pTM3dRSlider =
        slider(box, QT_TRANSLATE_NOOP("HDROptionsWindow", "Iterationen"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "keine"),
               QT_TRANSLATE_NOOP("HDROptionsWindow", "maximal"), QStringLiteral(" "), 0, 20, 1,
               "stop:0 #1f1f1f, stop:1 #dfdfdf", 0, 320,
               QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Options m_pTM3dRSlider"));
    connect(m_pTM3dRSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::TM3dChanged);
    row(box)->addWidget(m_pTM3dRSlider);
    return box;
}

QGroupBox* HDROptionsWindow::buildLuminanceGroup()
{
    QGroupBox* box =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Luminanzkonvertierung"), m_pCalcPage);
    QHBoxLayout* presets = row(box);
    m_pLuminancePresetsComboBox = new GUI::CComboBox(box);
    m_pLuminancePresetsComboBox->setFixedWidth(150);
    m_pLuminancePresetsComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminancePresetsComboBox")));
    // Each entry pairs a display text with a preset number stored as item data. "Benutzer" at
    // index 0 carries -1 and stands for custom weights. The numbers do not follow the item order
    // (SDTV is 3, HDTV is 2), so the handler must read currentData, not the index.
    const std::pair<const char*, int> items[] = {
        {QT_TRANSLATE_NOOP("HDROptionsWindow", "Benutzer"), -1},
        {QT_TRANSLATE_NOOP("HDROptionsWindow", "Linear"), 1},
        {QT_TRANSLATE_NOOP("HDROptionsWindow", "SDTV"), 3},
        {QT_TRANSLATE_NOOP("HDROptionsWindow", "HDTV"), 2}};
    for (const auto& [text, data] : items)
        m_pLuminancePresetsComboBox->addItem(tr(text), data);
    // This signal also fires when luminanceSliderUpdated switches the combo back to index 0.
    // luminancePresetSelected ignores that index.
    connect(m_pLuminancePresetsComboBox, &QComboBox::currentIndexChanged, this,
            &HDROptionsWindow::luminancePresetSelected);
    presets->addWidget(label(tr("Voreinstellungen"), 160, box));
    presets->addWidget(m_pLuminancePresetsComboBox);

    // The window owns the weights object through unique_ptr. Its three channel sliders are created
    // with box as parent.
    m_pLuminanceWeights = std::make_unique<CLuminanceWeights>(box);
    // Channels 0, 1 and 2 get the R, G and B tooltips. All three sliders report to one handler,
    // which tells them apart by sender().
    for (int channel = 0; channel < 3; ++channel) {
        HDRSlider* weight = m_pLuminanceWeights->slider(channel);
        weight->setToolTip(
            tip(channel == 0   ? QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceRSlider")
                : channel == 1 ? QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceGSlider")
                               : QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceBSlider")));
        connect(weight, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
        row(box)->addWidget(weight);
    }

    QHBoxLayout* pictures = row(box);
    m_pLuminanceColorLabel = pictureLabel(
        101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceColorLabel"), box);
    m_pLuminanceGrayLabel =
        pictureLabel(101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceGrayLabel"), box);
    // A narrow arrow label, 34×101, sits between the color wheel and the gray wheel. It shows the
    // theme icon at 32×16.
    auto* arrow = new QLabel(box);
    arrow->setFixedSize(34, 101);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setPixmap(QIcon::fromTheme(QStringLiteral("PfeilRechts")).pixmap(32, 16));
    pictures->addWidget(m_pLuminanceColorLabel);
    pictures->addWidget(arrow);
    pictures->addWidget(m_pLuminanceGrayLabel);
    return box;
}

// Builds the automatics page. The primary-display group and the four undo check boxes are created
// but hidden. The safety-prompt, image-preparation and batch groups are created inline as parents
// of their check boxes.
void HDROptionsWindow::buildAutomaticsPage()
{
    m_pAutomaticsPage = page("properties_automatics");
    QGroupBox* first =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Primäre Anzeige"), m_pAutomaticsPage);
    m_pFirstImageComboBox = new GUI::CComboBox(first);
    m_pFirstImageComboBox->addItem(tr("HDR-Bild"));
    m_pFirstImageComboBox->addItem(tr("Tonemapping/Post-Processing"));
    m_pFirstImageComboBox->setToolTip(
        tip(QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip AutoFirstImage ComboBox")));
    QHBoxLayout* firstRow = row(first);
    firstRow->addWidget(label(tr("Erste Bildanzeige:"), 160, first));
    firstRow->addWidget(m_pFirstImageComboBox);
    // The group is hidden, but m_pFirstImageComboBox still exists for code that reads or sets it.
    first->hide();

    m_pSafetyPromptsCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Sicherheitsabfragen immer anzeigen"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip Sicherheitsabfragen CheckBox"),
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Sicherheitsabfragen"), m_pAutomaticsPage));
    QGroupBox* undo =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "automatische Undo-Punkte"), m_pAutomaticsPage);
    m_pAutoUndoRAWCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow", "automatischen Undo-Punkt vor der RAW-Entwicklung"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip AutoUndoRAW CheckBox"), undo);
    m_pAutoUndoHDRpaintCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow", "automatischen Undo-Punkt vor dem HDR-Painter"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip AutoUndoHDRpaint CheckBox"), undo);
    m_pAutoUndoStencilCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow",
                          "automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip AutoUndoStencil CheckBox"), undo);
    m_pAutoUndoSelectivePaintCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow",
                          "automatischen Undo-Punkt vor dem selektiven Zeichnen"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip AutoUndoSelectivePaint CheckBox"), undo);
    // Only the four check boxes are hidden. The undo group box itself stays on the page.
    for (QCheckBox* box : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                           m_pAutoUndoSelectivePaintCheckBox})
        box->hide();
    m_pBildvorbereitungImportCheckBox = automaticBox(
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildvorbereitung bei Import anzeigen"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip BildvorbereitungImport CheckBox"),
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildvorbereitung"), m_pAutomaticsPage));
    QGroupBox* batch =
        group(QT_TRANSLATE_NOOP("HDROptionsWindow", "Bilddatenbrowser / Stapelverarbeitung"),
              m_pAutomaticsPage);
    m_pBatchAutoLoadCheckBox = automaticBox(
        QT_TRANSLATE_NOOP(
            "HDROptionsWindow",
            "den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip BatchAutoLoad CheckBox"), batch);
    m_pBatchRecursiveCheckBox = automaticBox(
        QT_TRANSLATE_NOOP(
            "HDROptionsWindow",
            "im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren"),
        QT_TRANSLATE_NOOP("HDROptionsWindow", "Tooltip BatchRecursive CheckBox"), batch);
}

// Makes the six buttons an exclusive choice: only the sender stays checked. Because the buttons
// are checkable, a second click on the checked button would uncheck it, and this loop checks it
// again. When the slot is called directly, sender() is null and every button ends up unchecked.
void HDROptionsWindow::sampleRateClicked()
{
    const QObject* from = sender();
    for (QPushButton* button : m_pSampleRateButtons)
        button->setChecked(button == from);
    // Picking level 5 or 6 (index 4 or 5) shows a modal warning through the options host before
    // the change is reported.
    if (from == m_pSampleRateButtons[4])
        optionsHost().warning(this, tr("Achtung: Abtastdichte Stufe 5"));
    else if (from == m_pSampleRateButtons[5])
        optionsHost().warning(this, tr("Achtung: Abtastdichte Stufe 6"));
    anythingChanged();
}

void HDROptionsWindow::qualityChanged()
{
    const float x = 7.0f * (1.0f - m_pSuperquadricSlider->valueNormalized());
    const QSize size = qualityPictureSize(m_pQualityLabel->width(), m_pQualityLabel->height(),
                                          m_pQualitySlider->valueNormalized());
    QImage picture(size, QImage::Format_ARGB32);
    // The row stride is passed as the width in pixels. This matches the buffer because an ARGB32
    // row is exactly width × 4 bytes, which is already 32-bit aligned, so QImage adds no padding.
    MP_UI_DrawQualityCurve(reinterpret_cast<uint32_t*>(picture.bits()), size.width(), size.height(),
                           size.width(), x);
    setPicture(m_pQualityLabel, picture);
    anythingChanged();
}

void HDROptionsWindow::optimizeChanged()
{
    // Maps the exposure slider inversely to the curve parameter: normalized 0 gives p = 4.0, 0.5
    // gives 2.125 and 1 gives 0.25.
    const float p = 3.75f * (1.0f - m_pOptimizeSlider->valueNormalized()) + 0.25f;
    QImage picture(m_pOptimizeLabel->size(), QImage::Format_ARGB32);
    MP_UI_DrawOptimizeCurve(reinterpret_cast<uint32_t*>(picture.bits()), picture.width(), picture.height(),
                            picture.width(), p);
    setPicture(m_pOptimizeLabel, picture);
    anythingChanged();
}

void HDROptionsWindow::TM3dChanged()
{
    // The raw iteration count, not the normalized position, goes straight to the engine.
    MP_SetTM3d(m_pTM3dRSlider->value());
    anythingChanged();
}

void HDROptionsWindow::luminancePresetSelected()
{
    // Index 0 is the custom entry, and -1 means no selection. In both cases the current weights
    // are left as they are.
    if (m_pLuminancePresetsComboBox->currentIndex() <= 0)
        return;
    // The preset number comes from the item data, for example 3 for SDTV.
    m_pLuminanceWeights->setPreset(m_pLuminancePresetsComboBox->currentData().toInt());
    luminanceUpdated();
}

void HDROptionsWindow::luminanceSliderUpdated()
{
    // Moving any weight by hand marks the weights as custom. The resulting currentIndexChanged is
    // ignored by luminancePresetSelected.
    m_pLuminancePresetsComboBox->setCurrentIndex(0);
    // Only the channel whose slider sent the signal is passed to balance.
    for (int channel = 0; channel < 3; ++channel)
        if (sender() == m_pLuminanceWeights->slider(channel))
            m_pLuminanceWeights->balance(channel);
    luminanceUpdated();
}

void HDROptionsWindow::luminanceUpdated()
{
    // Both wheels use the size of the color label, which assumes the gray label has the same size.
    // Both are built at 101×101.
    const int w = m_pLuminanceColorLabel->width(), h = m_pLuminanceColorLabel->height();
    // The color wheel does not depend on the weights, so an empty buffer serves as the first-call
    // flag and the wheel is drawn only once. The buffer holds w × h 32-bit pixels, zero-filled.
    if (m_pColorWheelBuffer.empty()) {
        m_pColorWheelBuffer.assign(size_t(w) * size_t(h), 0u);
        MP_UI_DrawColorWheel(m_pColorWheelBuffer.data(), w, h, w);
        // This QImage wraps the member buffer without copying it, which is why the buffer is a
        // member rather than a local. The row stride w × 4 bytes matches one row of w 32-bit
        // pixels.
        QImage wheel(reinterpret_cast<const uchar*>(m_pColorWheelBuffer.data()), w, h, w * 4,
                     QImage::Format_ARGB32);
        setPicture(m_pLuminanceColorLabel, wheel);
    }
    // The gray wheel is redrawn on every call from the three normalized weights.
    QImage gray(w, h, QImage::Format_ARGB32);
    MP_UI_DrawLuminanceWheel(reinterpret_cast<uint32_t*>(gray.bits()), w, h, w,
                             m_pLuminanceWeights->slider(0)->valueNormalized(),
                             m_pLuminanceWeights->slider(1)->valueNormalized(),
                             m_pLuminanceWeights->slider(2)->valueNormalized());
    setPicture(m_pLuminanceGrayLabel, gray);
    anythingChanged();
}

// The image is taken by non-const reference because CThreadSafePixmap is constructed from its
// address. Only the resulting pixmap is kept by the label.
void HDROptionsWindow::setPicture(QLabel* label, QImage& image)
{
    CThreadSafePixmap pixmap(&image);
    label->setPixmap(pixmap.pixmap);
}

void HDROptionsWindow::applyLuminanceWeights() const { m_pLuminanceWeights->apply(); }

void HDROptionsWindow::setLuminanceWeights(float r, float g, float b) { m_pLuminanceWeights->setWeights(r, g, b); }
