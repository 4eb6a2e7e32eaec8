// The tool windows' costly steps against their budgets: one variant browser
// frame with 512 thumbnails of 240 x 160 on a 1728 x 864 view (budget: the
// 16.66 ms frame step); one sequence player picture of three 1 MP exposures
// into 1536 x 864 (budget 50 ms); adding a correction unit on a 6000 x 4000
// image that holds 20 units (search and overlap re-search) against one bare
// MP_StencilFindBestMatch.
#include "views/tools/HDRAlgorithmBrowser.h"
#include "views/tools/StencilTable.h"

#include "engine/analysis/align/MP_StencilMatch.h"
#include "engine/analysis/views/MP_Overlays.h"

#include "bench_qt_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <random>
#include <vector>

namespace {

void BM_VariantBrowserFrame(benchmark::State& state)
{
    // Every sample is 150, so all 512 thumbnails are the same flat grey and their content cannot
    // differ between frames or runs.
    std::vector<unsigned char> pixels(size_t(240) * 160 * 3, 150);
    HDRAlgorithmBrowser browser;
    for (int i = 0; i < 512; ++i)
        browser.setVariantImage(pixels.data(), i, 240, 160);
    // The count is written straight into the member so it matches the 512 images loaded above
    // before calcView runs.
    browser.m_iVariantCount = 512;
    for (auto _ : state)
        browser.calcView();
    // These counters sit beside the time so each run shows the view width the frame was laid out
    // for and the 16.66 ms budget it is judged against.
    state.counters["view width"] = browser.viewSize().width();
    state.counters["budget ms"] = 16.66;
}

void BM_SequencePicture(benchmark::State& state)
{
    const int w = 1224, h = 816;  // 1 MP
    // A fixed seed gives the same noise on every run, so times stay comparable across runs.
    std::mt19937 rng(3);
    std::vector<std::vector<uint16_t>> images(3, std::vector<uint16_t>(size_t(w) * h * 3));
    for (auto& image : images)
        for (uint16_t& v : image)
            v = uint16_t(rng() & 0xFFFF);
    // Both exposures passed below share this one weight plane of 30000 and one all-zero correction
    // plane.
    std::vector<uint16_t> weight(size_t(w) * h, 30000);
    std::vector<int16_t> correction(size_t(w) * h, 0);
    // One 32-bit value per pixel of the 1536 x 864 picture.
    std::vector<uint32_t> out(size_t(1536) * 864);
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_DrawSequenceTimeline(w, h, images[0].data(), weight.data(), correction.data(),
                                                            images[1].data(), weight.data(), correction.data(), 1536,
                                                            864, out.data(), 0.4f, 0.75f, 1, 1));
    state.counters["budget ms"] = 50.0;
}

// Host with a fixed 6000 x 4000 image: toView maps normalised coordinates onto a 1500 x 1000 view,
// so (0.5, 0.3) lands at (750, 300); sizes scale by 1000, and change notices are ignored.
class CBenchStencilHost : public IStencilTableHost
{
public:
    SStencilData newStencilData() const override { return SStencilData(); }
    const uint16_t* sourceImage() const override { return image.data(); }
    int imageWidth() const override { return 6000; }
    int imageHeight() const override { return 4000; }
    QPointF toView(const QPointF& p) const override { return QPointF(p.x() * 1500.0, p.y() * 1000.0); }
    double sizeToPixels(float size) const override { return size * 1000.0; }
    void stencilsChanged() override {}
    std::vector<uint16_t> image;
};

CBenchStencilHost& Host()
{
    // Built once on first use and shared by both stencil benchmarks, so its 72 million seeded
    // noise samples are generated only once per process.
    static CBenchStencilHost host = [] {
        CBenchStencilHost h;
        h.image.resize(size_t(6000) * 4000 * 3);
        std::mt19937 rng(11);
        for (uint16_t& v : h.image)
            v = uint16_t(rng() & 0xFFFF);
        return h;
    }();
    return host;
}

void BM_AddStencilUnit(benchmark::State& state)
{
    CBenchStencilHost& host = Host();
    for (auto _ : state) {
        // Pausing keeps the table's construction and its 20 units, at x = 0.05 to 0.905 in steps
        // of 0.045, out of the timed part; a fresh table each iteration means every addStencil
        // meets the same 20 units.
        state.PauseTiming();
        CStencilTable table(&host);
        for (int i = 0; i < 20; ++i)
            table.setStencilData(i, SStencilData{0, 0.02f, 0.05 + 0.045 * i, 0.3, 0.5, 0.8});
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.addStencil(QPointF(0.5, 0.3)));
    }
}

void BM_BareFindBestMatch(benchmark::State& state)
{
    CBenchStencilHost& host = Host();
    // Same layout as the table benchmark: 20 entries at y 0.3 and size 0.02 with x from 0.05 to
    // 0.905, plus a 21st at x 0.5, the position of entry 10.
    std::vector<float> x(21), y(21, 0.3f), size(21, 0.02f);
    for (int i = 0; i < 20; ++i)
        x[size_t(i)] = float(0.05 + 0.045 * i);
    x[20] = 0.5f;
    for (auto _ : state) {
        // The output position is reset each iteration so no run starts from a previous result.
        float sx = 0.0f, sy = 0.0f;
        benchmark::DoNotOptimize(MP_StencilFindBestMatch(1.0f, 21, 20, x.data(), y.data(), size.data(), 6000, 4000,
                                                         host.image.data(), &sx, &sy));
    }
}

}  // namespace

BENCHMARK(BM_VariantBrowserFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SequencePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
// The two stencil benchmarks run exactly one timed iteration each.
BENCHMARK(BM_AddStencilUnit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareFindBestMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) { return mp_bench::RunWithOffscreenApp(argc, argv); }
