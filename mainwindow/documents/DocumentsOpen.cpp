// Opening images: the checks that keep at most three readable files, the
// hand-over to the series and the switch into the editing stage.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "OpenablePaths.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"
#include "model/EngineRunLock.h"
#include "model/ImageLoader.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

constexpr int kMaxImages = 3;

// Decoded pictures an open did not hand to the series: freed when it ends.
struct SUntakenBitmaps {
    VecSExp& images;
    ~SUntakenBitmaps()
    {
        for (SExp& e : images) {
            if (e.bitmap) {
                FreeImage_Unload(e.bitmap);
                e.bitmap = nullptr;
            }
        }
    }
};

template <typename Unwanted>
void dropEntries(VecSExp& images, Unwanted unwanted)
{
    images.erase(std::remove_if(images.begin(), images.end(), unwanted), images.end());
}

// The entries that bring no picture get theirs, decoded as their files store
// it; a file that cannot be decoded is told (the loader itself names one
// that is no picture).
void decodeAsStored(VecSExp& images)
{
    CImageLoader loader;
    for (const SExp& e : images) {
        if (!e.bitmap) {
            loader.AddFile(e.path, true, false);
        }
    }
    loader.Run();
    int decoded = 0;
    for (SExp& e : images) {
        if (e.bitmap) {
            continue;
        }
        e.bitmap = loader.m_Bitmaps.value(decoded, nullptr);
        e.rawPreviewLuminance = loader.m_RawPreviewLuminances.value(decoded++, -1.0f);
        if (!e.bitmap && readableImageType(QFile::encodeName(e.path)) != FIF_UNKNOWN) {
            progressText(1, decodeFailureText(e.path), 2);
        }
    }
}

}  // namespace

void CDocuments::loadImageFromAction(const QString& path, bool newDocument)
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    loadImage(path, newDocument);
}

void CDocuments::loadImage(const QString& givenPath, bool newDocument)
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    const QString path = givenPath.isEmpty() ? askSingleImage() : givenPath;
    if (path.isEmpty()) {
        return;
    }
    if (newDocument && m_pHost->hasSeries() && refuseChosenFile(unopenableImagesText({path}))) {
        return;
    }
    if (loadExposureLatitude(QStringList{path}, newDocument)) {
        m_pHost->countUsage("m_iSingleImagesLoaded");
    }
}

bool CDocuments::refuseChosenFile(const QString& unusable)
{
    if (!unusable.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), unusable);
    }
    return !unusable.isEmpty();
}

bool CDocuments::decodeImages(VecSExp& images)
{
    dropEntries(images, [](const SExp& e) { return e.path.isEmpty(); });
    m_pHost->openProgressWindow(1, 1000);
    decodeAsStored(images);
    m_pHost->closeProgressWindow();
    dropEntries(images, [](const SExp& e) { return !e.bitmap; });
    return !images.empty();
}

// The series dialog comes before the open document is closed: cancelling it
// keeps the photo the user is working on.
void CDocuments::loadExposureLatitudeFromAction()
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    const QStringList files = askSeriesImages();
    if (!files.isEmpty()) {
        loadExposureLatitude(files, true);
    }
}

// The files are chosen and checked before the open document is closed for
// them: a cancelled dialog or a file that cannot be opened keeps it.
bool CDocuments::loadExposureLatitude(const QStringList& givenFiles, bool newDocument)
{
    QStringList files = givenFiles.isEmpty() ? askSeriesImages() : givenFiles;
    if (files.isEmpty()) {
        return false;
    }
    if (files.size() > kMaxImages) {
        m_pHost->showWarning(
            SMainWindowText::tr("Hinweis"),
            SMainWindowText::tr("Es können maximal %1 Bilder geladen werden.").arg(kMaxImages));
        files = files.mid(0, kMaxImages);
    }
    if (newDocument && m_pHost->hasSeries() && refuseChosenFile(unopenableImagesText(files))) {
        return false;
    }
    VecSExp images;
    for (const QString& file : files) {
        images.push_back(SExp{file});
    }
    return loadExposureLatitudeVecSExp(images, newDocument);
}

