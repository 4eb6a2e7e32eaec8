// Applying presets, the thumbnail schedule, values every preset shares and
// scrolling the tile area. Thumbnails are rendered on the worker thread: a
// 20 ms tick picks at most two stale tiles (the checked category's first)
// and hands them, each with its own copy of the chain, to one job.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetThumbnail.h"
#include "PresetsHost.h"

#include "postprocessing/PostProcessingHost.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>

// Marks any gone preset as no longer shown before applying this tile's chain, so its kept chain
// stops being shown.
void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox* tile)
{
    presetChosen();
    emit updatePostProcessing(tile->m_pPostProcessing.get(), tile);
}

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        tile->setHighlighted(false);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        tile->m_bApplied = false;
}

void HDRPresetsDockWidget::combineButtonClicked()
{
    presetsHost().countUsage("m_iPresetCombinerOpened");
    emit combineClicked();
}

void HDRPresetsDockWidget::selectPresetGroupBox(HDRPresetGroupBox* tile)
{
    // The tile is highlighted only after the signal, once every other highlight is cleared.
    presetChosen();
    resetLabelHighlights();
    emit updatePostProcessing(tile->m_pPostProcessing.get(), tile);
    tile->setHighlighted(true);
}

void HDRPresetsDockWidget::activateFirstVisiblePreset()
{
    // Does nothing unless auto-activation is on; otherwise it applies the first visible tile in
    // list order and scrolls to it.
    if (!m_bAutoActivate)
        return;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        if (!tile->m_bVisible)
            continue;
        presetChosen();
        // Clears every applied flag, so the next preview update does not re-highlight tiles
        // applied earlier.
        resetCalculatedStates();
        resetLabelHighlights();
        tile->setHighlighted(true);
        emit updatePostProcessing(tile->m_pPostProcessing.get(), tile);
        scrollToSelected();
        return;
    }
}

// The first stale tile not yet taken, of the category when the key is set.
HDRPresetGroupBox* HDRPresetsDockWidget::nextStaleTile(
    const QString& key, const QVector<HDRPresetGroupBox*>& taken) const
{
    // Scans in list order, so earlier tiles get their thumbnails first.
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (!tile->m_bPreviewCalculated && !taken.contains(tile) &&
            (key.isEmpty() || tile->m_pPostProcessing->category == key))
            return tile;
    return nullptr;
}

void HDRPresetsDockWidget::createOnePreview()
{
    // The counter is raised for the whole tick and lowered on every exit, including the early
    // return.
    ++m_iPreviewsRunning;
    // Skips the tick while the dock is hidden, there is no preview picture, or the worker still
    // runs a job.
    if (!isVisible() || !m_pPreviewCopy || m_pThumbnailWorker->isBusy()) {
        --m_iPreviewsRunning;
        return;
    }
    QString key;
    // Index 0 is skipped, so only a checked category button sets the key; the first checked one
    // wins.
    for (int i = 1; i < m_lFilterButtons.size() && key.isEmpty(); ++i)
        if (m_lFilterButtons[i]->isChecked())
            key = m_lFilterButtons[i]->m_sCategory;
    QVector<HDRPresetGroupBox*> tiles;
    // The first pass looks only in the checked category and the second looks anywhere. For
    // example, with one stale tile in that category, pass 0 takes it and pass 1 takes the first
    // other stale tile, so a job holds at most two tiles.
    for (int pass = 0; pass < 2; ++pass) {
        if (HDRPresetGroupBox* tile = nextStaleTile(key, tiles))
            tiles.append(tile);
        key.clear();
    }
    if (!tiles.isEmpty())
        dispatchThumbnails(tiles);
    --m_iPreviewsRunning;
}

