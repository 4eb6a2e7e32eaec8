// Thumbnails: what a tick picks, the worker's job and its stop, and the
// nesting pause around work on the main image.
#include "DockFixture.h"

#include "postprocessing/KernelExecutor.h"
#include "postprocessing/presets/PresetThumbnail.h"
#include "postprocessing/presets/PreviewPause.h"

#include "GUI/HDRExposureLabel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Records the first control value of every kernel call (each test preset
// has its own) and takes its time doing nothing else; the kernels of the
// preset with the failing value fail as one without its memory does.
class CSlowRecorder : public IKernelExecutor {
public:
    // Registration lasts as long as the object, so every kernel run in a fixture holding it is
    // recorded.
    CSlowRecorder() { setKernelExecutor(this); }
    ~CSlowRecorder() override { setKernelExecutor(nullptr); }
    int32_t executeKernel(const char*, int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t,
                          MP_Params* params, int32_t, float, float, bool, bool) override
    {
        // The first control value in thousandths, rounded, so 0.3 gives 300.
        const int value = qRound(params->p[0][0] * 1000.0f);
        {
            // Kernels run on the thumbnail worker while tests read the list on the GUI thread.
            QMutexLocker locker(&m_Mutex);
            m_values.append(value);
        }
        // Counted atomically, so a test can poll it without taking the mutex.
        m_iCalls.fetch_add(1);
        QThread::msleep(m_iDelayMs);
        // All operators of a preset written by writeChain carry the same first value, so every
        // kernel of the failing preset fails.
        return value == m_iFailingValue.load() ? MP_OUTOFMEMORY : MP_SUCCESS;
    }
    void clear()
    {
        QMutexLocker locker(&m_Mutex);
        m_values.clear();
    }
    QList<int> values()
    {
        QMutexLocker locker(&m_Mutex);
        return m_values;
    }
    QMutex m_Mutex;
    QList<int> m_values;
    std::atomic<int> m_iCalls{0};
    // -1 matches none of the values these tests write, so by default nothing fails.
    std::atomic<int> m_iFailingValue{-1};
    // Set by tests before the job it slows down is started.
    int m_iDelayMs = 0;
};

// A preset of n brightness operators whose first value is v / 1000.
void writeChain(const QString& path, const QString& category, int v, int operators = 1)
{
    // Name and stamp are both v, so the tile title is the category and v, as in "percent 300".
    writePreset(path, category, QString::number(v), v, QString(), false);
    QSettings ini(path, QSettings::IniFormat);
    // Each operator repeats the brightness kernel with the same value.
    for (int k = 0; k < operators; ++k) {
        const QString group = QString::asprintf("Operator_%06d/", k);
        ini.setValue(group + "Kernel", "MP_calcPixelBasicTools");
        ini.setValue(group + "bActive", true);
        ini.setValue(group + "Parameter_0/eType", 0);
        ini.setValue(group + "Parameter_0/pfValues/size", 1);
        ini.setValue(group + "Parameter_0/pfValues/1/uiValue", v);
    }
}

// Counts what the chain run asks from a thread other than the GUI thread and
// keeps the run times reported on the GUI thread.
class CThreadRecordingHost : public FakePostProcessingHost {
public:
    // Each answer goes through note, which counts the call if it comes from a thread other than
    // the GUI thread.
    bool hasDock() const override { return note(true); }
    int currentFilmType() const override { return note(3); }
    float filmIntensity() const override { return note(1.0f); }
    float filmGraining() const override { return note(0.2f); }
    bool isAutoLuminanceWeights() const override { return note(false); }
    void applyLuminanceWeights() override { note(0); }
    bool depthMapSize(CExposureSeries*, int*, int*) override { return note(false); }
    // Run times reported from another thread are counted as foreign and not kept.
    void addHighestRunTime(int milliseconds) override
    {
        if (!foreign())
            m_guiTimes.append(milliseconds);
    }

    // Mutable and atomic, because const methods raise it from any thread.
    mutable std::atomic<int> m_iForeign{0};
    QList<int> m_guiTimes;

private:
    bool foreign() const
    {
        const bool other = QThread::currentThread() != QCoreApplication::instance()->thread();
        if (other)
            m_iForeign.fetch_add(1);
        return other;
    }
    template <typename T>
    T note(T answer) const
    {
        foreign();
        return answer;
    }
};

