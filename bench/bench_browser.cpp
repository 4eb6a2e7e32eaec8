// The image browser on a folder of 2,000 JPEGs of 320 x 256 (made once,
// outside the timing): the listing (walk, extension and text filters, sort)
// against a bare directory walk; scanning and loading up to the last series
// against decoding the same files with FreeImage (JPEG_FAST) on one thread;
// and the longest gap of a 10 ms GUI timer while the browser works; the
// memory the series keep, first written, against the same decoding. Finer
// figures: the scan with the GUI thread asleep between events, the preview
// pass, and a probe of what the GUI thread paints and lays out per scan.
// Each figure is also given as a ratio to its reference measured in the same
// benchmark (ratio_to_walk, ratio_to_decode), so a machine busy with other
// work slows both and does not show a gain or a loss that is not there.
#include "batch/browser/BatchThreads.h"
#include "batch/browser/BrowserFiles.h"
#include "batch/browser/HDRBatchWindow.h"
#include "batch/browser/IBatchWindowHost.h"

#include "GUI/Clock.h"
#include "GUI/Controls.h"
#include "model/CExposureBatch.h"

#include "bench_qt_main.h"

#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// MP_BENCH_FILES overrides the count for quick runs.
const int kFiles = qEnvironmentVariableIsSet("MP_BENCH_FILES")
                       ? qEnvironmentVariableIntValue("MP_BENCH_FILES")
                       : 2000;

class CBenchHost : public IBatchWindowHost {
public:
    QString expandStyleSheet(const QString& s) const override { return s; }
    QString readLastSaveSetting(const QString&) const override { return QString(); }
    void writeLastSaveSetting(const QString&, const QString&) override {}
    QString seriesPath() const override { return QString(); }
    QString singlePath() const override { return QString(); }
    bool browserStartsInLastFolder() const override { return false; }
    bool browserIncludesSubfolders() const override { return false; }
    bool autoRotate() const override { return false; }
    FIBITMAP* applyExifOrientation(FIBITMAP* b, bool) const override { return b; }
    int structureType() const override { return 0; }
    void setStructureType(int) override {}
    void loadTextures() override {}
    void freeAllTextures() override {}
    bool hasDocument() const override { return false; }
    QString infoDockHtml() const override { return QString(); }
    void setInfoDockHtml(const QString&) override {}
    QString hdrKernelName() const override { return QString(); }
    void hdrParameters(float (&p)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const override
    {
        std::memset(p, 0, sizeof(p));
    }
    QString isoPresetCaption() const override { return QStringLiteral("Prozentual"); }
    CPostProcessing* presetByTitle(const QString&) const override { return nullptr; }
    float sourceIsoEquivalent() const override { return 800.0f; }
};

const QString& Folder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        FIBITMAP* bitmap = FreeImage_Allocate(320, 256, 24);
        for (int y = 0; y < 256; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 320 * 3; ++x)
                row[x] = BYTE((x * 7 + y * 13) & 255);
        }
        for (int i = 0; i < kFiles; ++i)
            FreeImage_Save(
                FIF_JPEG, bitmap,
                QFile::encodeName(dir.filePath(QString("IMG_%1.jpg").arg(i, 4, 10, QChar('0'))))
                    .constData(),
                0);
        FreeImage_Unload(bitmap);
        made = true;
    }
    static const QString path = dir.path();
    return path;
}

double elapsedMs(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// The references: a bare walk of the folder, and decoding every file with
// FreeImage (JPEG_FAST) on one thread.
void bareWalk(const QString& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    benchmark::DoNotOptimize(count);
}

void decodeAll(const QStringList& files)
{
    for (const QString& path : files) {
        FIBITMAP* b = FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 1);
        FreeImage_Unload(b);
    }
}

// The decoding reference of a benchmark whose figure is measured once: timed
// before and after the figure, the faster of the two counts (the ratio errs
// on the high side when the machine is busy).
class CDecodeReference {
public:
    CDecodeReference() : m_Files(Browser::listSourceFiles(Folder(), false)) {}
    void measure()
    {
        QElapsedTimer clock;
        clock.start();
        decodeAll(m_Files);
        const double ms = elapsedMs(clock);
        m_dMs = m_dMs > 0.0 ? std::min(m_dMs, ms) : ms;
    }
    void report(benchmark::State& state, double figureMs) const
    {
        state.counters["decode ms"] = m_dMs;
        state.counters["ratio_to_decode"] = m_dMs > 0.0 ? figureMs / m_dMs : 0.0;
    }
    const QStringList& files() const { return m_Files; }

private:
    QStringList m_Files;
    double m_dMs = 0.0;
};

void BM_BareWalk(benchmark::State& state)
{
    const QString folder = Folder();
    for (auto _ : state)
        bareWalk(folder);
}

