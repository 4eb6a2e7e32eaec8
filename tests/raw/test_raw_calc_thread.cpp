// One calculation at a time: the worker develops a copy of the values off
// the GUI thread, under the engine lock; requests made meanwhile are refused
// and retried later. Closing never waits for the engine lock.
#include "../model/EngineScratchChurn.h"
#include "../model/ModelTestSupport.h"

#include "raw/CRawModuleLabel.h"
#include "raw/RawModuleBusy.h"

#include "model/CExposureSeries.h"
#include "model/EngineRunLock.h"
#include "model/ExposureHelpers.h"
#include "model/RawAdjustChain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

// True when a thread other than the caller could take the engine lock now.
bool engineFreeElsewhere()
{
    bool free = false;
    std::thread probe([&free] {
        free = engineRunLock().try_lock();
        if (free)
            engineRunLock().unlock();
    });
    probe.join();
    return free;
}

// A helper thread that its owner lets go on destruction; the helper waits
// for that, at most a limit, and may tell the owner that it is ready first.
class CHelperThread {
protected:
    ~CHelperThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bReleased = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }
    void start(std::function<void()> body) { m_Thread = std::thread(std::move(body)); }
    // On the helper: false when the limit passed first.
    bool waitForRelease(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, limit, [this] { return m_bReleased; });
    }
    void signalReady()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bReady = true;
        m_Changed.notify_all();
    }
    void waitReady()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_bReady; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bReady = false, m_bReleased = false;
    std::thread m_Thread;
};

// Ends the test program when a step hangs, so that a deadlock fails the run
// instead of stalling it.
class CWatchdog : CHelperThread {
public:
    explicit CWatchdog(const char* what)
    {
        start([this, what] {
            if (waitForRelease(std::chrono::seconds(20)))
                return;
            std::fprintf(stderr, "hung: %s\n", what);
            std::abort();
        });
    }
};

// Holds the engine lock on a thread of its own until it goes (at most ten
// seconds), as a long preset thumbnail would.
class CForeignEngineHolder : CHelperThread {
public:
    CForeignEngineHolder()
    {
        start([this] {
            const CEngineRunGuard engine(&engineRunLock());
            signalReady();
            waitForRelease(std::chrono::seconds(10));
        });
        waitReady();
    }
};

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
    ASSERT_TRUE(QTest::qWaitFor([this] { return latch.calls == 1; }, 5000));
    EXPECT_FALSE(engineFreeElsewhere()) << "the chain runs under the engine lock";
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
    EXPECT_TRUE(engineFreeElsewhere());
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

// A label that goes (the dialog closes) while its worker still waits for the
// engine lock: the wait ends at once and nothing is developed, whether the
// lock is held by the closing GUI thread itself or by another worker.
TEST_F(RawCalc, ClosingWhileTheEngineIsBusyDoesNotWaitForIt)
{
    CExposureSeries series;
    latch.release();  // a chain that ran would return at once
    for (const bool heldHere : {true, false}) {
        SCOPED_TRACE(heldHere ? "held by the GUI thread" : "held by another thread");
        std::fill(target.begin(), target.end(), 0);
        const int callsBefore = latch.calls;
        const int leavesBefore = busy.leaves;
        std::unique_ptr<CEngineRunGuard> here;
        std::unique_ptr<CForeignEngineHolder> elsewhere;
        if (heldHere)
            here = std::make_unique<CEngineRunGuard>(&engineRunLock());
        else
            elsewhere = std::make_unique<CForeignEngineHolder>();
        auto label = std::make_unique<TestLabel>(false);
        label->startCalculation(
            SRawModuleCalcJob(source.data(), 100, 80, target.data(), 100, 80, SRawModuleData()));
        ASSERT_NE(g_pRawModuleCalcThread, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the worker waits now

        QElapsedTimer clock;
        clock.start();
        {
            const CWatchdog watchdog("closing a RAW label while the engine is held");
            label.reset();
        }
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(g_pRawModuleCalcThread, nullptr);
        EXPECT_EQ(latch.calls, callsBefore);
        EXPECT_EQ(busy.leaves, leavesBefore + 1);
        EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](uint16_t v) { return v == 0; }));
    }
}

namespace {

// The real chain on a crop of the test photograph, with steps that use the
// engine's scratch buffer: black point, chromatic aberration, lens geometry.
struct RawCalcEngine : ::testing::Test {
    FakeHost host;
    FakeBusy busy;
    CExposureSeries series;
    SRawModuleData values;
    const CExposure* exposure = nullptr;

    void SetUp() override
    {
        setRawModuleChain(nullptr);
        Bitmap photo(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0));
        ASSERT_TRUE(photo);
        // 320 x 260: a series takes no picture under 250 pixels either way.
        Bitmap crop(FreeImage_Copy(photo.get(), 100, 60, 420, 320));
        ASSERT_FALSE(series.AddExposure(SExp{"/fotos/kaffee.png", crop.release(), -1.0f}));
        ASSERT_EQ(series.m_Exposures.size(), 1u);
        exposure = series.m_Exposures[0];
        values.setValue(eEXPOSE_BLACKPOINT, 0.08f);
        values.setValue(eCOLOR_ABERRATION, 0.6f);
        values.setValue(eDISTORTION_ROTATE, 0.58f);
        values.setValue(eDISTORTION_LENS, 0.4f);
    }
    size_t count() const { return size_t(exposure->m_iWidth) * exposure->m_iHeight * 3; }
    // The single-threaded development on this thread.
    std::vector<uint16_t> developHere() const
    {
        std::vector<uint16_t> out(count(), 0);
        CalcRAWAdjustOnBuffer(values.m_Block, &series, exposure->m_iWidth, exposure->m_iHeight,
                              exposure->m_pImage, out.data(), -1, 0.0f, 1.0f, 1.0f);
        return out;
    }
    // The development by the RAW module's worker.
    std::vector<uint16_t> developOnWorker(CRawModuleLabel& label) const
    {
        std::vector<uint16_t> out(count(), 0);
        QSignalSpy done(&label, &CRawModuleLabel::SigUpdate);
        label.startCalculation(SRawModuleCalcJob(exposure->m_pImage, exposure->m_iWidth,
                                                 exposure->m_iHeight, out.data(),
                                                 exposure->m_iWidth, exposure->m_iHeight, values));
        if (!done.wait(20000))
            ADD_FAILURE() << "the worker did not finish";
        return out;
    }
};

}  // namespace

TEST_F(RawCalcEngine, WorkerResultStaysExactWhileAnotherThreadChurnsTheScratchBuffer)
{
    const std::vector<uint16_t> expected = developHere();
    ASSERT_FALSE(std::equal(expected.begin(), expected.end(), exposure->m_pImage));
    TestLabel label(false);
    ASSERT_TRUE(developOnWorker(label) == expected) << "the worker alone";
    CEngineScratchChurn churn;
    for (int round = 0; round < 4; ++round)
        EXPECT_TRUE(developOnWorker(label) == expected) << "round " << round;
    EXPECT_GT(churn.rounds(), 0);
}
