/*
 * Builds one exposure's box from a picture row, a row with the master mark, synthetic switch and
 * delete button, the two sliders and an 80 px spacer. The box starts unchecked and disabled, with
 * the switch hidden. setExposure either just redraws the two pictures, or resets the rows and then
 * fills them from an exposure or empties and hides the box. The user's actions go out as signals
 * carrying the box's current exposure. Moving up or down instead swaps exposures directly through
 * the active views host, using the box's position in the dock.
 */
#include "HDRExposureGroupBox.h"

#include "HDRExposureDockWidget.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"

#include "model/CExposure.h"

#include "GUI/HDRExposureLabel.h"
#include "GUI/HDRSlider.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HDRExposureGroupBox::HDRExposureGroupBox(QWidget* parent) : QGroupBox(parent)
{
    // QGroupBox::clicked comes only from the user toggling the check box, so the setChecked calls
    // made while filling the box never reach activateClicked.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);
    // The weight slider's 246 px minimum plus the 4 px side margins makes 254 px, which fits
    // within this 260 px limit.
    setMaximumWidth(260);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(4, 5, 4, 5);
    layout->setSpacing(5);
    buildPictureRow(layout);
    buildMarkRow(layout);
    buildSliders(layout);
    // The spacer holds 80 px until the first full setExposure call hides it.
    m_pSpacer = new QWidget(this);
    m_pSpacer->setFixedHeight(80);
    layout->addWidget(m_pSpacer);

    // Until setExposure fills it, the box has no check box and takes no input.
    m_pSynthetic->hide();
    setCheckable(false);
    setChecked(false);
    setEnabled(false);
}

void HDRExposureGroupBox::buildPictureRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(2);
    layout->addLayout(row);
    m_pPictureLabel = new HDRExposureLabel(this);
    m_pPictureLabel->setToolTip(richToolTip(tr("tooltip Belichtungsreihenbild")));
    m_pWeightLabel = new HDRExposureLabel(this);
    m_pWeightLabel->setToolTip(richToolTip(tr("tooltip Gewichtungsbild")));
    for (HDRExposureLabel* label : {m_pPictureLabel, m_pWeightLabel}) {
        row->addWidget(label);
        // Both labels share one slot, which tells them apart by sender().
        connect(label, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    }
}

void HDRExposureGroupBox::buildMarkRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    m_pMasterLabel->hide();
    m_pSynthetic = new QCheckBox(tr("Synthetisch"), this);
    m_pSynthetic->setToolTip(richToolTip(tr("tooltip Synthetisch checkbox")));
    connect(m_pSynthetic, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme("ExposureDelete", QIcon()));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(richToolTip(tr("Bild entfernen")));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    row->addWidget(m_pMasterLabel);
    row->addWidget(m_pSynthetic);
    row->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
}

void HDRExposureGroupBox::buildSliders(QVBoxLayout* layout)
{
    m_pWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), "%",
                                    0, 100, 5, 1, false, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
    m_pWeightSlider->setToolTip(richToolTip(tr("tooltip Global weight slider")));
    m_pWeightSlider->setDefaultValue(50);
    m_pWeightSlider->setMinimumWidth(246);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderWeightValueChanged);
    m_pExposureSlider =
        new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), "%", -100, 100, 10, 1,
                      false, "stop:0 #0f0f0f, stop:1 #efefef", false);
    m_pExposureSlider->setToolTip(richToolTip(tr("tooltip EV slider")));
    m_pExposureSlider->setDefaultValue(0);
    connect(m_pExposureSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);
    layout->addWidget(m_pWeightSlider);
    layout->addWidget(m_pExposureSlider);
}

int HDRExposureGroupBox::index() const
{
    // Walks up the parents because the box's direct parent is the dock's content widget, not the
    // dock. Returns -1 when no dock is found or the dock does not list this box.
    for (QObject* p = parent(); p; p = p->parent())
        if (const auto* dock = qobject_cast<HDRExposureDockWidget*>(p))
            return dock->indexOf(this);
    return -1;
}

// ---- filling -----------------------------------------------------------------

void HDRExposureGroupBox::setPictures()
{
    // Needs m_pExposure to be set. Both pixmaps are requested at the labels' current sizes.
    m_pPictureLabel->setPixmap(
        m_pExposure->Pixmap(m_pPictureLabel->width(), m_pPictureLabel->height()));
    m_pWeightLabel->setPixmap(
        m_pExposure->PlanesPixmap(m_pWeightLabel->width(), m_pWeightLabel->height()));
}

void HDRExposureGroupBox::setExposure(CExposure* exposure, bool picturesOnly)
{
    // A pictures-only call with nullptr falls through to the full reset below and empties the box.
    if (picturesOnly && exposure) {
        m_pExposure = exposure;
        setPictures();
        return;
    }
    // Every row widget is shown and the switch hidden before fill or empty, so the result does not
    // depend on what the box showed before. fill then keeps the switch hidden and sets the master
    // mark from the exposure; empty shows the switch and hides the mark.
    m_pMasterLabel->show();
    m_pSynthetic->hide();
    m_pSynthetic->setText(tr("Synthetisch"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pDeleteButton, m_pPictureLabel, m_pWeightLabel, m_pWeightSlider, m_pExposureSlider})
        w->show();
    if (exposure)
        fill(exposure);
    else
        empty();
    // The spacer is hidden after the first full call, and nothing here shows it again.
    m_pSpacer->hide();
    // Set last because fill already set it for setPictures. For nullptr this clears the pointer
    // that the slots check.
    m_pExposure = exposure;
}

