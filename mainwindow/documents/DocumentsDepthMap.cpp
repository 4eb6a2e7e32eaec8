// Saving the series' depth map as a grey picture through the result writer.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "LastSaveSettings.h"
#include "ResultImageWriter.h"
#include "ResultSaveName.h"

#include "GUI/Progress.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>

#include <new>
#include <vector>

namespace {

// The green channel in all three channels.
std::vector<uint16_t> greyFromGreen(const SResultSource& map)
{
    // Three samples per pixel, the same layout as map.image.
    std::vector<uint16_t> grey(size_t(map.width) * map.height * 3);
    for (size_t i = 0; i < grey.size(); i += 3) {
        // Pixel p sits at i = 3p, so it copies image[3p+1], its green sample. Pixel 1, for
        // example, takes image[4].
        grey[i] = grey[i + 1] = grey[i + 2] = map.image[i + 1];
    }
    return grey;
}

}  // namespace

bool CDocuments::saveDepthMap()
{
    const QString results = m_pHost->resultsFolder();
    // A results folder set by the host wins. Only without one does the last dialog folder apply.
    const QString folder = results.isEmpty() ? readLastSaveSetting("lastDialogPath") : results;
    QString name = m_pHost->proposedResultFileName();
    if (name.isEmpty()) {
        name = SMainWindowText::tr("MyImage");
    }
    // The preselected filter, passed by pointer so the dialog can report the user's choice.
    QString filter = savedFormatFilter(2);
    const QStringList filters{savedFormatFilter(0), savedFormatFilter(1), savedFormatFilter(2),
                              savedFormatFilter(7)};
    const SResultSaveTarget target =
        askSaveTarget(SMainWindowText::tr("Tiefenkarte speichern"),
                      saveStartFile(folder, name + "_depthmap"), filters, &filter);
    const QString& path = target.path;
    if (path.isEmpty()) {
        return false;
    }
    // The dialog memory is updated only when no results folder overrides it.
    if (results.isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
    const SResultSource map = m_pHost->seriesDepthMap();
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(4, false);
    progressText(4, SMainWindowText::tr("Tiefenkarte wird gespeichert"), 0);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Tiefenkarte speichern"));
    progressFraction(4, 0.0f);
    bool written = false;
    // With no image or a zero size nothing is written, yet the progress window still closes and
    // false is returned.
    if (map.image && map.width > 0 && map.height > 0) {
        try {
            // Allocation failure while building the buffer or writing is caught, reported in the
            // progress text, and leaves written false.
            const std::vector<uint16_t> grey = greyFromGreen(map);
            written = writeResultImageAs(m_pHost, path, target.format, grey.data(), 100, false,
                                         map.width, map.height, QString(), nullptr);
        } catch (const std::bad_alloc&) {
            progressText(4, SMainWindowText::tr("Nicht genug RAM zum Speichern verfügbar."), 0);
        }
    }
    progressFraction(4, 1.0f);
    m_pHost->closeProgressWindow();
    return written;
}
