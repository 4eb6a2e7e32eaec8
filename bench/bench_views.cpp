// The image tools on the 6000 x 4000 ramp in windows of 80 % of 1920 x 1080:
// one crop drag step (CCropWindow::Update with flags 0) and one geometry
// painter mouse move (CGeometryLabel::Render, 32 sets, display all), each
// beside the engine drawers alone on the same canvas. Runs on Qt's offscreen
// platform unless another is chosen.
#include "bench_support.h"

#include "views/CCropLabel.h"
#include "views/CCropWindow.h"
#include "views/CGeometryLabel.h"
#include "views/CGeometryPainter.h"
#include "views/HDRPositionPicker.h"
#include "views/ViewsHost.h"

#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Overlays.h"

#include "GUI/Controls.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>

namespace {

using mp_bench::kH;
using mp_bench::kW;

const QSize kWindow(int(0.8 * 1920), int(0.8 * 1080));

struct SBenchHost : IViewsHost {
    SHostImage currentImage() override { return SHostImage{mp_bench::Ramp().data(), kW, kH}; }
    SHostImage seriesPreviewImage() override { return SHostImage(); }
    QSize seriesSize() override { return QSize(); }
    QString settingsPath() override { return QString(); }
    QString openCurveFileDialog() override { return QString(); }
    QString saveCurveFileDialog() override { return QString(); }
    bool safetyPromptsEnabled() override { return false; }
    QString expandStyleSheet(const QString& sheet) override { return sheet; }
    bool askQuestion(QWidget*, const QString&, const QString&, const QString&,
                     const QString&) override
    {
        return false;
    }
    QPoint cursorPos() override { return QPoint(); }
};

SBenchHost g_host;

// A shown crop window with a square frame inside the ramp.
CCropWindow& cropWindow()
{
    static CCropWindow* w = [] {
        auto* window = new CCropWindow(nullptr, 0);
        window->setFixedSize(kWindow);
        window->show();
        GUI::CComboBox* combo = window->aspectCombo();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i).isValid() &&
                combo->itemData(i).value<CAspectRatio::ERatios>() == 21)
                combo->setCurrentIndex(i);
        return window;
    }();
    return *w;
}

void BM_CropDragStep(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CCropWindow& w = cropWindow();
    w.Update(0);
    const uint32_t capacity = w.canvasCapacity();
    for (auto _ : state)
        w.Update(0);
    state.counters["grew"] = double(w.canvasCapacity() != capacity);
}

void BM_CropDrawersAlone(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CCropWindow& w = cropWindow();
    const int cw = w.label()->width() - 4 * w.handleSize();
    const int ch = w.label()->height() - 4 * w.handleSize();
    std::vector<uint32_t> canvas(size_t(cw) * size_t(ch));
    const SRangedRect n = w.label()->selection()->NormalizedFrame();
    float l, t, r, b;
    for (auto _ : state) {
        MP_UI_DrawCropView(cw, ch, canvas.data(), kW, kH, mp_bench::Ramp().data(), 0, 0, 1, 1, &l,
                           &t, &r, &b);
        MP_UI_DrawCropView(cw, ch, canvas.data(), kW, kH, mp_bench::Ramp().data(), n.p1.x.value,
                           n.p1.y.value, n.p2.x.value, n.p2.y.value);
        benchmark::ClobberMemory();
    }
}

// 32 sets spread over the picture, the painter shown with the mouse inside
// and display all.
CGeometryPainter& painter()
{
    static HDRPositionPicker* picker = new HDRPositionPicker(ePICKER_GEOMETRY, "");
    static CGeometryPainter* p = [] {
        for (int i = 0; i < 32; ++i) {
            const float record[8] = {
                float(1 + i % 2),       0.05f, 0.08f, 0.5f, 0.5f, 1.0f, 0.1f + 0.025f * float(i),
                0.2f + 0.02f * float(i)};
            picker->setGeometryPoints(record, i);
        }
        auto* window = new CGeometryPainter;
        window->setFixedSize(kWindow);
        window->setPicker(picker);
        window->label()->sets().LoadFromPicker(picker);
        window->show();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(window, &enter);
        window->button("displayAll")->click();
        return window;
    }();
    return *p;
}

void BM_PainterMouseMove(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CGeometryLabel* label = painter().label();
    label->Render();
    for (auto _ : state)
        label->Render();
}

void BM_GeometryDrawerAlone(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CGeometryLabel* label = painter().label();
    const QRect contents = label->contentsRect();
    const int bw = contents.width() - 10;
    const int bh = contents.height() - 10;
    std::vector<uint32_t> box(size_t(bw) * size_t(bh));
    float block[256] = {};
    for (int i = 0; i < 32; ++i)
        label->sets().set(i)->WriteRecord(block);
    for (auto _ : state) {
        MP_UI_DrawGeometryView(bw, bh, box.data(), kW, kH, mp_bench::Ramp().data(), block, 256,
                               0.5f);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_CropDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CropDrawersAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PainterMouseMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeometryDrawerAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setViewsHost(&g_host);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setViewsHost(nullptr);
    return 0;
}