// Five presets in file order: tiles 0 to 4 carry values 100 to 500, percent and sharpen alternate,
// and tile 4, "web 500", has five operators.
class PresetThumbnails : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        m_host.m_iWidth = 64;
        m_host.m_iHeight = 48;
        // A flat 64 by 48 preview at 30000.
        m_host.m_preview.assign(64 * 48 * 3, 30000);
        writeChain(system("mirevalpp_v2_1.ini"), "percent", 100);
        writeChain(system("mirevalpp_v2_2.ini"), "sharpen", 200);
        writeChain(system("mirevalpp_v2_3.ini"), "percent", 300);
        writeChain(system("mirevalpp_v2_4.ini"), "sharpen", 400);
        writeChain(system("mirevalpp_v2_5.ini"), "web", 500, 5);
        // The dock is made after the presets exist, so it loads all five.
        makeDock().show();
    }
    HDRPresetsDockWidget& dock() { return *m_pDock; }
    // Marks every tile stale with the given one applied, the timer stopped.
    void staleAllBut(int applied)
    {
        dock().resetCalculatedStates();
        dock().resetLabelHighlights();
        tile(applied)->m_bApplied = true;
        // Renders the applied tile and starts the schedule. The timer is stopped right after, so
        // the test drives each tick itself.
        dock().updatePresetPreviews(true);
        dock().previewTimer().stop();
        // Drops the requests the update made.
        m_applied.clear();
    }
    QList<bool> calculated() const
    {
        QList<bool> flags;
        for (HDRPresetGroupBox* t : m_pDock->m_lPresetGroupBoxes)
            flags.append(t->m_bPreviewCalculated);
        return flags;
    }
    // One tick alone: the schedule does not go on when the job ends.
    void tick()
    {
        dock().createOnePreview();
        dock().previewTimer().stop();
    }
    // A tile shows a picture when its label holds a non-null pixmap.
    bool shown(int n) const { return !tile(n)->m_pPreviewLabel->pixmap().isNull(); }

    CSlowRecorder m_recorder;
};

TEST_F(PresetThumbnails, UpdateRendersTheAppliedTileFirstThenStartsTheTimer)
{
    dock().m_iScrollVerPos = 0;
    tile(2)->m_bApplied = true;
    dock().updatePresetPreviews(true);
    // The applied tile's request comes first, then a second request of another kind.
    ASSERT_EQ(m_applied.size(), 2);
    EXPECT_EQ(m_applied[0].tile, tile(2));
    EXPECT_EQ(m_applied[0].kind, 1);
    EXPECT_EQ(m_applied[1].kind, 0);
    EXPECT_TRUE(tile(2)->isHighlighted());
    // Only the applied tile counts as calculated.
    EXPECT_EQ(calculated(), QList<bool>({false, false, true, false, false}));
    EXPECT_TRUE(dock().previewTimer().isActive());
    EXPECT_EQ(dock().previewTimer().interval(), 20);
    // The update resets the saved scroll position from 0 to -1.
    EXPECT_EQ(dock().m_iScrollVerPos, -1);
}