void HDRExposureGroupBox::fill(CExposure* exposure)
{
    // An inactive exposure leaves the box checkable and enabled, so it can be switched on again.
    // Its delete button, pictures and sliders are disabled.
    const bool active = exposure->Active;
    show();
    setCheckable(true);
    setChecked(active);
    setEnabled(true);
    setTitle(exposure->FileName());
    m_pMasterLabel->setVisible(exposure->Master);
    m_pSynthetic->setChecked(exposure->Synthetic);
    // The master exposure gets the mark but no delete button.
    m_pDeleteButton->setVisible(!exposure->Master);
    m_pDeleteButton->setEnabled(active);
    m_pPictureLabel->setEnabled(active);
    m_pWeightLabel->setEnabled(active);
    // Must be set before setPictures, which reads it.
    m_pExposure = exposure;
    setPictures();
    m_pWeightSlider->setEnabledSilently(active);
    m_pExposureSlider->setEnabledSilently(active);
    m_pWeightSlider->setValueNormalized(exposure->GlobalWeight);
    m_pExposureSlider->setValueNormalized(exposure->ExposureValue);
}

void HDRExposureGroupBox::empty()
{
    // The box itself is hidden, so the switch and delete button shown below do not appear until
    // the next fill.
    hide();
    setCheckable(false);
    setChecked(false);
    setEnabled(false);
    setTitle(QString());
    m_pMasterLabel->hide();
    m_pSynthetic->show();
    m_pSynthetic->setChecked(false);
    m_pDeleteButton->show();
    m_pDeleteButton->setEnabled(true);
    m_pPictureLabel->clear();
    m_pWeightLabel->clear();
}

// ---- the user's actions ------------------------------------------------------

void HDRExposureGroupBox::activateClicked(bool checked)
{
    // The last active exposure stays active.
    if (!checked && activeViewsHost().seriesActiveCount() == 1) {
        // Re-checking would emit toggled, so signals are blocked only for this call and the
        // earlier blocking state is then restored. For example, with two active exposures,
        // unchecking one is passed on; with one, the uncheck is undone.
        const bool blocked = blockSignals(true);
        setChecked(true);
        blockSignals(blocked);
        return;
    }
    // The box's own controls follow the new state only after the receiver has handled the
    // activation.
    emit activateExposure(m_pExposure, checked);
    m_pDeleteButton->setEnabled(checked);
    m_pWeightSlider->setEnabledSilently(checked);
    m_pExposureSlider->setEnabledSilently(checked);
}

void HDRExposureGroupBox::labelClicked()
{
    // An empty box ignores clicks on its pictures.
    if (!m_pExposure)
        return;
    if (sender() == m_pPictureLabel)
        emit displayExposureColour(m_pExposure);
    else if (sender() == m_pWeightLabel)
        emit displayExposureWeightmap(m_pExposure);
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    // There is no sender check here, so the dock can call this directly to resend box 0's weight
    // after a preset change.
    if (m_pExposure)
        emit globalWeightChanged(m_pExposure, m_pWeightSlider->valueNormalized());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    // Only a change from the exposure slider itself is passed on; a direct call emits nothing.
    if (m_pExposure && sender() == m_pExposureSlider)
        emit synExposureValueChanged(m_pExposure, m_pExposureSlider->valueNormalized());
}

void HDRExposureGroupBox::upButtonClicked()
{
    const int i = index();
    // The first box, or a box outside the dock, has nothing above it.
    if (i <= 0)
        return;
    // The swap and recalculation happen in the host; this box is not refilled here.
    activeViewsHost().swapSeriesExposures(i, i - 1);
    activeViewsHost().recalculateSeries(true);
}

void HDRExposureGroupBox::downButtonClicked()
{
    const int i = index();
    // Stops at the series' last exposure. With 3 exposures, box 2 gives 2 >= 2 and returns.
    if (i < 0 || i >= activeViewsHost().seriesExposureCount() - 1)
        return;
    activeViewsHost().swapSeriesExposures(i, i + 1);
    activeViewsHost().recalculateSeries(true);
}

void HDRExposureGroupBox::showEvent(QShowEvent* event)
{
    // The style is applied only once, on the first show, because the master label's colour comes
    // from the host's style-sheet expansion. adjustSize then lets the box take the size of its
    // styled contents.
    if (!m_bStyleApplied) {
        m_bStyleApplied = true;
        m_pMasterLabel->setStyleSheet(
            activeViewsHost().expandStyleSheet("font-weight: bold; color: #STYLE_TEXTCOLOR+2;"));
        m_pSpacer->setStyleSheet("QWidget { background: transparent; }");
        adjustSize();
    }
    QGroupBox::showEvent(event);
}
