/*
 * Holds the usage counters in a fixed array whose index is the position of the counter's name in
 * the kCounters table. Every lookup by name is a linear scan of that table, and unknown names are
 * ignored. The constructor loads the existing ini file and writes it straight back. add() saves
 * only when a counter really changed, and save() writes the header and every counter into the
 * whole file at once. The report and window code read the counters through value().
 */
#include "HDRStatistic.h"

#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <limits>

namespace {

// A sum counter adds each delta; a maximum counter keeps the largest value it was given.
enum ECounterKind { eSUM, eMAXIMUM };

struct SCounter
{
    const char* name;
    ECounterKind kind;
};

// The table position is the index into m_aiCounters, the order counterName() reports and the order
// in which save() writes keys. The name is the ini key, so renaming an entry leaves any value
// stored under the old key unread.
constexpr std::array<SCounter, HDRStatistic::kCounterCount> kCounters{{
    {"m_iProgramStarted", eSUM},
    {"m_iSCPImports", eSUM},
    {"m_iSCPImagesLoaded", eSUM},
    {"m_iImagesSaved", eSUM},
    {"m_iExposureSeriesLoaded", eSUM},
    {"m_iSingleImagesLoaded", eSUM},
    {"m_iLIFImports", eSUM},
    {"m_iLIFImagesLoaded", eSUM},
    {"m_iProjectsLoaded", eSUM},
    {"m_iProjectsSaved", eSUM},
    {"m_iUndoLoaded", eSUM},
    {"m_iUndoSaved", eSUM},
    {"m_iImagesExported", eSUM},
    {"m_iExposureSeriesExported", eSUM},
    {"m_iPanoramaViewerOpened", eSUM},
    {"m_iHDRPainterOpened", eSUM},
    {"m_iImageBrowserOpened", eSUM},
    {"m_iBatchProcessingOpened", eSUM},
    {"m_iDragDropLoadProject", eSUM},
    {"m_iDragDropLoadImage", eSUM},
    {"m_iDragDropLoadSeries", eSUM},
    {"m_iDragDropLoadFolder", eSUM},
    {"m_iImagesFromPlugin", eSUM},
    {"m_iBenchmarkOpened", eSUM},
    {"m_iHomepageOpened", eSUM},
    {"m_iHelpOpened", eSUM},
    {"m_iUpdatepageOpened", eSUM},
    {"m_iAboutOpened", eSUM},
    {"m_iOptionsOpened", eSUM},
    {"m_iWindowsResetted", eSUM},
    {"m_iHMirrorClicked", eSUM},
    {"m_iVMirrorClicked", eSUM},
    {"m_iRotateLeftClicked", eSUM},
    {"m_iRotateRightClicked", eSUM},
    {"m_iAlignScrollClicked", eSUM},
    {"m_iAlignRotateClicked", eSUM},
    {"m_iAlignZoomClicked", eSUM},
    {"m_iAlignDetailClicked", eSUM},
    {"m_iAlignMikroDetailClicked", eSUM},
    {"m_iPresetCombinerOpened", eSUM},
    {"m_iPresetCreated", eSUM},
    {"m_iPresetDeleted", eSUM},
    {"m_iPresetsImported", eSUM},
    {"m_iPresetsExported", eSUM},
    {"m_iExifViewed", eSUM},
    {"m_iBorderPixelViewed", eSUM},
    {"m_iLuminanceMapViewed", eSUM},
    {"m_iLargestImageLoaded", eMAXIMUM},
    {"m_iExposureSeriesImagesLoaded", eSUM},
    {"m_iSeriesHighestImageAmount", eMAXIMUM},
    {"m_iAnimModeUsed", eSUM},
    {"m_iHDRDynamicHighUsed", eSUM},
    {"m_iHDRDynamicOptimalUsed", eSUM},
    {"m_iHDRDynamicCompressedUsed", eSUM},
    {"m_iHighestPPCalcTime", eMAXIMUM},
    {"m_iPresetRenamed", eSUM},
    {"m_iPresetResorted", eSUM},
    {"m_iRawDevMotiv0", eSUM},
    {"m_iRawDevMotiv1", eSUM},
    {"m_iRawDevMotiv2", eSUM},
    {"m_iRawDevMotiv3", eSUM},
    {"m_iRawDevMotiv4", eSUM},
    {"m_iRawDevMotiv5", eSUM},
    {"m_iRawDevMotiv6", eSUM},
    {"m_iRawDevMotiv7", eSUM},
    {"m_iRawDevMotiv8", eSUM},
    {"m_iRawDevMotiv9", eSUM},
    {"m_iWebAnimCreated", eSUM},
    {"m_iVideoCreated", eSUM},
    {"m_iVrmlCreated", eSUM},
    {"m_iRawWindowOpened", eSUM},
    {"m_iStencilWindowOpened", eSUM},
    {"m_iSelectivePaintWindowOpened", eSUM},
    {"m_iHistoryBrowserOpened", eSUM},
    {"m_iOriginalImageCropOpened", eSUM},
}};

// A sum held to the 32-bit range instead of wrapping.
qint32 saturatedSum(qint32 value, qint32 delta)
{
    // The sum is formed in 64 bits and clamped: 2147483000 plus 1000 gives 2147483647 instead of a
    // negative number, and large negative deltas stop at the 32-bit minimum.
    const qint64 sum = qint64(value) + qint64(delta);
    return qint32(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

}  // namespace

// Saving right after loading makes the file exist with all keys even on a first start, when load()
// found no file and every counter is still zero.
HDRStatistic::HDRStatistic(const QString& settingsPath)
{
    setSettingsPath(settingsPath);
    load();
    save();
}

HDRStatistic::~HDRStatistic() = default;

const char* HDRStatistic::counterName(int index)
{
    // Out-of-range indexes give an empty name instead of reading past the table.
    return index >= 0 && index < kCounterCount ? kCounters[size_t(index)].name : "";
}

void HDRStatistic::setSettingsPath(const QString& path) { m_sSettingsPath = path; }

// The path is appended without a separator, so the settings path must already end with one.
QString HDRStatistic::filePath() const { return m_sSettingsPath + QStringLiteral("statistic.ini"); }

void HDRStatistic::add(QString name, qint32 delta)
{
    bool changed = false;
    for (size_t i = 0; i < kCounters.size(); ++i) {
        if (name != QLatin1String(kCounters[i].name))
            continue;
        // Example for a maximum counter: a counter holding 3000 and a delta of 2500 stays at 3000,
        // so changed stays false and nothing is written.
        qint32& counter = m_aiCounters[i];
        const qint32 before = counter;
        if (kCounters[i].kind == eMAXIMUM)
            counter = std::max(counter, delta);
        else
            counter = saturatedSum(counter, delta);
        changed = counter != before;
    }
    // The chain reports its run time after every run, preset thumbnails
    // included (some seventy after the options' OK); most runs set no new
    // record, and the file is written only for a change. A write that failed
    // is made again, with every counter, at the next change.
    if (changed)
        save();
}

qint32 HDRStatistic::value(const QString& name) const
{
    // Names are compared with the exact ini key, case included; any name missing from the table
    // returns 0.
    for (size_t i = 0; i < kCounters.size(); ++i) {
        if (name == QLatin1String(kCounters[i].name))
            return m_aiCounters[i];
    }
    return 0;
}

bool HDRStatistic::save()
{
    QString why;
    // The lambda fills the settings object that MP_WriteIniWhole hands it; the MP_IniKeep flag and
    // the why text come back to the failure branch below.
    const bool written = MP_WriteIniWhole(
        filePath(),
        [this](QSettings& settings) {
            // The header keys are fixed values; only the counters below change between writes.
            settings.setValue(QStringLiteral("Title"),
                              QStringLiteral("This values are generated for support and debug purposes."));
            settings.setValue(QStringLiteral("VERSION_FAMILY"), QStringLiteral("Mireval"));
            settings.setValue(QStringLiteral("VERSION"), 200);
            settings.setValue(QStringLiteral("VERSION_MAJOR"), 1);
            settings.setValue(QStringLiteral("VERSION_MINOR"), 21);
            settings.setValue(QStringLiteral("VERSION_BUILD"), 2653);
            for (size_t i = 0; i < kCounters.size(); ++i)
                settings.setValue(QLatin1String(kCounters[i].name), m_aiCounters[i]);
        },
        MP_IniKeep, &why);
    // A failed write keeps the previous file; the counters go on in memory.
    if (!written)
        logUnwrittenFile(filePath(), why);
    return written;
}

void HDRStatistic::load()
{
    // Without a file the counters keep their current values, which are zero right after
    // construction.
    if (!QFileInfo::exists(filePath()))
        return;
    QSettings settings(filePath(), QSettings::IniFormat);
    for (size_t i = 0; i < kCounters.size(); ++i) {
        const QString key = QLatin1String(kCounters[i].name);
        // A missing key keeps the counter as it is, and a value that is no number reads as 0
        // through toInt().
        if (settings.contains(key))
            m_aiCounters[i] = settings.value(key).toString().toInt();
    }
}
