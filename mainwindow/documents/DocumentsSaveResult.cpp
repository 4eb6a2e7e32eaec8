// Saving the result image: dialog, preview question, progress window and
// the writer.
#include "CDocuments.h"

#include "ExchangeSize.h"
#include "IDocumentHost.h"
#include "LastSaveSettings.h"
#include "ResultImageWriter.h"
#include "ResultSaveName.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Added to the photo's name so that the proposal never names the photo itself.
const char* const kResultSuffix = "_mireval";

// In filter-plug-in mode the result goes back at the size of the image the
// plug-in handed over, which is the only size it reads back; empty when the
// result has that size already.
SCroppedImage imageForFilterPlugin(IDocumentHost* host, const SResultSource& source)
{
    int width = 0, height = 0;
    if (!host->isFilterPluginMode() ||
        !imageFileSize(host->masterExposurePath(), &width, &height)) {
        return {};
    }
    return fitToExchangeSize(source.image, source.width, source.height, width, height);
}

}  // namespace

QString CDocuments::saveStartFile(const QString& folder, const QString& name) const
{
    QString start = folder;
    const QString photo = m_pHost->masterExposurePath();
    if (start.isEmpty() && !photo.isEmpty()) {
        start = QFileInfo(photo).absolutePath();
    }
    return start.isEmpty() ? name : start + "/" + name;
}

bool CDocuments::writeResultImage(const QString& path, const uint16_t* image, unsigned quality,
                                  bool blend, int width, int height, const QString& masterPath,
                                  const SCropData* crop)
{
    return ::writeResultImage(m_pHost, path, image, quality, blend, width, height, masterPath,
                              crop);
}

// Crop window (when the post-processing dock shows) and save dialog; no
// path when either is cancelled. The chosen file type decides the format.
// The chosen folder is remembered only once the file has been written
// (rememberResultFolder).
SResultSaveTarget CDocuments::askResultTarget(SCropData* crop, bool* useCrop)
{
    if (m_pHost->postProcessingDockVisible()) {
        const SCropResult result = m_pHost->showResultCropWindow();
        if (result.iResult != 0) {
            return {};
        }
        *crop = result.data;
        *useCrop = crop->bCropUsed || !crop->strText.isEmpty();
    }
    QString filter = savedFormatFilter(readLastSavedFormat());
    QString folder = readLastSaveSetting("lastDialogPath");
    const QString results = m_pHost->resultsFolder();
    if (!results.isEmpty()) {
        folder = results;
    }
    QString name = m_pHost->proposedResultFileName();
    name = name.isEmpty() ? SMainWindowText::tr("MyImage") : name + kResultSuffix;
    return askSaveTarget(SMainWindowText::tr("Ergebnisbild speichern"), saveStartFile(folder, name),
                         resultFileFilters(), &filter);
}

// A name that gets the type's ending and then names a file that is there
// already is asked about, as the dialog asks about the name it was given;
// "Nein" shows the dialog again.
SResultSaveTarget CDocuments::askSaveTarget(const QString& title, QString start,
                                            const QStringList& filters, QString* filter)
{
    for (;;) {
        const SResultSaveTarget target = resultSaveTarget(
            m_pHost->askSaveFileName(title, start, filters.join(";;"), filter), *filter);
        if (!target.endingAdded || !QFileInfo::exists(target.path) ||
            m_pHost->askYesNo(SMainWindowText::tr("Warnung"),
                              SMainWindowText::tr("Die Datei %1 existiert bereits. Ersetzen?")
                                  .arg(QFileInfo(target.path).fileName()))) {
            return target;
        }
        start = target.path;
    }
}

// The next dialog starts in the folder of the file just written, unless the
// options name a results folder; saves for sending leave it alone.
void CDocuments::rememberResultFolder(const QString& path, bool send)
{
    if (!send && m_pHost->resultsFolder().isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
}

// True when the user chose to recompute at full size (to be undone later).
bool CDocuments::offerFullSize(bool send)
{
    if (!m_pHost->previewMode() || MP_GetPreviewScalingFactor() >= 1.0f) {
        return false;
    }
    const QString text = send ? SMainWindowText::tr("Preview-Modus! Neu berechnen für SendTo?")
                              : SMainWindowText::tr("Preview-Modus! Neu berechnen?");
    if (!m_pHost->askYesNo(SMainWindowText::tr("Warnung"), text)) {
        return false;
    }
    m_pHost->togglePreviewModeButton();
    return true;
}

// The write in the progress window; only a file written counts as a saved
// result in the usage statistics.
bool CDocuments::writeResultShowingProgress(const SResultSaveTarget& target,
                                            const SResultSource& source, const SCropData* crop)
{
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(4, false);
    progressText(4, SMainWindowText::tr("Speichern wird vorbereitet."), 0);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
    // No image: the chain's run failed (and said why); nothing is written.
    const bool written =
        writeResultImageAs(m_pHost, target.path, target.format, source.image, 100, source.blend,
                           source.width, source.height, m_pHost->masterExposurePath(), crop);
    m_pHost->closeProgressWindow();
    if (written) {
        m_pHost->countUsage("m_iImagesSaved");
    }
    return written;
}

bool CDocuments::saveResultImage(const QString& givenPath, bool send)
{
    SCropData crop;
    bool useCrop = false;
    const bool asked = givenPath.isEmpty();
    const SResultSaveTarget target =
        asked ? askResultTarget(&crop, &useCrop) : resultPathTarget(givenPath);
    if (target.path.isEmpty()) {
        return false;
    }
    if (!send && target.code >= 0) {
        writeLastSavedFormat(unsigned(target.code));
    }
    const bool toggled = offerFullSize(send);
    SResultSource source = m_pHost->resultSource();
    const SCroppedImage returned = send ? imageForFilterPlugin(m_pHost, source) : SCroppedImage();
    if (!returned.pixels.empty()) {
        source.image = returned.pixels.data();
        source.width = returned.width;
        source.height = returned.height;
        source.blend = false;
    }
    const bool written = writeResultShowingProgress(target, source, useCrop ? &crop : nullptr);
    if (toggled) {
        m_pHost->togglePreviewModeButton();
    }
    if (written && asked) {
        rememberResultFolder(target.path, send);
    }
    return written;
}
