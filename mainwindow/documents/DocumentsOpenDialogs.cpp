// The file dialogs of opening: single image, series and curve files, with
// the dialog memory. Each remembers the chosen file's folder, where every
// other dialog (the result save among them) starts next.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "LastSaveSettings.h"

#include "app/ProgramInfo.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

// Each entry is one "name (patterns)" filter. openFileFilter appends them after an all-files
// entry.
const char* const kImageFilters[] = {
    "JPEG (*.jpeg *.jpg *.jp2 *.jif)", "TIFF (*.tif *.tiff *.tif32)", "Jpeg-XR (*.jxr *.hdp *.wdp)",
    "BMP (*.bmp)", "PNG (*.png)", "PSD (*.psd)", "PCX (*.pcx)", "TARGA (*.tga)", "Open EXR (*.exr)",
    "Radiance RGBE (*.hdr)", "Portable Floatmap (*.pfm)", "Digital Negative (*.dng)",
    "Canon RAW (*.cr2 *.crw)", "Fuji RAW (*.raf)", "Hasselblad RAW (*.fff *.3fr)", "Leica RAW (*.rwl)",
    "Kodak RAW (*.kdc *.dcr)", "Mamiya Leaf RAW (*.iiq)", "Minolta RAW (*.mrw)",
    "Nikon RAW (*.nef *.nrw *.nrf)", "Olympus RAW (*.orf)", "Panasonic RAW (*.rw2 *.raw *.rwl)",
    "Pentax RAW (*.pef)", "Sigma RAW (*.x3f)", "Samsung RAW (*.srw)", "Sony RAW (*.sr2 *.srf *.arw)",
    "Photo CD (*.pcd)", "Portable Pixmap (*.ppm)", "others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)",
};

// The remembered folder unless the options name one; else the fallback.
QString startFolder(const QString& optionsFolder, const QString& fallback)
{
    // A non-empty options folder replaces the remembered one. When both are empty, the fallback is
    // used, e.g. the pictures folder for image dialogs.
    QString folder = readLastSaveSetting("lastDialogPath");
    if (!optionsFolder.isEmpty()) {
        folder = optionsFolder;
    }
    return folder.isEmpty() ? fallback : folder;
}

QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

}  // namespace

QString CDocuments::openFileFilter()
{
    // ";;" separates filters in a Qt dialog filter string, giving "All files (*.*);;JPEG
    // (...);;...".
    QString filter = SMainWindowText::tr("Alle Dateien") + " (*.*)";
    for (const char* f : kImageFilters) {
        filter += QLatin1String(";;") + QLatin1String(f);
    }
    return filter;
}

QString CDocuments::askSingleImage()
{
    const QString options = m_pHost->singleImageFolder();
    // The filter last chosen is preselected. The dialog may change it, and it is written back even
    // when the dialog is cancelled.
    QString filter = readLastFileFilter();
    const QString path =
        m_pHost->askOpenFileName(SMainWindowText::tr("mireval Einzelbild laden"),
                                 startFolder(options, picturesFolder()), openFileFilter(), &filter);
    writeLastFileFilter(filter);
    // Only a chosen path is remembered, and only when no options folder is set, so that folder
    // keeps precedence next time.
    if (!path.isEmpty() && options.isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
    return path;
}

QStringList CDocuments::askSeriesImages()
{
    const QString options = m_pHost->seriesFolder();
    QString filter = readLastFileFilter();
    const QStringList files = m_pHost->askOpenFileNames(SMainWindowText::tr("Bildsequenz laden"),
                                                        startFolder(options, picturesFolder()),
                                                        openFileFilter(), &filter);
    writeLastFileFilter(filter);
    // With several files, the first one's path gives the folder to remember.
    if (!files.isEmpty() && options.isEmpty()) {
        writeLastSaveSetting(files.first(), "lastDialogPath", true);
    }
    // Usage counters run only for a non-empty choice. The file count is added to both the image
    // total and the highest-amount counter.
    if (!files.isEmpty()) {
        m_pHost->countUsage("m_iExposureSeriesLoaded");
        m_pHost->countUsage("m_iExposureSeriesImagesLoaded", int(files.size()));
        m_pHost->countUsage("m_iSeriesHighestImageAmount", int(files.size()));
    }
    return files;
}

QString CDocuments::curveFileDialog(bool save)
{
    const QString options = m_pHost->presetsFolder();
    const QString title = save ? SMainWindowText::tr("Kurvendatei speichern")
                               : SMainWindowText::tr("Kurvendatei einladen");
    // Curve files fall back to the settings folder rather than pictures, and the dialog lists only
    // .ini files.
    const QString path =
        m_pHost->askCurveFileName(save, title, startFolder(options, Program::settingsFolderPath()),
                                  SMainWindowText::tr("Kuvendatei") + " (*.ini)");
    if (!path.isEmpty() && options.isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
    return path;
}

// Opening and saving share curveFileDialog, including its folder memory, and differ only in the
// save flag and title.
QString CDocuments::openCurveFileDialog() { return curveFileDialog(false); }

QString CDocuments::saveCurveFileDialog() { return curveFileDialog(true); }
