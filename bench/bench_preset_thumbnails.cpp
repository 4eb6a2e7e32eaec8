// The thumbnails of the 30 "percent" presets on a 1-megapixel preview of the
// test photograph: the time until the last thumbnail is shown, against the
// larger of the same chains run back to back and the pacing of two per
// 20 ms tick (15 ticks), and the longest slice of GUI-thread work per tick
// against the tick.
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"
#include "postprocessing/PostProcessingHost.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/presets/PresetThumbnail.h"
#include "postprocessing/presets/PresetsHost.h"

#include "GUI/HDRExposureLabel.h"

#include "MP_State.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class CBenchHost : public IPresetsHost {
public:
    QString settingsPath() override { return m_Dir.path() + "/home/"; }
    QString systemPresetsPath() override { return m_Dir.path() + "/settings/"; }
    SPresetImage seriesPreviewImage() override { return {m_preview.data(), m_iWidth, m_iHeight}; }
    int seriesFullWidth() override { return m_iWidth * 4; }
    int seriesFullHeight() override { return m_iHeight * 4; }

    QTemporaryDir m_Dir;
    std::vector<uint16_t> m_preview;
    int m_iWidth = 0, m_iHeight = 0;
};

// The photograph scaled to about one megapixel, as RGB48.
void loadPreview(CBenchHost& host)
{
    const QImage image = QImage(QStringLiteral(MP_SOURCE_DIR "/tests/data/coffee.png"))
                             .scaled(1224, 816, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    host.m_iWidth = image.width();
    host.m_iHeight = image.height();
    host.m_preview.resize(size_t(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y)
        for (int i = 0; i < image.width() * 3; ++i)
            host.m_preview[size_t(y) * image.width() * 3 + i] = uint16_t(image.constScanLine(y)[i] * 257);
}

void installPercentPresets(CBenchHost& host)
{
    QDir().mkpath(host.systemPresetsPath());
    QDir().mkpath(host.settingsPath());
    const QDir library(QStringLiteral(MP_SOURCE_DIR "/resources/presets"));
    for (const QString& name : library.entryList({"mirevalpp_v2_1*_percent_*.ini"}, QDir::Files))
        QFile::copy(library.filePath(name), host.systemPresetsPath() + name);
}

void BM_PresetThumbnails(benchmark::State& state)
{
    MP_BuildGlobalTables();
    CBenchHost host;
    setPresetsHost(&host);
    loadPreview(host);
    installPercentPresets(host);
    HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"));
    if (qEnvironmentVariableIsSet("MP_BENCH_NO_PAINT"))
        dock.setAttribute(Qt::WA_DontShowOnScreen);
    dock.show();
    const int tiles = dock.presetGroupBoxCount();
    double lastMs = 0, backToBackMs = 0, sliceMs = 0;
    for (auto _ : state) {
        // The same chains one after the other on this thread.
        QElapsedTimer serial;
        serial.start();
        for (int n = 0; n < tiles; ++n) {
            CPostProcessing chain(*dock.presetGroupBoxAt(n)->m_pPostProcessing);
            benchmark::DoNotOptimize(renderThumbnail(chain, host.seriesPreviewImage(),
                                                     QSize(210, 160), host.seriesFullWidth(),
                                                     host.seriesFullHeight(), nullptr));
        }
        backToBackMs = double(serial.nsecsElapsed()) / 1e6;
        // The dock's schedule on the event loop: every thumbnail stale, then
        // 20 ms ticks. A 1 ms probe timer measures the most processor time
        // the GUI thread spent between two of its turns (wall time would
        // count the thread's waits for a core on a loaded machine).
        for (int n = 0; n < tiles; ++n)
            dock.presetGroupBoxAt(n)->clearPreview();
        QEventLoop loop;
        QTimer probe;
        QElapsedTimer run;
        double cpu = threadCpuMs();
        sliceMs = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const double now = threadCpuMs();
            sliceMs = std::max(sliceMs, now - cpu);
            cpu = now;
            int shown = 0;
            for (int n = 0; n < tiles; ++n)
                shown += dock.presetGroupBoxAt(n)->m_pPreviewLabel->pixmap().isNull() ? 0 : 1;
            if (shown >= tiles - 1 && !dock.previewTimer().isActive())
                loop.quit();
            if (shown >= tiles - 1)
                lastMs = lastMs < 0 ? double(run.nsecsElapsed()) / 1e6 : lastMs;
            if (lastMs >= 0)
                loop.quit();
        });
        probe.setTimerType(Qt::PreciseTimer);
        probe.start(1);
        lastMs = -1;
        run.start();
        dock.updatePresetPreviews(true);  // once per image change, not per tick
        cpu = threadCpuMs();
        loop.exec();
        probe.stop();
        dock.stopPreviewCreation();
        state.SetIterationTime(lastMs / 1000.0);
    }
    const double pacingMs = 20.0 * ((tiles + 1) / 2);
    state.counters["presets"] = tiles;
    state.counters["last_ms"] = lastMs;
    state.counters["back_to_back_ms"] = backToBackMs;
    state.counters["ratio_last"] = lastMs / std::max(backToBackMs, pacingMs);
    state.counters["slice_ms"] = sliceMs;
    state.counters["ratio_slice"] = sliceMs / 20.0;
    setPresetsHost(nullptr);
}

BENCHMARK(BM_PresetThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
