/*
 * Builds the exposure dock's column: a hidden weight-preset box, three exposure group boxes and a
 * 200 px transparent spacer, and logs how long each building step took. Each box's signals go by
 * name to the parent's matching slots, and its two display signals also go to the dock's highlight
 * reset. updateFromSeries pulls the current series from the active views host into the boxes and
 * fits the inner widget's height to them, while releaseExposures empties them. A new preset makes
 * the host recalculate the global weights and then refills every box. The chosen preset index is
 * stored with the project.
 */
#include "HDRExposureDockWidget.h"

#include "HDRExposureGroupBox.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"

#include "engine/MP_Timer.h"
#include "model/CExposure.h"

#include "GUI/Controls.h"
#include "GUI/HDRExposureLabel.h"
#include "GUI/HDRSlider.h"

#include <QGroupBox>
#include <QMetaMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The order here is the combo's index order, and that index goes unchanged to calcGlobalWeights.
// The combo starts at 1 and Load falls back to 0, so inserting or reordering entries changes which
// preset a stored index means.
const char* const kPresets[] = {
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset custom"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset equal"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Luminance"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Congruence"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset LuminanceCongruence"),
};

// The group box's signals that the receiver (the main window) takes by the
// same signature.
const char* const kForwarded[] = {
    "activateExposure(CExposure*,bool)",
    "syntheticExposure(CExposure*)",
    "deleteExposure(CExposure*)",
    "displayExposureColour(CExposure*)",
    "displayExposureWeightmap(CExposure*)",
    "globalWeightChanged(CExposure*,float)",
    "synExposureValueChanged(CExposure*,float)",
};

// Logs the milliseconds elapsed since the given counter value, then moves the counter to now, so
// each call measures only the step since the previous call.
void logStep(double& since, const char* label)
{
    logLine(QString(" %1 ms - %2").arg(MP_GetElapsedMs(since)).arg(label));
    since = MP_GetPerfCounter();
}

}  // namespace

HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent,
                                             Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    double since = MP_GetPerfCounter();
    // No fixed-size constraint on the layout: it would also fix the inner
    // widget's width, which the base gives it; updateFromSeries fits the
    // height.
    contentLayout()->setSpacing(5);
    contentLayout()->setContentsMargins(9, 11, 7, 11);
    // The preset group is added to the layout first, so it stays above the boxes even while it is
    // hidden.
    buildPresetGroup();
    logStep(since, "HDRWeightPresets");

    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new HDRExposureGroupBox(contentWidget());
        box->setToolTip(richToolTip(tr("tooltip Belichtungsreihenbild an/aus")));
        contentLayout()->addWidget(box);
        // This is connected before the dock's own connections below, so for the two display
        // signals the parent's slots run before resetLabelHighlights. Without a parent, the box's
        // signals reach only the dock.
        if (parent)
            connectToReceiver(box, parent);
        connect(box, &HDRExposureGroupBox::selectWeightColor, this,
                &HDRExposureDockWidget::selectWeightColor);
        // Clicking either picture clears every label highlight after the receiver's slot has
        // handled the click.
        connect(box, &HDRExposureGroupBox::displayExposureColour, this,
                &HDRExposureDockWidget::resetLabelHighlights);
        connect(box, &HDRExposureGroupBox::displayExposureWeightmap, this,
                &HDRExposureDockWidget::resetLabelHighlights);
        m_pBoxes[i] = box;
    }
    logStep(since, "HDRGroupBoxes");

    // Keeps 200 px of transparent room below the last box, and fitContentHeight counts this room
    // in the height.
    auto* spacer = new QWidget(this);
    spacer->setFixedHeight(200);
    spacer->setStyleSheet("QWidget { background: transparent; }");
    contentLayout()->addWidget(spacer);
    logStep(since, "spacerItem");
}

// One combo entry is added for each kPresets text and the combo starts on entry 1. The box is
// hidden but still holds its place in the content layout.
void HDRExposureDockWidget::buildPresetGroup()
{
    m_pPresetGroup = new QGroupBox(tr("HDR WeightPresets"), this);
    m_pPresetGroup->setFixedHeight(50);
    m_pPresetGroup->setToolTip(richToolTip(tr("tooltip HDRWeightPreset Groupbox")));
    auto* layout = new QVBoxLayout(m_pPresetGroup);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pCombo = new GUI::CComboBox(m_pPresetGroup);
    for (const char* preset : kPresets)
        m_pCombo->addItem(tr(preset));
    m_pCombo->setMaxVisibleItems(10);
    m_pCombo->setCurrentIndexSilently(1, true);
    layout->addWidget(m_pCombo);
    connect(m_pCombo, &QComboBox::currentIndexChanged, this,
            &HDRExposureDockWidget::comboBoxIndexChanged);
    contentLayout()->addWidget(m_pPresetGroup);
    m_pPresetGroup->hide();
}