TEST_F(PresetThumbnails, ATickTakesTheCheckedCategoryFirstThenTheListOrder)
{
    struct SCase {
        int button;
        int applied;
        QList<int> rendered;
    };
    // A tick renders two tiles. The stale tiles are those other than the applied one: tile 1 in
    // the first case, tile 0 in the second.
    const SCase cases[] = {
        {3, 1, {400, 100}},  // "Schärfen": the next sharpen preset, then the first stale one
        {0, 0, {200, 300}},  // "Alle": the first two stale tiles
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.button);
        m_recorder.m_values.clear();
        // Auto activation is off only while the filter button is clicked, and back on for the
        // tick.
        dock().m_bAutoActivate = false;
        dock().clickFilterButton(c.button);
        dock().m_bAutoActivate = true;
        staleAllBut(c.applied);
        tick();
        // Wait for the worker, then let its results reach the tiles on the GUI thread.
        ASSERT_TRUE(dock().waitForThumbnails(5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(m_recorder.values(), c.rendered);
        int shownCount = 0;
        for (int n = 0; n < 5; ++n)
            shownCount += shown(n);
        // One tick draws exactly two pictures.
        EXPECT_EQ(shownCount, 2);
        // Pictures are cleared, so the next case counts only its own.
        for (int n = 0; n < 5; ++n)
            tile(n)->clearPreview();
    }
}

TEST_F(PresetThumbnails, AHiddenDockRendersNothing)
{
    staleAllBut(0);
    dock().hide();
    // Nothing runs while the dock is hidden. No tile besides the applied one is marked calculated,
    // and no kernel is called.
    dock().createOnePreview();
    EXPECT_TRUE(dock().waitForThumbnails(1000));
    EXPECT_TRUE(m_recorder.values().isEmpty());
    EXPECT_EQ(calculated(), QList<bool>({true, false, false, false, false}));
}

TEST_F(PresetThumbnails, StopEndsTheJobBetweenOperatorsAndTheTileStaysStale)
{
    dock().clickFilterButton(7);  // "Web": the five-operator preset
    staleAllBut(4);
    // The applied tile itself is made stale, so the tick picks it.
    tile(4)->m_bPreviewCalculated = false;
    // 150 ms per kernel call means the whole five-operator chain would take 750 ms.
    m_recorder.m_iDelayMs = 150;
    dock().createOnePreview();
    QElapsedTimer waited;
    waited.start();
    // Waits until the first operator has started, for at most five seconds.
    while (m_recorder.m_iCalls.load() == 0 && waited.elapsed() < 5000)
        QThread::msleep(1);
    QElapsedTimer timer;
    timer.start();
    dock().stopPreviewCreation();
    // Under 400 ms means stop waited for at most the one running operator of 150 ms.
    EXPECT_LT(timer.elapsed(), 400);  // the running operator, not the chain
    QCoreApplication::processEvents();
    // Fewer than five calls: the chain stopped between operators.
    EXPECT_LT(m_recorder.m_iCalls.load(), 5);
    // The stopped tile stays stale and shows nothing, and the schedule is not running.
    EXPECT_FALSE(tile(4)->m_bPreviewCalculated);
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(dock().previewTimer().isActive());
}

TEST_F(PresetThumbnails, WhileTheScheduleRunsAnEndedJobHandsOnTheNext)
{
    staleAllBut(0);
    // With the timer running, each ended job starts the next one.
    dock().previewTimer().start(20);
    dock().createOnePreview();
    QElapsedTimer timer;
    timer.start();
    while (calculated().contains(false) && timer.elapsed() < 5000)
        dock().waitForThumbnails(100);
    dock().stopPreviewCreation();
    // Tile 0 is applied, so the run starts at 200. The five 500 entries are the five operators of
    // tile 4.
    EXPECT_EQ(m_recorder.values(), QList<int>({200, 300, 400, 500, 500, 500, 500, 500}));
}

// A chain that fails would fail again on the same picture: it runs once per
// generation, its tile shows no picture, the log tells it once, and the
// schedule goes on with the other tiles.
TEST_F(PresetThumbnails, AFailingChainRunsOncePerGenerationAndTheOthersAreDrawn)
{
    // Tile 2's preset, "percent 300", fails.
    m_recorder.m_iFailingValue = 300;
    const QList<int> everyRun({200, 300, 400, 500, 500, 500, 500, 500});
    for (int generation = 0; generation < 2; ++generation) {
        SCOPED_TRACE(generation);
        m_recorder.clear();
        staleAllBut(0);
        // An earlier picture, which the failed run must take away.
        tile(2)->showPreview(QImage(8, 8, QImage::Format_ARGB32));  // an earlier photo's
        testing::internal::CaptureStdout();
        dock().previewTimer().start(20);
        // Waits until every tile is calculated and no job is left.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !calculated().contains(false) && dock().waitForThumbnails(0); }, 5000));
        // 300 ms at 20 ms per tick, and none of these ticks may run the failed chain again.
        QTest::qWait(300);  // fifteen ticks more
        dock().stopPreviewCreation();
        QCoreApplication::processEvents();
        const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
        // Both generations record the same list, with 300 once in each.
        EXPECT_EQ(m_recorder.values(), everyRun);
        EXPECT_EQ(calculated(), QList<bool>({true, true, true, true, true}));
        // Tiles 1, 3 and 4 show pictures, while the failed tile 2 shows none.
        EXPECT_EQ(QList<bool>({shown(1), shown(2), shown(3), shown(4)}),
                  QList<bool>({true, false, true, true}));
        // The failure is logged exactly once per generation.
        EXPECT_EQ(log.count("Preset preview not calculated: percent 300 (error -1)"), 1);
    }
}

TEST_F(PresetThumbnails, StopWithoutAJobReturnsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    dock().stopPreviewCreation();
    // With nothing running, stop returns within 50 ms.
    EXPECT_LT(timer.elapsed(), 50);
}

TEST_F(PresetThumbnails, AnEditAfterDispatchLeavesTheJobAndALateResultIsDropped)
{
    staleAllBut(0);
    // The delay keeps the job running while the chain is changed.
    m_recorder.m_iDelayMs = 50;
    tick();
    // Changes tile 1's first value after its job was sent.
    tile(1)->m_pPostProcessing->operators[0].parameters[0].pfValues[0] = 0.9f;
    ASSERT_TRUE(dock().waitForThumbnails(5000));
    // The job still recorded 200 for tile 1, not 900.
    EXPECT_EQ(m_recorder.values(), QList<int>({200, 300}));

    tile(1)->m_bPreviewCalculated = false;
    tick();
    // Clearing the previews ends the job's generation, so its result arrives too late.
    dock().clearPreviews();  // the job's generation is over
    ASSERT_TRUE(dock().waitForThumbnails(5000));
    QCoreApplication::processEvents();
    // The late result is not drawn on tile 1.
    EXPECT_FALSE(shown(1));
}

TEST_F(PresetThumbnails, ValuesThePostProcessingDockHoldsReachEveryTilesChain)
{
    // The number of requests made before the setters run.
    const int requests = m_applied.size();
    dock().setGreyScaleForAll(0.25f, 0.75f);
    dock().setFilmTypeForAll(7);
    dock().setStructureForAll(3, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, true, 5, 6, 7, 8);
    // The expected tile values, in the order of the setter's arguments.
    const STileValues structure{3, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, true, {5, 6, 7, 8}};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const CPostProcessing& chain = *tile(n)->m_pPostProcessing;
        EXPECT_EQ(chain.greyScaleColor, 0.25f);
        EXPECT_EQ(chain.greyScaleSaturation, 0.75f);
        EXPECT_EQ(chain.filmTypeId, 7);
        EXPECT_EQ(chain.tileValues, structure);
    }
    // Nothing is rendered or marked stale by the setters themselves.
    EXPECT_EQ(m_applied.size(), requests);
    EXPECT_TRUE(m_recorder.values().isEmpty());
}

