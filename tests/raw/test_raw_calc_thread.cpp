// One calculation at a time: the worker develops a copy of the values off
// the GUI thread; requests made meanwhile are refused and retried later.
#include "../model/ModelTestSupport.h"

#include "raw/CRawModuleLabel.h"
#include "raw/RawModuleBusy.h"

#include "model/CExposureSeries.h"
#include "model/ExposureHelpers.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace ModelTest;

namespace {

// A chain that waits until the test opens the latch and records its calls.
struct ChainLatch {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> calls{0};
    std::atomic<int> width{0}, height{0};
    std::atomic<bool> offGuiThread{false};
    float contrast = -1.0f;
    QThread* guiThread = QThread::currentThread();

    static ChainLatch*& instance()
    {
        static ChainLatch* latch = nullptr;
        return latch;
    }
    static void chain(const SRawValueBlock& values, const CExposureSeries*, int w, int h,
                      const uint16_t*, uint16_t*)
    {
        ChainLatch* self = instance();
        self->calls++;
        self->width = w;
        self->height = h;
        self->contrast = values.value(eEXPOSE_CONTRAST);
        self->offGuiThread = QThread::currentThread() != self->guiThread;
        std::unique_lock<std::mutex> lock(self->mutex);
        self->opened.wait(lock, [self] { return self->open; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
    ChainLatch()
    {
        instance() = this;
        setRawModuleChain(&ChainLatch::chain);
    }
    ~ChainLatch()
    {
        release();
        setRawModuleChain(nullptr);
        instance() = nullptr;
    }
};

struct FakeBusy : IRawModuleBusy {
    int enters = 0, leaves = 0;
    bool busy = false;
    FakeBusy() { setRawModuleBusy(this); }
    ~FakeBusy() override { setRawModuleBusy(nullptr); }
    bool enterBusy(QObject*) override
    {
        if (busy)
            return false;
        ++enters;
        busy = true;
        return true;
    }
    void leaveBusy() override
    {
        ++leaves;
        busy = false;
    }
};

class TestLabel : public CRawModuleLabel {
public:
    explicit TestLabel(bool thumbnail) : CRawModuleLabel(nullptr, thumbnail) {}
    Helper::CGrowingBuffer<uint16_t>& resultBuffer() override { return m_Buffer; }
    Helper::CGrowingBuffer<uint16_t> m_Buffer;
};

struct CalcFixture : ::testing::Test {
    FakeHost host;
    KernelRecorder kernels;
    ChainLatch latch;
    FakeBusy busy;
    std::vector<uint16_t> source = std::vector<uint16_t>(100 * 81 * 3, 1000);
    std::vector<uint16_t> target = std::vector<uint16_t>(100 * 81 * 3, 0);
};

using RawCalc = CalcFixture;

}  // namespace

TEST_F(RawCalc, OneCalculationAtATimeOnItsOwnCopy)
{
    CExposureSeries series;
    TestLabel first(false), second(false);
    SRawModuleData values;
    values.setValue(eEXPOSE_CONTRAST, 0.75f);
    first.startCalculation(
        SRawModuleCalcJob(source.data(), 100, 80, target.data(), 100, 80, values));
    CRawModuleCalcThread* running = g_pRawModuleCalcThread;
    ASSERT_NE(running, nullptr);
    values.setValue(eEXPOSE_CONTRAST, 0.1f);  // the worker holds its own copy
    second.startCalculation(
        SRawModuleCalcJob(source.data(), 100, 80, target.data(), 100, 80, values));
    EXPECT_EQ(g_pRawModuleCalcThread, running);
    EXPECT_TRUE(first.isCalculating());
    EXPECT_FALSE(second.isCalculating());
    EXPECT_EQ(busy.enters, 1);

    QSignalSpy updates(&first, &CRawModuleLabel::SigUpdate);
    latch.release();
    ASSERT_TRUE(updates.wait(5000));
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
    EXPECT_EQ(g_pRawModuleCalcThread, nullptr);
    EXPECT_EQ(latch.calls, 1);
    EXPECT_TRUE(latch.offGuiThread);
    EXPECT_FLOAT_EQ(latch.contrast, 0.75f);
    EXPECT_EQ(busy.leaves, 1);
    EXPECT_FALSE(first.isCalculating());
}

TEST_F(RawCalc, RefusedJobsStillFinish)
{
    CExposureSeries series;
    struct Case {
        int sw, sh, tw, th;
        bool withSeries;
    };
    const Case cases[] = {
        {100, 80, 100, 81, true}, {0, 80, 0, 80, true}, {100, 80, 100, 80, false}};
    for (const Case& c : cases) {
        SRawModuleCalcJob job(source.data(), c.sw, c.sh, target.data(), c.tw, c.th,
                              SRawModuleData());
        EXPECT_FALSE(CRawModuleCalcThread::jobIsRunnable(job, c.withSeries ? &series : nullptr));
    }
    TestLabel label(false);
    QSignalSpy updates(&label, &CRawModuleLabel::SigUpdate);
    label.startCalculation(
        SRawModuleCalcJob(source.data(), 100, 80, target.data(), 100, 81, SRawModuleData()));
    ASSERT_TRUE(updates.wait(5000));
    EXPECT_EQ(latch.calls, 0);
    EXPECT_EQ(busy.leaves, 1);
    EXPECT_EQ(g_pRawModuleCalcThread, nullptr);
}

TEST_F(RawCalc, BusyDialogRefusesTheStart)
{
    CExposureSeries series;
    busy.busy = true;
    TestLabel label(false);
    label.startCalculation(
        SRawModuleCalcJob(source.data(), 100, 80, target.data(), 100, 80, SRawModuleData()));
    EXPECT_EQ(g_pRawModuleCalcThread, nullptr);
    EXPECT_FALSE(label.isCalculating());
}

TEST_F(RawCalc, PreviewsFromTheSeries)
{
    CExposureSeries series;
    ASSERT_FALSE(series.AddExposure(
        SExp{"/fotos/a.png", solidBitmap(400, 300, 90, 90, 90).release(), -1.0f}));
    ASSERT_EQ(series.m_Exposures.size(), 1u);
    TestLabel main(false), thumb(true);

    for (int index : {1, -1}) {
        main.calculatePreview(index, SRawModuleData());
        EXPECT_EQ(g_pRawModuleCalcThread, nullptr) << index;
        EXPECT_EQ(main.exposureIndex(), -1) << index;
    }

    latch.release();
    QSignalSpy mainDone(&main, &CRawModuleLabel::SigUpdate);
    main.calculatePreview(0, SRawModuleData());
    EXPECT_EQ(main.exposureIndex(), 0);
    ASSERT_TRUE(mainDone.wait(5000));
    const CExposure* e = series.m_Exposures[0];
    EXPECT_EQ(latch.width, e->m_iPreviewWidth);
    EXPECT_EQ(latch.height, e->m_iPreviewHeight);
    EXPECT_EQ(main.pixmap().width(), e->m_iPreviewWidth);

    QSignalSpy thumbDone(&thumb, &CRawModuleLabel::SigUpdate);
    thumb.calculatePreview(0, SRawModuleData());
    ASSERT_TRUE(thumbDone.wait(5000));
    int w = e->m_iPreviewWidth, h = e->m_iPreviewHeight;
    reduceToThumbnailSize(w, h);
    EXPECT_EQ(latch.width, w);
    EXPECT_EQ(latch.height, h);
    EXPECT_EQ(thumb.resultView().data, thumb.m_Buffer.Data());  // developed in place
    EXPECT_EQ(thumb.pixmap().size(), QSize(w, h));
}

TEST_F(RawCalc, RequestsStayPendingWhileAnotherRuns)
{
    CExposureSeries series;
    ASSERT_FALSE(series.AddExposure(
        SExp{"/fotos/a.png", solidBitmap(400, 300, 90, 90, 90).release(), -1.0f}));
    TestLabel main(false), other(false);
    main.requestPreview(true, 0, SRawModuleData());
    ASSERT_TRUE(main.isCalculating());
    other.requestPreview(true, 0, SRawModuleData());
    EXPECT_TRUE(other.isPending());
    EXPECT_FALSE(other.isCalculating());

    QSignalSpy mainDone(&main, &CRawModuleLabel::SigUpdate);
    latch.release();
    ASSERT_TRUE(mainDone.wait(5000));
    EXPECT_FALSE(main.isPending());
    // The retry of the waiting label starts the next calculation.
    QSignalSpy otherDone(&other, &CRawModuleLabel::SigUpdate);
    other.requestPreview(false, 0, SRawModuleData());
    EXPECT_TRUE(other.isCalculating());
    ASSERT_TRUE(otherDone.wait(5000));
    EXPECT_FALSE(other.isPending());
    EXPECT_EQ(latch.calls, 2);
}