// Each iteration also walks the folder bare (not timed) for the ratio.
void BM_Listing(benchmark::State& state)
{
    const QString folder = Folder();
    double listingMs = 0.0, walkMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const Browser::SScanResult result =
            Browser::scanFolder({folder, false, Browser::eGROUP_ALL, "img"});
        listingMs += elapsedMs(clock);
        benchmark::DoNotOptimize(result.files.size());
        state.PauseTiming();
        clock.start();
        bareWalk(folder);
        walkMs += elapsedMs(clock);
        state.ResumeTiming();
    }
    state.counters["ratio_to_walk"] = walkMs > 0.0 ? listingMs / walkMs : 0.0;
}

void BM_FreeImageLoadAll(benchmark::State& state)
{
    const QStringList files = Browser::listSourceFiles(Folder(), false);
    for (auto _ : state)
        decodeAll(files);
}

// The conversion that the GUI thread runs for every loaded image (into a
// batch exposure, as the browser does), on the decoded files: the part of
// the scan that stays on the GUI thread, against the decoding above. The
// exposures are kept until the last file is converted, as the browser's
// series keep theirs: each file's buffers are new memory, not the last
// file's handed back.
void BM_ConvertAll(benchmark::State& state)
{
    const QStringList files = Browser::listSourceFiles(Folder(), false);
    std::vector<FIBITMAP*> bitmaps;
    for (const QString& path : files)
        bitmaps.push_back(FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 1));
    CBenchHost host;
    HDRBatchWindow window(nullptr, nullptr, nullptr, &host);
    window.setBrowserMode(1);
    window.show();  // the browser's engine modes and preview mode
    CDecodeReference reference;
    for (auto _ : state) {
        state.PauseTiming();
        reference.measure();
        state.ResumeTiming();
        std::vector<std::unique_ptr<CExposureBatch>> kept(size_t(files.size()));
        QElapsedTimer clock;
        clock.start();
        for (qsizetype i = 0; i < files.size(); ++i) {
            auto& exposure = kept[size_t(i)];
            exposure = std::make_unique<CExposureBatch>();
            benchmark::DoNotOptimize(exposure->SetImage(files[i], bitmaps[size_t(i)]) &&
                                     exposure->Load(bitmaps[size_t(i)], -1.0f));
        }
        const double ms = elapsedMs(clock);
        state.PauseTiming();
        kept.clear();
        reference.measure();
        reference.report(state, ms);
        state.ResumeTiming();
    }
    window.reject();
    for (FIBITMAP* bitmap : bitmaps)
        FreeImage_Unload(bitmap);
}

// The memory every series keeps from its conversion (its preview image and
// the weight and correction maps of the preview size), allocated and first
// written file by file as the conversion does, and kept to the last file:
// new memory the scan cannot avoid, against the decoding.
void BM_KeptMemoryAll(benchmark::State& state)
{
    CDecodeReference reference;
    FIBITMAP* first =
        FreeImage_Load(FIF_JPEG, QFile::encodeName(reference.files().front()).constData(), 1);
    CExposureBatch sized;
    sized.SetImage(reference.files().front(), first);
    FreeImage_Unload(first);
    const size_t pixels = size_t(sized.m_iPreviewWidth) * size_t(sized.m_iPreviewHeight);
    for (auto _ : state) {
        state.PauseTiming();
        reference.measure();
        std::vector<void*> kept;
        kept.reserve(size_t(reference.files().size()) * 3);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        for (qsizetype i = 0; i < reference.files().size(); ++i) {
            void* image = std::malloc(pixels * 6);
            std::memset(image, 0x40, pixels * 6);
            kept.push_back(image);
            kept.push_back(std::calloc(pixels, 2));
            kept.push_back(std::calloc(pixels, 2));
        }
        const double ms = elapsedMs(clock);
        benchmark::DoNotOptimize(kept.data());
        state.PauseTiming();
        for (void* block : kept)
            std::free(block);
        reference.measure();
        reference.report(state, ms);
        state.ResumeTiming();
    }
}

// The longest gap between two ticks of a 10 ms GUI timer since start().
class CGapTimer {
public:
    CGapTimer()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_dLast = GUI::nowMs();
        m_Timer.start(10);
    }
    double longest() const { return m_dLongest; }
    // With the gap from the last tick to now.
    double longestUpToNow()
    {
        tick();
        return m_dLongest;
    }

private:
    void tick()
    {
        const double now = GUI::nowMs();
        m_dLongest = std::max(m_dLongest, now - m_dLast);
        m_dLast = now;
    }

    QTimer m_Timer;
    double m_dLast = 0.0;
    double m_dLongest = 0.0;
};

// Runs the event loop as the dialog's own does (asleep while nothing is
// posted) until done() holds, looked at every millisecond.
void runEventLoopUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

