// The image tools on the 6000 x 4000 ramp in windows of 80 % of 1920 x 1080:
// one crop drag step (CCropWindow::Update with flags 0) and one geometry
// painter mouse move (CGeometryLabel::Render, 32 sets, display all), each
// beside the engine drawers alone on the same canvas. The central preview
// with the ramp as its picture in a 1600 x 1000 view: a wheel step from fit
// (resize and one repaint) and a 40-pixel drag at 100 % with the navigator
// shown, beside a 1:1 drawImage of a 1600 x 1000 picture into a window of the
// same size; every iteration of those two also repaints that window once, so
// "x plain draw" (the step's time over the plain repaint's in the same run)
// holds on a busy machine. Runs on Qt's offscreen platform unless another is
// chosen.
//   build/bench/bench_views --benchmark_filter=Preview
#include "bench_support.h"

#include "views/CCropLabel.h"
#include "views/CCropWindow.h"
#include "views/CGeometryLabel.h"
#include "views/CGeometryPainter.h"
#include "views/HDRImagePreview.h"
#include "views/HDRPositionPicker.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScaler.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewsHost.h"

#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Overlays.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>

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

// ---- the central preview ----------------------------------------------------

const QSize kPreview(1600, 1000);

// The ramp as a result picture, made by the engine's display conversion.
const QPixmap& rampPixmap()
{
    static const QPixmap pixmap = [] {
        QImage image(kW, kH, QImage::Format_ARGB32);
        MP_RGB48ToARGB32(kW, kH, mp_bench::Ramp().data(),
                         reinterpret_cast<uint32_t*>(image.bits()));
        return QPixmap::fromImage(image);
    }();
    return pixmap;
}

// A window that draws one 1600 x 1000 picture at 1:1.
class CPlainPicture : public QWidget {
public:
    CPlainPicture()
        : m_Picture(rampPixmap().toImage().copy(0, 0, kPreview.width(), kPreview.height()))
    {
        setFixedSize(kPreview);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_Picture);
    }

private:
    QImage m_Picture;
};

CPlainPicture& plainPicture()
{
    static CPlainPicture* window = [] {
        auto* w = new CPlainPicture;
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// Times each step and, after it, one plain repaint: the steps' time is the
// benchmark's, "x plain draw" the ratio of the two sums.
class CPlainDrawRatio {
public:
    template <class Step>
    void time(benchmark::State& state, Step step)
    {
        m_Clock.start();
        step();
        const double stepMs = double(m_Clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(stepMs / 1e3);
        m_StepMs += stepMs;
        m_Clock.start();
        plainPicture().repaint();
        m_PlainMs += double(m_Clock.nsecsElapsed()) / 1e6;
    }
    void report(benchmark::State& state) const
    {
        state.counters["x plain draw"] = m_StepMs / m_PlainMs;
        state.counters["plain ms"] = m_PlainMs / double(state.iterations());
    }

private:
    QElapsedTimer m_Clock;
    double m_StepMs = 0.0, m_PlainMs = 0.0;
};

HDRImagePreview& preview()
{
    static QToolBar* bar = new QToolBar;
    static HDRImagePreview* p = [] {
        auto* widget = new HDRImagePreview(nullptr, bar);
        widget->scrollArea()->setFixedSize(kPreview);
        widget->show();
        QApplication::processEvents();
        widget->setPixmap(rampPixmap());
        return widget;
    }();
    return *p;
}

void BM_PreviewZoomStep(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    HDRImagePreview& p = preview();
    p.enableFitToScreen();
    const int fitted = p.zoom();
    CPlainDrawRatio ratio;
    for (auto _ : state) {
        ratio.time(state, [&p] {
            p.wheelZoom(120, QPoint(kW / 2, kH / 2));
            p.label()->repaint();
        });
        p.zoomSlider()->setValueQuantised(fitted);
        p.resizeLabel(true);
    }
    ratio.report(state);
}

// The nearest-sample drawing alone for the part the zoom step shows: the
// floor of that step (it reads every source row it samples in full).
void BM_PreviewScalerAlone(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    HDRImagePreview& p = preview();
    p.enableFitToScreen();
    p.wheelZoom(120, QPoint(kW / 2, kH / 2));
    const QSize scaled = p.label()->size();
    const QRect part = p.label()->visibleRegion().boundingRect();
    const QImage source = rampPixmap().toImage();
    CPreviewScaler scaler;
    CPlainDrawRatio ratio;
    for (auto _ : state)
        ratio.time(state, [&] { scaler.render(source, scaled, part); });
    ratio.report(state);
    state.counters["part MP"] = double(part.width()) * part.height() / 1e6;
}

void BM_PreviewPanRepaint(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    HDRImagePreview& p = preview();
    p.actualSizeClicked();
    QWidget* viewport = p.scrollArea()->viewport();
    const QPoint start(800, 500);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start),
                      viewport->mapToGlobal(QPointF(start)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    int direction = -1;
    CPlainDrawRatio ratio;
    for (auto _ : state) {
        // 40 pixels left, then back, so the view never reaches an edge.
        const QPoint to = direction < 0 ? start - QPoint(40, 0) : start;
        QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, {});
        ratio.time(state, [&] {
            QApplication::sendEvent(viewport, &move);
            p.label()->repaint();
        });
        direction = -direction;
    }
    ratio.report(state);
    state.counters["navigator"] = double(p.label()->isNavigatorShown());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(start),
                        viewport->mapToGlobal(QPointF(start)), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
}

void BM_PreviewPlainDrawImage(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CPlainPicture& window = plainPicture();
    for (auto _ : state)
        window.repaint();
}

}  // namespace

BENCHMARK(BM_PreviewZoomStep)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewScalerAlone)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewPanRepaint)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewPlainDrawImage)->Unit(benchmark::kMillisecond)->UseRealTime();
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