// The main window's slots of the same signatures, when it has them; these
// run before the dock's own highlight reset.
void HDRExposureDockWidget::connectToReceiver(HDRExposureGroupBox* box, QObject* receiver)
{
    // Both lookups use the normalized signature, so spacing in kForwarded does not matter. A
    // signature missing on either side is skipped without a warning, so a renamed slot simply
    // stops receiving.
    const QMetaObject* meta = receiver->metaObject();
    for (const char* signature : kForwarded) {
        const QByteArray normalized = QMetaObject::normalizedSignature(signature);
        const int slot = meta->indexOfSlot(normalized);
        const int signal = box->metaObject()->indexOfSignal(normalized);
        if (slot >= 0 && signal >= 0)
            connect(box, box->metaObject()->method(signal), receiver, meta->method(slot));
    }
}

void HDRExposureDockWidget::helpText(QString& text) { text = tr("HDRExposureDockWidget mireval"); }

// Searches the three boxes in order and returns -1 for any other object;
// HDRExposureGroupBox::index passes that -1 on.
int HDRExposureDockWidget::indexOf(const QObject* box) const
{
    for (int i = 0; i < kBoxes; ++i)
        if (m_pBoxes[i] == box)
            return i;
    return -1;
}

void HDRExposureDockWidget::updateFromSeries(bool picturesOnly)
{
    IViewsHost& host = activeViewsHost();
    const int count = host.hasSeries() ? host.seriesExposureCount() : 0;
    // The pictures-only refresh touches only the first min(3, count) boxes and leaves titles,
    // counts and visibility unchanged. For example, a count of 2 refreshes boxes 0 and 1.
    if (picturesOnly) {
        for (int i = 0; i < std::min(kBoxes, count); ++i)
            m_pBoxes[i]->setExposure(host.seriesExposure(i), true);
        return;
    }
    // With no series or an empty one, every box is emptied and the title loses its count.
    if (count == 0) {
        releaseExposures();
        return;
    }
    m_iShown = 0;
    // Boxes past the end of the series get nullptr and are emptied and hidden. With 5 exposures
    // only 3 boxes are shown and m_iShown is 3, but the title below still counts 5.
    for (int i = 0; i < kBoxes; ++i) {
        CExposure* exposure = i < count ? host.seriesExposure(i) : nullptr;
        m_pBoxes[i]->setExposure(exposure, false);
        m_iShown += exposure ? 1 : 0;
    }
    m_sTitle = tr("Belichtungsreihe mit %n Bild(ern)", nullptr, count);
    // This must follow the refill, because the height depends on which boxes are now visible.
    fitContentHeight();
}

// The inner widget is as high as its layout asks for with the boxes as they
// are now filled. A box's own height is no measure: a box not laid out yet
// still has its initial 30 px, and the boxes were squeezed to a few pixels.
void HDRExposureDockWidget::fitContentHeight()
{
    // Drops the layout's cached size so that sizeHint reflects the boxes just shown or hidden.
    contentLayout()->invalidate();
    contentWidget()->setFixedHeight(contentLayout()->sizeHint().height());
}

void HDRExposureDockWidget::releaseExposures()
{
    // Clears each box's exposure pointer, so no box keeps pointing into the series that is about
    // to go.
    for (HDRExposureGroupBox* box : m_pBoxes)
        box->setExposure(nullptr, false);
    m_iShown = 0;
    m_sTitle = tr("Belichtungsreihe");
}

void HDRExposureDockWidget::resetLabelHighlights()
{
    IViewsHost& host = activeViewsHost();
    // Resets one box more than the series has, capped at three. With 1 exposure that is boxes 0
    // and 1; with 3 or more, all three; without a series, all three.
    const int boxes = host.hasSeries() ? std::min(host.seriesExposureCount() + 1, kBoxes) : kBoxes;
    for (int i = 0; i < boxes; ++i) {
        m_pBoxes[i]->pictureLabel()->setHighlighted(false);
        m_pBoxes[i]->weightMapLabel()->setHighlighted(false);
    }
}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    IViewsHost& host = activeViewsHost();
    if (!host.hasSeries())
        return;
    host.calcGlobalWeights(index);
    // Box 0's slider takes the first exposure's new weight before the field is set to -1.
    // sliderWeightValueChanged then sends the slider's value, so the receiver gets the weight and
    // not the -1.
    if (CExposure* first = host.seriesExposure(0)) {
        m_pBoxes[0]->weightSlider()->setValueNormalized(first->GlobalWeight);
        first->GlobalWeight = -1.0f;
        m_pBoxes[0]->sliderWeightValueChanged();
    }
    // Refills all boxes, so every slider shows the weights as they stand after the calculation and
    // after the receiver's handling.
    updateFromSeries(false);
}

void HDRExposureDockWidget::ResetPresetToIndex(int index)
{
    m_pCombo->setCurrentIndexSilently(index, true);
}

void HDRExposureDockWidget::scrollToTop() { scrollArea()->verticalScrollBar()->setValue(0); }

bool HDRExposureDockWidget::Save(QSettings* settings, const QString&, QString*)
{
    // Only the preset index is stored. The data folder and the unwritten list are not used, and
    // the save always reports success.
    settings->setValue("ExposureDock/Preset", m_pCombo->currentIndex());
    return true;
}

void HDRExposureDockWidget::Load(QSettings* settings, const QString&)
{
    // A project without this key falls back to index 0, the custom preset, not to the
    // constructor's 1.
    m_pCombo->setCurrentIndexSilently(settings->value("ExposureDock/Preset", 0).toInt(), true);
}
