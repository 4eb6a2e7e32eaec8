// The RAW development dialog at 12 megapixels (the largest image the program
// opens) in preview mode: the time from a slider's finished change to the
// shown preview (picture and histogram) against the development chain alone
// on the same buffer, and the longest gap of a 10 ms timer on the GUI thread
// meanwhile. Each iteration of the slider benchmark also runs the chain alone
// once, so "x chain" (slider to shown over chain alone) compares times taken
// under the same load; "gap median ms" is the median over the iterations of
// each one's longest gap, "gap max ms" the longest of all.
// Run three to five times, also on two cores:
//   build/bench/bench_raw_module --benchmark_filter=Slider
//   taskset -c 0,1 build/bench/bench_raw_module --benchmark_filter=Slider
#include "bench_support.h"

#include "model/CExposureSeries.h"
#include "model/RawAdjustChain.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleCalcThread.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleExposureSeries.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleOptions.h"
#include "raw/CRawModuleProfileControls.h"
#include "raw/CRawModuleSelector.h"
#include "raw/CRawModuleValueContainer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <FreeImage.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 4000, kH = 3000;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_raw_module";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

FIBITMAP* picture()
{
    FIBITMAP* b = FreeImage_Allocate(kW, kH, 24);
    for (int y = 0; y < kH; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, y);
        for (int x = 0; x < kW; ++x) {
            const unsigned v = unsigned(x * 7 + y * 13) ^ unsigned((x / 37) * (y / 29));
            line[x * 3] = BYTE(v);
            line[x * 3 + 1] = BYTE(v >> 2);
            line[x * 3 + 2] = BYTE(x / 24 + y / 16);
        }
    }
    return b;
}

struct SOpenDialog {
    std::unique_ptr<CExposureSeries> series;
    std::unique_ptr<CRawModule> dialog;

    SOpenDialog()
    {
        application();
        mp_bench::SetUpOnce();
        series = std::make_unique<CExposureSeries>();
        series->AddExposure(SExp{"/bench/raw.png", picture(), -1.0f});
        series->UpdateMaster();
        dialog = std::make_unique<CRawModule>();
        // What Show() prepares, without its modal loop.
        dialog->m_pValueContainer->updateActiveValues();
        dialog->m_pOptions->m_bPreviewMode = true;
        dialog->m_pControls->resetState();
        dialog->m_pSelector->selectAll();
        dialog->m_pImage->reset();
        dialog->m_pExposureSeries->populate();
        dialog->m_pProfileControls->loadProfiles();
        dialog->show();
        waitIdle();
    }
    // Waits in an event loop (not spinning) until no calculation runs.
    static void waitIdle()
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
            if (!g_pRawModuleCalcThread)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        QCoreApplication::processEvents();
    }
    CRawModuleSlider* slider(int id) const
    {
        for (CRawModuleSlider* s : dialog->m_pControls->m_Sliders)
            if (s->desc().iValueId == id)
                return s;
        return nullptr;
    }
};

SOpenDialog& open()
{
    static SOpenDialog d;
    return d;
}

// A 10 ms timer on the GUI thread and the longest gap between its ticks.
struct SGapMeter {
    QElapsedTimer clock;
    QTimer ticker;
    double longest = 0.0;

    SGapMeter()
    {
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
            clock.restart();
        });
    }
    void start()
    {
        clock.start();
        ticker.start();
    }
    void stop() { ticker.stop(); }
};

const int kMoved[] = {eDENOISE_NOISE, eDETAIL_CLARITY, eCOLOR_DYNAMIC, eDENOISE_SHARPEN};

SRawValueBlock movedValues(const SRawModuleData& defaults, float amount)
{
    SRawValueBlock b = defaults.m_Block;
    for (int id : kMoved)
        b.setValue(ERawModuleFloatValue(id), defaults.getValue(ERawModuleFloatValue(id)) + amount);
    return b;
}

// The development chain alone on the dialog's preview buffer, on this thread.
struct SChainAlone {
    const CExposure* exposure;
    std::vector<uint16_t> target;
    SRawValueBlock values;

    explicit SChainAlone(SOpenDialog& d)
        : exposure(d.series->m_Exposures[0]),
          target(size_t(exposure->m_iPreviewWidth) * exposure->m_iPreviewHeight * 3),
          values(movedValues(d.dialog->m_pControls->m_DefaultValues, 0.2f))
    {
    }
    void run(const CExposureSeries* series)
    {
        CalcRAWAdjustOnBuffer(values, series, exposure->m_iPreviewWidth, exposure->m_iPreviewHeight,
                              exposure->m_pPreviewImage, target.data(), -1, 0.0f, 1.0f, 1.0f);
    }
    double megapixels() const
    {
        return double(exposure->m_iPreviewWidth) * exposure->m_iPreviewHeight / 1e6;
    }
};

double elapsedMs(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

void BM_ChainAlone(benchmark::State& state)
{
    SOpenDialog& d = open();
    SChainAlone chain(d);
    for (auto _ : state)
        chain.run(d.series.get());
    state.counters["preview_MP"] = chain.megapixels();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void BM_SliderToShownPreview(benchmark::State& state)
{
    SOpenDialog& d = open();
    SChainAlone chain(d);
    std::vector<double> gapsMs;
    double shownMs = 0.0, chainMs = 0.0;
    static float amount = 0.2f;  // alternates, so that every run changes the values
    for (auto _ : state) {
        for (int id : kMoved) {
            CRawModuleSlider* s = d.slider(id);
            s->setValue(
                d.dialog->m_pControls->m_DefaultValues.getValue(ERawModuleFloatValue(id)) + amount,
                true);
        }
        amount = amount > 0.15f ? 0.1f : 0.2f;
        SGapMeter gaps;
        QElapsedTimer clock;
        clock.start();
        gaps.start();
        emit d.slider(kMoved[0])->SigControlFinished();
        SOpenDialog::waitIdle();
        gaps.stop();
        const double ms = elapsedMs(clock);
        state.SetIterationTime(ms / 1e3);
        shownMs += ms;
        gapsMs.push_back(gaps.longest);
        clock.restart();
        chain.run(d.series.get());
        chainMs += elapsedMs(clock);
    }
    state.counters["x chain"] = shownMs / chainMs;
    state.counters["chain ms"] = chainMs / double(state.iterations());
    state.counters["gap median ms"] = median(gapsMs);
    state.counters["gap max ms"] = *std::max_element(gapsMs.begin(), gapsMs.end());
}

void BM_ShowResult(benchmark::State& state)
{
    SOpenDialog& d = open();
    CRawModuleImage* image = d.dialog->m_pImage;
    const SImageView view = image->resultView();
    for (auto _ : state) {
        image->showBuffer(view);
        image->repaint();
    }
}

void BM_ControlsUpdate(benchmark::State& state)
{
    SOpenDialog& d = open();
    for (auto _ : state)
        d.dialog->m_pControls->updateFromValues(true);
}

// The same timer with nothing to do: the machine's own share of the gaps.
void BM_IdleTimerGap(benchmark::State& state)
{
    application();
    for (auto _ : state) {
        SGapMeter gaps;
        QElapsedTimer total;
        total.start();
        gaps.start();
        while (total.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["longest_gap_ms"] = gaps.longest;
    }
}

}  // namespace

BENCHMARK(BM_IdleTimerGap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ControlsUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowResult)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChainAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SliderToShownPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK_MAIN();