// The pictures are read before the open document is closed for them: a file
// that cannot be read keeps it, and the save question is asked only for
// pictures that will open.
bool CDocuments::loadExposureLatitudeVecSExp(VecSExp& images, bool newDocument)
{
    const SUntakenBitmaps untaken{images};
    {
        const CEngineRunGuard decoding(&engineRunLock());
        if (!decodeImages(images)) {
            return false;
        }
    }
    // The save question runs its own event loop: the engine stays free for
    // the preset previews meanwhile.
    if (newDocument && m_pHost->hasSeries() && !m_pHost->newProject()) {
        return false;
    }
    const CEngineRunGuard engine(&engineRunLock());
    if (!m_pHost->ensureExposureSeries()) {
        m_pHost->newProject();
        return false;
    }
    m_pHost->openProgressWindow(3 + m_pHost->importStepLevels(), 0);
    const int count = m_pHost->loadIntoSeries(images);
    m_pHost->closeProgressWindow();
    if (count <= 0) {
        m_pHost->deleteSeries();
        return false;
    }
    const int motif = m_pHost->rawMotifType();
    m_pHost->countUsage(QByteArray("m_iRawDevMotiv" + QByteArray::number(motif >= 0 && motif <= 9 ? motif : 0))
                            .constData());
    afterImagesLoaded(false, false, newDocument);
    const QString reduced = m_pHost->pictureReductionNote();
    if (!reduced.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Hinweis"), reduced);
    }
    return true;
}

void CDocuments::afterImagesLoaded(bool fromProject, bool postProcessingStage, bool resetDenoise)
{
    const CEngineRunGuard engine(&engineRunLock());
    const bool mergeStage = fromProject && !postProcessingStage;
    MP_SetEditMode(0);
    m_pHost->showLoadedSeries(mergeStage);
    m_pHost->estimateSourceNoise();
    if (resetDenoise) {
        m_pHost->resetDenoiseArea();
    }
    m_pHost->enterStage(mergeStage);
}

// The browser holds the engine while it is open (its previews run the
// chain); the open of its choice asks its save question without it, as the
// other opens do.
void CDocuments::exposureSeriesBrowse()
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(3);
        return;
    }
    m_pHost->countUsage("m_iImageBrowserOpened");
    VecSExp chosen;
    if (!browseImages(&chosen)) {
        // Nothing chosen: an open document stays as it was.
        if (!m_pHost->hasSeries()) {
            m_pHost->setProjectSaveEnabled(false);
            m_pHost->newProject();
        }
        return;
    }
    QStringList paths;
    for (const SExp& e : chosen) {
        paths << e.path;
    }
    if (m_pHost->hasSeries() && refuseChosenFile(unopenableImagesText(paths))) {
        return;
    }
    loadExposureLatitudeVecSExp(chosen, true);
}

// Runs the image browser with the engine held; whether it closed with a
// choice.
bool CDocuments::browseImages(VecSExp* chosen)
{
    const CEngineRunGuard engine(&engineRunLock());
    const bool open = m_pHost->runImageBrowser(chosen);
    MP_FreeScratchBuffer();
    return open && !chosen->empty();
}

void CDocuments::realTimeModeToggled(bool on)
{
    m_pHost->setRealTimeMode(on);
    if (on) {
        m_pHost->refreshClicked();
    } else {
        m_pHost->setRefreshEnabled(false);
    }
}

void CDocuments::applyPendingFit()
{
    if (MP_GetBatchMode() == 0 && m_bFitPending && m_pHost->fitPreviewToScreen()) {
        m_bFitPending = false;
    }
}

FIBITMAP* CDocuments::loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance)
{
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = readableImageType(name);
    return format == FIF_UNKNOWN ? nullptr : loadImageByType(name, format, rawPreviewLuminance);
}