void HDRPresetsDockWidget::dispatchThumbnails(const QVector<HDRPresetGroupBox*>& tiles)
{
    std::vector<SThumbnailTask> tasks;
    CExposureSeries* series = presetsHost().exposureSeries();
    for (HDRPresetGroupBox* tile : tiles) {
        // The tile is marked before the job runs, so the next tick does not pick it again;
        // thumbnailReady clears the mark if the job stopped.
        tile->m_bPreviewCalculated = true;
        SThumbnailTask task{tile, *tile->m_pPostProcessing, tile->previewBox()};
        task.chain.setExposureSeries(series);
        tasks.push_back(std::move(task));
    }
    // The generation travels with the job so that thumbnailReady can drop results made for an
    // older picture.
    m_pThumbnailWorker->start(std::make_unique<CThumbnailJob>(
        m_pPreviewCopy, std::move(tasks), m_iPreviewGeneration, presetsHost().displayGamma(),
        std::make_unique<CThumbnailRunHost>(series)));
    // Restarts the 20 ms tick, which schedules the next job.
    m_PreviewTimer.start(20);
}

void HDRPresetsDockWidget::thumbnailReady(int generation, QPointer<HDRPresetGroupBox> tile,
                                          std::shared_ptr<SThumbnail> thumbnail)
{
    // A run time is recorded even when the result is dropped below.
    if (thumbnail->runTimeMs >= 0)
        postProcessingHost().addHighestRunTime(thumbnail->runTimeMs);
    // Drops the result if the tile was deleted, was removed from the list, or belongs to an
    // earlier generation.
    if (!tile || !m_lPresetGroupBoxes.contains(tile.data()) || generation != m_iPreviewGeneration)
        return;
    if (thumbnail->complete)
        tile->showPreview(thumbnail->picture);
    else if (thumbnail->failed())
        showPreviewFailed(tile, thumbnail->error);
    else
        tile->m_bPreviewCalculated = false;  // stopped: stays stale
}

// A failed chain fails again on the same picture: the tile stays calculated
// until the next generation and shows no picture rather than one of another
// photo or chain.
void HDRPresetsDockWidget::showPreviewFailed(HDRPresetGroupBox* tile, int32_t error)
{
    tile->clearPreview();
    std::printf("Preset preview not calculated: %s (error %d)\n", qPrintable(tile->title()),
                int(error));
    std::fflush(stdout);
}

void HDRPresetsDockWidget::stopPreviewCreation()
{
    m_PreviewTimer.stop();
    // Waits up to 2000 ms for the running job to stop.
    m_pThumbnailWorker->stop(2000);
}

bool HDRPresetsDockWidget::waitForThumbnails(int milliseconds)
{
    return m_pThumbnailWorker->wait(milliseconds);
}

