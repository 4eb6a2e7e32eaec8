// The dock's ways into the tool windows: the group "Kratzer/Sensorverunreinigungen"
// with the stencil painter, and the variant browser over the entries of the
// layer modes, the film types and the optimiser types.
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "OperatorListWidgets.h"
#include "PostProcessingDockHost.h"

#include "GUI/Controls.h"
#include "MP_State.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/VariantPicture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

// --- Stencil painter ----------------------------------------------------------

void HDRPostProcessingDockWidget::InitializeStencilArea()
{
    m_pStencilGroup = new QGroupBox(tr("Kratzer/Sensorverunreinigungen"), this);
    m_pStencilGroup->setMaximumWidth(260);
    auto* column = new QVBoxLayout(m_pStencilGroup);
    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), m_pStencilGroup);
    m_pStencilOpenButton->setToolTip(wrappedTip(tr("tooltip Korrekturfenster Öffnen")));
    connect(m_pStencilOpenButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    m_pStencilActiveButton = new QPushButton(tr("Stencil an/aus"), m_pStencilGroup);
    m_pStencilActiveButton->setToolTip(wrappedTip(tr("tooltip Stencil an/aus")));
    m_pStencilActiveButton->setCheckable(true);
    m_pStencilActiveButton->setChecked(MP_GetStencilActive() != 0);
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
    column->addWidget(m_pStencilOpenButton);
    column->addWidget(m_pStencilActiveButton);
    m_pContentLayout->addWidget(m_pStencilGroup);
}

// The painter works on the result without the corrections: the switch stays
// off while it is open (a run meanwhile gives it no corrected picture), and
// is set again and the result recomputed with the units when it closes.
// Neither run changes the chain's preset.
void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    host.countUse("m_iStencilWindowOpened");
    MP_SetStencilActive(0);
    markAreaChanged();
    QCoreApplication::processEvents();
    const bool closed = host.showStencilPainter();
    m_pStencilActiveButton->setChecked(true);
    MP_SetStencilActive(1);
    if (closed)
        markAreaChanged();
}

void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    MP_SetStencilActive(m_pStencilActiveButton->isChecked() ? 1 : 0);
    markAreaChanged();
}

void HDRPostProcessingDockWidget::showStencilSwitch(bool on)
{
    const QSignalBlocker blocker(m_pStencilActiveButton);
    m_pStencilActiveButton->setChecked(on);
}

// --- Variant browser -----------------------------------------------------------

int HDRPostProcessingDockWidget::browseVariants(const QStringList& names,
                                                const std::function<void(int)>& select)
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    const bool half = names.size() >= 30;
    std::vector<std::vector<uint8_t>> pictures(size_t(names.size()));
    QVector<const uint8_t*> pointers;
    int width = 0, height = 0;
    for (int k = 0; k < names.size(); ++k) {
        select(k);
        emit updateCurrentPostProcessing();
        int resultWidth = 0, resultHeight = 0;
        const uint16_t* result = host.resultImageBuffer(&resultWidth, &resultHeight);
        makeVariantPicture(result, resultWidth, resultHeight, half, pictures[size_t(k)], &width,
                           &height);
        pointers.append(pictures[size_t(k)].empty() ? nullptr : pictures[size_t(k)].data());
    }
    return host.runVariantBrowser(pointers, width, height, names);
}

// The layer-mode combo of the selected operator; its separators are no entries.
void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked()
{
    const int row = m_pChosenFilterList->currentRow();
    const int page = currentTemplate();
    if (!m_pPostProcessing || !m_pPages || row < 0 || row >= m_pPostProcessing->operators.size() ||
        page < 0 || page >= m_pPages->m_operatorControls.size() ||
        m_pPages->m_operatorControls[page]->combos.isEmpty())
        return;
    GUI::CComboBox* combo = m_pPages->m_operatorControls[page]->combos[0];
    QVector<int> entries;
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty()) {
            entries.append(i);
            names.append(combo->itemText(i));
        }
    const int before = combo->currentIndex();
    auto select = [&](int index) {
        {
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(index);
        }
        bool handled = true;
        if (storeParameterFromSender(combo, m_pPostProcessing->operators[row], &handled))
            m_pPostProcessing->changed = true;
    };
    const int chosen = browseVariants(names, [&](int k) { select(entries[k]); });
    if (chosen == -2)
        return;
    select(chosen >= 0 && chosen < entries.size() ? entries[chosen] : before);
    emit updateCurrentPostProcessing();
}

// The film types of the definition file; separators are no entries.
void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    QVector<int> ids;
    QStringList names;
    for (const SFilmTypeEntry& entry : m_FilmTypes.entries())
        if (!entry.separator && !entry.name.isEmpty()) {
            ids.append(entry.id);
            names.append(entry.name);
        }
    if (names.isEmpty())
        return;
    const int before = m_FilmTypes.currentFilmType();
    const int chosen =
        browseVariants(names, [&](int k) { m_FilmTypes.setCurrentFilmType(ids[k]); });
    if (chosen == -2)
        return;
    m_FilmTypes.setCurrentFilmType(chosen >= 0 && chosen < ids.size() ? ids[chosen] : before);
    postProcessingDockHost().setFilmTypeForAll(m_FilmTypes.currentFilmType());
    emit updateCurrentPostProcessing();
}

// The optimiser keeps five switches and no list of types, so there is no
// entry to render.
void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked() {}