TEST_F(PresetThumbnails, TheWorkerAsksTheWindowNothingAndItsRunTimesArriveOnTheGuiThread)
{
    CThreadRecordingHost recording;
    // The fixture's host is replaced by one that records which thread calls it.
    setPostProcessingHost(&recording);
    staleAllBut(0);
    tick();
    ASSERT_TRUE(dock().waitForThumbnails(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_recorder.values(), QList<int>({200, 300}));
    // The worker called no host method.
    EXPECT_EQ(recording.m_iForeign.load(), 0);
    // One run time per rendered tile, both reported on the GUI thread.
    EXPECT_EQ(recording.m_guiTimes.size(), 2);
    // Restored before the local host goes out of scope.
    setPostProcessingHost(&m_chainHost);
}

TEST(PreviewPause, NestedEntriesKeepTheTimerStoppedUntilTheOutermostExit)
{
    QTimer timer;
    timer.start(20);
    // The pause stops and restarts this timer.
    CPreviewPause pause(timer);
    {
        CPreviewPause::CScope outer(pause);
        // The first entry stops the timer.
        EXPECT_FALSE(timer.isActive());
        {
            CPreviewPause::CScope inner(pause);
            // Nested entries count up.
            EXPECT_EQ(pause.depth(), 2);
        }
        // Leaving the inner scope keeps the timer stopped while the outer scope is still open.
        EXPECT_FALSE(timer.isActive());
    }
    // The outermost exit restarts the timer.
    EXPECT_TRUE(timer.isActive());
    timer.stop();
    pause.exit();  // an exit without entry restarts the timer
    EXPECT_TRUE(timer.isActive());
    // The depth stays at zero rather than going below it.
    EXPECT_EQ(pause.depth(), 0);
}

TEST(PresetThumbnail, RendersTheChainOnThePreviewFittedIntoTheBox)
{
    std::vector<uint16_t> preview(80 * 40 * 3, 20000);
    CPostProcessing chain;
    // An empty chain on an 80 by 40 preview, placed in a 210 by 160 box.
    const SThumbnail small = renderThumbnail(chain, {preview.data(), 80, 40}, QSize(210, 160), 80, 40, nullptr);
    EXPECT_EQ(small.width, 80);  // never enlarged
    EXPECT_EQ(small.height, 40);
    EXPECT_TRUE(small.complete);
    const SThumbnail fitted = renderThumbnail(chain, {preview.data(), 80, 40}, QSize(40, 40), 80, 40, nullptr);
    // Fitting 80 by 40 into 40 by 40 uses the factor 40 / 80 = 0.5, which gives 40 by 20 and keeps
    // the 2:1 shape.
    EXPECT_EQ(fitted.width, 40);
    EXPECT_EQ(fitted.height, 20);
    // The empty chain leaves the first value at 20000.
    EXPECT_EQ(fitted.pixels[0], 20000);
}

}  // namespace
