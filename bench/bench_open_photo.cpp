// Opening a large photo through the real main window (offscreen), as the
// user waits for it, each time as a ratio to the one-thread FreeImage decode
// of the same file timed in the same iteration:
// - first_denoised: the first chain result drawn on the preview (the noisy
//   photo is shown before it);
// - first_painted: the preview label first painted after that draw, what
//   the user sees;
// - chosen: the open call returns, the automatic denoise having walked the
//   ISO tiles and drawn the chosen one;
// - settled: every preset thumbnail drawn.
// The window runs in the program's interface language, as the automatic
// denoise finds its tiles by their translated titles; full_size_runs counts
// the chain runs at full size of one open, draws the chain results drawn on
// the preview, and iso the ISO step chosen.
//
// The photo is the test photograph (tests/data/coffee.png) enlarged to the
// size asked for (MP_BENCH_SIZE=WxH, 6000x4000 = 24 megapixels by default,
// 8660x5774 for 50)
// with added noise, written as a JPEG of quality 95 at start.
//
// BM_OpenDenoiseSave opens the photo once, waits for the chosen denoised
// preview and saves the full-size result as a 16-bit TIFF; its counter
// peak_rss_mb is the process's peak resident memory (run it alone:
// --benchmark_filter=BM_OpenDenoiseSave).
#include "app/EngineStartup.h"
#include "app/SessionState.h"
#include "GUI/HDRExposureLabel.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "model/CExposureSeries.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir* g_folder = nullptr;
QString g_photo;

// The window with the dock the bench watches.
class CBenchWindow : public HDRMainWindow {
public:
    CBenchWindow() : HDRMainWindow(-2, QString(), QStringLiteral("bench")) {}
    using HDRMainWindow::m_pExposureSeries;
    using HDRMainWindow::m_pImagePreview;
    using HDRMainWindow::m_pPostProcessingDockWidget;
    using HDRMainWindow::m_pPresetsDockWidget;
};

QSize photoSize()
{
    const QStringList sides = qEnvironmentVariable("MP_BENCH_SIZE", "6000x4000").split('x');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize(6000, 4000);
}

// The enlarged test photograph with noise of about 6 levels (8-bit).
QString writePhoto(const QString& folder, QSize size)
{
    FIBITMAP* source = FreeImage_Load(FIF_PNG, MP_SOURCE_DIR "/tests/data/coffee.png", 0);
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(source);
    FreeImage_Unload(source);
    FIBITMAP* big = FreeImage_Rescale(rgb, size.width(), size.height(), FILTER_BICUBIC);
    FreeImage_Unload(rgb);
    uint32_t state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        BYTE* line = FreeImage_GetScanLine(big, y);
        for (int i = 0; i < size.width() * 3; ++i) {
            state = state * 1664525u + 1013904223u;
            const int noise = int((state >> 24) % 13) - 6 + int((state >> 16) % 9) - 4;
            line[i] = BYTE(std::clamp(int(line[i]) + noise, 0, 255));
        }
    }
    const QString path = folder + QStringLiteral("/photo.jpg");
    FreeImage_Save(FIF_JPEG, big, QFile::encodeName(path).constData(), 95);
    FreeImage_Unload(big);
    return path;
}

double decodeMs()
{
    QElapsedTimer timer;
    timer.start();
    FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, QFile::encodeName(g_photo).constData(), 0);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    FreeImage_Unload(bitmap);
    return ms;
}

// Every preset has its thumbnail and no thumbnail job runs.
bool thumbnailsDrawn(HDRPresetsDockWidget* dock)
{
    for (int n = 0; n < dock->presetGroupBoxCount(); ++n)
        if (!dock->presetGroupBoxAt(n)->m_bPreviewCalculated)
            return false;
    return dock->waitForThumbnails(0);
}

// Runs the event loop until the window has settled: every thumbnail drawn.
void waitUntilSettled(HDRPresetsDockWidget* dock)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (thumbnailsDrawn(dock))
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    QCoreApplication::processEvents();
}