// From the folder's choice to the last series (previews not included), with
// a 10 ms timer measuring the longest gap of the event loop.
void BM_ScanToLastSeries(benchmark::State& state)
{
    const QString folder = Folder();
    CBenchHost host;
    CDecodeReference reference;
    double longestGap = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        reference.measure();
        HDRBatchWindow window(nullptr, nullptr, nullptr, &host);
        window.setBrowserMode(1);
        window.show();
        CGapTimer gaps;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        gaps.start();
        window.m_pSourcePathLineEdit->setText(folder);
        while (window.isScanning() || window.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = elapsedMs(clock);
        benchmark::DoNotOptimize(window.seriesWidgets().size());
        state.PauseTiming();
        window.stopPreviews();
        window.reject();
        longestGap = std::max(longestGap, gaps.longest());
        reference.measure();
        reference.report(state, ms);
        state.ResumeTiming();
    }
    state.counters["longest GUI gap ms"] = longestGap;
}

// The scan above with the GUI thread asleep in an event loop while nothing
// is posted, as in the dialog, instead of polling: each load report then
// also waits for the GUI thread to wake.
void BM_ScanToLastSeriesEventLoop(benchmark::State& state)
{
    const QString folder = Folder();
    CBenchHost host;
    CDecodeReference reference;
    for (auto _ : state) {
        state.PauseTiming();
        reference.measure();
        HDRBatchWindow window(nullptr, nullptr, nullptr, &host);
        window.setBrowserMode(1);
        window.show();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        window.m_pSourcePathLineEdit->setText(folder);
        runEventLoopUntil([&] { return !window.isScanning() && !window.isLoading(); });
        const double ms = elapsedMs(clock);
        benchmark::DoNotOptimize(window.seriesWidgets().size());
        state.PauseTiming();
        window.stopPreviews();
        window.reject();
        reference.measure();
        reference.report(state, ms);
        state.ResumeTiming();
    }
}

// The preview pass over the 2,000 series (after the scan, outside the
// timing), with the GUI thread in an event loop, and the longest gap of a
// 10 ms timer meanwhile.
void BM_PreviewPass(benchmark::State& state)
{
    const QString folder = Folder();
    CBenchHost host;
    double longestGap = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        HDRBatchWindow window(nullptr, nullptr, nullptr, &host);
        window.setBrowserMode(1);
        window.show();
        window.m_pSourcePathLineEdit->setText(folder);
        while (window.isScanning() || window.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        window.stopPreviews();
        CGapTimer gaps;
        state.ResumeTiming();
        gaps.start();
        window.startPreviews();
        runEventLoopUntil(
            [&] { return window.m_pProgressBar->value() == window.m_pProgressBar->maximum(); });
        longestGap = std::max(longestGap, gaps.longestUpToNow());
        state.PauseTiming();
        window.reject();
        state.ResumeTiming();
    }
    state.counters["longest GUI gap ms"] = longestGap;
}

// Counts what the GUI thread paints while it scans: the window's repaint
// passes, and the paint, layout request, polish and style change events per
// widget class.
class CPaintProbe : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QString name = QString::fromLatin1(object->metaObject()->className());
        switch (event->type()) {
        case QEvent::UpdateRequest: ++passes; break;
        case QEvent::Paint: ++paints["paint " + name]; break;
        case QEvent::LayoutRequest: ++paints["layout request " + name]; break;
        case QEvent::Polish: ++paints["polish " + name]; break;
        case QEvent::StyleChange: ++paints["style change " + name]; break;
        default: break;
        }
        return false;
    }
    int passes = 0;
    QMap<QString, int> paints;
};

// The scan above (previews not included) with the probe installed: not timed
// for the goal, only to see what each load report repaints.
void BM_ScanPaintProbe(benchmark::State& state)
{
    const QString folder = Folder();
    CBenchHost host;
    CPaintProbe probe;
    for (auto _ : state) {
        HDRBatchWindow window(nullptr, nullptr, nullptr, &host);
        window.setBrowserMode(1);
        window.show();
        QCoreApplication::processEvents();
        qApp->installEventFilter(&probe);
        window.m_pSourcePathLineEdit->setText(folder);
        while (window.isScanning() || window.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(&probe);
        window.stopPreviews();
        window.reject();
    }
    state.counters["repaint passes"] = probe.passes;
    for (auto it = probe.paints.cbegin(); it != probe.paints.cend(); ++it)
        state.counters[it.key().toStdString()] = it.value();
}

}  // namespace

BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeImageLoadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConvertAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_KeptMemoryAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ScanToLastSeries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ScanToLastSeriesEventLoop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_PreviewPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ScanPaintProbe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) { return mp_bench::RunWithOffscreenApp(argc, argv); }