void HDRPresetsDockWidget::updatePresetPreviews(bool)
{
    stopPreviewCreation();
    // Bumping the generation makes results of jobs still in flight count as stale.
    ++m_iPreviewGeneration;
    IPresetsHost& host = presetsHost();
    const SPresetImage preview = host.seriesPreviewImage();
    if (preview.isValid()) {
        auto copy = std::make_shared<SPreviewCopy>();
        // Copies three bytes per pixel, so a 200×100 preview gives 60 000 bytes; the worker reads
        // this copy, not the host's buffer.
        copy->pixels.assign(preview.pixels,
                            preview.pixels + size_t(preview.width) * size_t(preview.height) * 3u);
        copy->width = preview.width;
        copy->height = preview.height;
        copy->fullWidth = host.seriesFullWidth();
        copy->fullHeight = host.seriesFullHeight();
        m_pPreviewCopy = std::move(copy);
    } else {
        m_pPreviewCopy.reset();
    }
    bool applied = false;
    // Re-highlights every applied tile, walking the list from its end.
    for (auto it = m_lPresetGroupBoxes.rbegin(); it != m_lPresetGroupBoxes.rend(); ++it)
        if ((*it)->m_bApplied) {
            (*it)->setHighlighted(true);
            applied = true;
        }
    // Without an applied tile, the project's preset that could not be
    // written back shows as its restored tile would have, with no tile
    // highlighted; otherwise the first visible tile is applied.
    CPostProcessing* gone = applied ? nullptr : shownGoneChain();
    if (!applied && !gone)
        for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
            if (tile->m_bVisible) {
                tile->setHighlighted(true);
                break;
            }
    // A new picture makes every thumbnail stale.
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        tile->m_bPreviewCalculated = false;
    HDRPresetGroupBox* selected = lastHighlightedTile();
    // Falls back to the first tile only when no gone chain is shown.
    if (!selected && !gone)
        selected = m_lPresetGroupBoxes.value(0, nullptr);
    if (gone) {
        emit updatePostProcessing(gone, nullptr, false);
    } else if (selected) {
        // The selected chain is emitted twice with different flags; in between, its tile is marked
        // calculated so the tick does not schedule it.
        emit updatePostProcessing(selected->m_pPostProcessing.get(), selected, true);
        selected->m_bPreviewCalculated = true;
        emit updatePostProcessing(selected->m_pPostProcessing.get(), selected, false);
    }
    // Restarts the tick that stopPreviewCreation stopped.
    m_PreviewTimer.start(20);
    // Scroll positions stored by LoadProject are applied once, then reset to -1 so later updates
    // keep the user's scrolling.
    if (m_iScrollVerPos >= 0) {
        m_pScrollArea->verticalScrollBar()->setValue(m_iScrollVerPos);
        m_iScrollVerPos = -1;
    }
    if (m_iScrollHorPos >= 0) {
        m_pScrollArea->horizontalScrollBar()->setValue(m_iScrollHorPos);
        m_iScrollHorPos = -1;
    }
}

void HDRPresetsDockWidget::clearPreviews()
{
    m_PreviewTimer.stop();
    // Bumping the generation also discards results that arrive after the previews are cleared.
    ++m_iPreviewGeneration;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        tile->clearPreview();
}

template <typename F>
void HDRPresetsDockWidget::forEachChain(F change)
{
    // Each tile's chain is changed, followed by the kept gone chain if one exists, so that chain
    // gets the shared values too.
    for (auto it = m_lPresetGroupBoxes.rbegin(); it != m_lPresetGroupBoxes.rend(); ++it)
        change(*(*it)->m_pPostProcessing);
    if (m_pGoneChain)
        change(*m_pGoneChain);
}

void HDRPresetsDockWidget::setGreyScaleForAll(float colour, float saturation)
{
    forEachChain([&](CPostProcessing& chain) {
        chain.setGreyScaleColor(colour);
        chain.setGreyScaleSaturation(saturation);
    });
}

void HDRPresetsDockWidget::setFilmTypeForAll(int filmType)
{
    forEachChain([&](CPostProcessing& chain) { chain.setFilmType(filmType); });
}

void HDRPresetsDockWidget::setStructureForAll(int type, float a, float b, float c, float d,
                                              float e, bool flag, int i, int j, int k, int l)
{
    forEachChain([&](CPostProcessing& chain) {
        chain.setTileValues(type, a, b, c, d, e, flag, i, j, k, l);
    });
}

void HDRPresetsDockWidget::scrollToTop()
{
    m_pScrollArea->verticalScrollBar()->setValue(0);
    m_pScrollArea->horizontalScrollBar()->setValue(0);
}

void HDRPresetsDockWidget::scrollToEnd()
{
    m_pScrollArea->verticalScrollBar()->setValue(m_pScrollArea->verticalScrollBar()->maximum());
    m_pScrollArea->horizontalScrollBar()->setValue(
        m_pScrollArea->horizontalScrollBar()->maximum());
}

void HDRPresetsDockWidget::scrollToSelected()
{
    // When no visible tile is highlighted, the first tile is the target; with an empty list
    // nothing scrolls.
    HDRPresetGroupBox* target = m_lPresetGroupBoxes.value(0, nullptr);
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->m_bVisible && tile->isHighlighted()) {
            target = tile;
            break;
        }
    if (target)
        m_pScrollArea->ensureWidgetVisible(target, 50, 50);
}