// The times of one open, from its start: the first chain result drawn on
// the preview and the preview's first paint after it (-1 until then).
class COpenWatch : public QObject {
public:
    explicit COpenWatch(CBenchWindow& window)
    {
        QObject::connect(&window, &HDRMainWindow::chainResultShown, this, [this] {
            ++m_iDraws;
            if (m_dFirstDrawn < 0)
                m_dFirstDrawn = elapsedMs();
        });
        window.m_pImagePreview->label()->installEventFilter(this);
    }
    void start()
    {
        m_dFirstDrawn = m_dFirstPainted = -1;
        m_iDraws = 0;
        m_Timer.start();
    }
    double elapsedMs() const { return double(m_Timer.nsecsElapsed()) / 1e6; }
    double firstDrawn() const { return m_dFirstDrawn; }
    double firstPainted() const { return m_dFirstPainted; }
    int draws() const { return m_iDraws; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_dFirstDrawn >= 0 && m_dFirstPainted < 0)
            m_dFirstPainted = elapsedMs();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_Timer;
    double m_dFirstDrawn = -1;
    double m_dFirstPainted = -1;
    int m_iDraws = 0;
};

void openPhoto(CBenchWindow& window)
{
    if (window.m_pExposureSeries)
        window.documents()->newProject();
    window.documents()->loadImage(g_photo, true);
    QCoreApplication::processEvents();  // the preview paints the result
}

void BM_OpenToPreviewAndSettled(benchmark::State& state)
{
    CBenchWindow window;
    window.show();
    HDRPresetsDockWidget* dock = window.m_pPresetsDockWidget;
    const HDRPostProcessingDockWidget* noise = window.m_pPostProcessingDockWidget;
    COpenWatch watch(window);
    double decode = 0, firstDrawn = 0, firstPainted = 0, chosen = 0, settled = 0;
    int runs = 0, draws = 0;
    for (auto _ : state) {
        decode = decodeMs();
        const int runsBefore = noise->m_iMeasuredResultRuns;
        watch.start();
        openPhoto(window);
        runs = noise->m_iMeasuredResultRuns - runsBefore;
        chosen = watch.elapsedMs();
        draws = watch.draws();
        firstDrawn = watch.firstDrawn();
        firstPainted = watch.firstPainted();
        waitUntilSettled(dock);
        settled = watch.elapsedMs();
        state.SetIterationTime(settled / 1000.0);
    }
    const CExposureSeries* series = window.m_pExposureSeries;
    state.counters["megapixels"] = series ? double(series->m_iWidth) * series->m_iHeight / 1e6 : 0.0;
    state.counters["presets"] = dock->presetGroupBoxCount();
    state.counters["decode_ms"] = decode;
    state.counters["first_denoised_ms"] = firstDrawn;
    state.counters["first_painted_ms"] = firstPainted;
    state.counters["chosen_ms"] = chosen;
    state.counters["settled_ms"] = settled;
    state.counters["ratio_first_denoised"] = firstDrawn / decode;
    state.counters["ratio_first_painted"] = firstPainted / decode;
    state.counters["ratio_chosen"] = chosen / decode;
    state.counters["ratio_settled"] = settled / decode;
    state.counters["full_size_runs"] = runs;
    state.counters["draws"] = draws;
    state.counters["iso"] = noise->m_fDeNoiseBeforeIso;
}

void BM_OpenDenoiseSave(benchmark::State& state)
{
    CBenchWindow window;
    window.show();
    double saveMs = 0;
    for (auto _ : state) {
        openPhoto(window);
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(window.documents()->saveResultImage(g_folder->filePath("result.tif")));
        saveMs = double(timer.nsecsElapsed()) / 1e6;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["save_ms"] = saveMs;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_OpenToPreviewAndSettled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenDenoiseSave)->Unit(benchmark::kMillisecond)->Iterations(1);

// HOME and the XDG folders in the temporary folder, the program folder as
// the working folder (its settings/ holds the preset library).
void prepareEnvironment(const QString& home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(QStringLiteral(MP_PROGRAM_DIR));
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    g_folder = &folder;
    prepareEnvironment(folder.path());
    QApplication application(argc, argv);
    initEngine();
    connectEngineProgress();
    // The program's start values (preview mode off) and its interface
    // language: the automatic denoise finds its ISO tiles by their
    // translated titles.
    CSessionState* session = CSessionState::instance();
    session->reset();
    application.installTranslator(&session->m_QtTranslator);
    application.installTranslator(&session->m_Translator);
    // Questions are answered "Nein"; message boxes go to standard output.
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    g_photo = writePhoto(folder.path(), photoSize());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    HDRMainWindow::setQuestionSeam(nullptr);
    return 0;
}
