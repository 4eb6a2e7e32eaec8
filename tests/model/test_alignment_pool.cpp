/*
 * Runs the alignment thread pool's jobs against fakes and checks their order, results and files.
 * TimingHost stands in for the image load and stamps each job's start and end from one shared
 * counter, so overlap is judged by comparing numbers alone. Other tests drive the saving and
 * loading of side files, the writing and reading of raw buffers, and the combined alignments,
 * whose searches are replaced by ScriptedSearches through setAlignSearches. Each test builds its
 * own pool, and its jobs run only on RunAll.
 */
#include "ModelTestSupport.h"

#include "model/AlignmentThread.h"
#include "model/CExposure.h"

#include "MP_State.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

using namespace ModelTest;

namespace {

// Records when each job's load starts and ends on one shared sequence.
struct TimingHost : FakeHost
{
    // Each load takes one number when it starts and one when it ends, so a start above another
    // job's end means the two never overlapped.
    std::atomic<int> sequence{0};
    std::mutex mutex;
    std::map<QString, std::pair<int, int>> span;
    FIBITMAP* loadImageToFiBitmap(const QString& path, float* luminance) override
    {
        const int start = sequence++;
        // The pause keeps each load open long enough that jobs allowed to run together really
        // overlap and get interleaved numbers.
        QThread::msleep(15);
        *luminance = 0.25f;
        // The map is written from the pool's threads, so it is guarded; the counter is atomic on
        // its own.
        std::lock_guard<std::mutex> lock(mutex);
        span[path] = {start, sequence++};
        // A null bitmap comes back, so only the luminance reaches the job, and runFiveLoads checks
        // that it arrived as 0.25.
        return nullptr;
    }
};

void runFiveLoads(TimingHost& host, int maximum)
{
    CAlignmentThreadPool pool(maximum);
    for (int i = 1; i <= 5; ++i)
        pool.AddJob(eLOAD_BITMAP)->m_sPath = QString::number(i);
    pool.RunAll();
    for (CAlignmentThread* job : pool.m_Jobs) {
        EXPECT_TRUE(job->isFinished());
        EXPECT_EQ(job->m_fRawPreviewLuminance, 0.25f);
    }
    // One entry per path "1" to "5"; a job that never loaded leaves fewer than five.
    ASSERT_EQ(host.span.size(), 5u);
}

int startOf(TimingHost& h, int job) { return h.span[QString::number(job)].first; }
int endOf(TimingHost& h, int job) { return h.span[QString::number(job)].second; }

}  // namespace

TEST(AlignmentPool, RoundsOfTheMaximum)
{
    TimingHost host;
    runFiveLoads(host, 2);
    // A maximum of 2 means rounds of two: jobs 3 and 4 start only after both 1 and 2 have ended,
    // and job 5 only after 3 and 4.
    for (int later : {3, 4})
        for (int earlier : {1, 2})
            EXPECT_GT(startOf(host, later), endOf(host, earlier)) << later << " after " << earlier;
    for (int earlier : {3, 4})
        EXPECT_GT(startOf(host, 5), endOf(host, earlier));
}

TEST(AlignmentPool, OneAtATimeWithoutMultithreading)
{
    // With multithreading off, the pool keeps one thread however many are asked for, so each job
    // must start after the previous one ends.
    MP_SetMultithreading(0);
    TimingHost host;
    CAlignmentThreadPool check(8);
    EXPECT_EQ(check.m_iMaxThreads, 1);
    runFiveLoads(host, 8);
    // Multithreading is switched back on before the cap check, which needs it: a request of 100
    // threads is cut to 32.
    MP_SetMultithreading(1);
    for (int job = 2; job <= 5; ++job)
        EXPECT_GT(startOf(host, job), endOf(host, job - 1)) << job;
    CAlignmentThreadPool capped(100);
    EXPECT_EQ(capped.m_iMaxThreads, 32);
}

TEST(AlignmentPool, UnknownKindsFinishAtOnce)
{
    CAlignmentThreadPool pool(4);
    // Kinds 0 and 33 are not handled by the pool; both jobs still finish and keep result 0.
    CAlignmentThread* none = pool.AddJob(0);
    CAlignmentThread* beyond = pool.AddJob(33);
    none->m_iResult = 0;
    pool.RunAll();
    EXPECT_TRUE(none->isFinished());
    EXPECT_TRUE(beyond->isFinished());
    EXPECT_EQ(none->m_iResult, 0);
    EXPECT_EQ(beyond->m_iResult, 0);
    pool.DeleteAll();
    EXPECT_TRUE(pool.m_Jobs.empty());
}

// Side files of exposures: image data and map, or only the map of a
// synthetic exposure; read back exactly with a lossless filter.
TEST(AlignmentPool, SideFilesOfExposures)
{
    FakeHost host;
    host.saveMode = 1;  // byte planes: exact
    QTemporaryDir dir;
    Bitmap bitmap = gradientBitmap(40, 30);
    CExposure real, synthetic;
    for (CExposure* e : {&real, &synthetic}) {
        ASSERT_TRUE(e->SetImage("/a.png", bitmap.get()));
        ASSERT_TRUE(e->Load(FreeImage_Clone(bitmap.get()), -1.0f));
        // Each pixel gets its own value, e.g. index 100 holds 100*5-3000 = -2500, which is checked
        // after the reload.
        for (int i = 0; i < 40 * 30; ++i)
            e->m_pCorrectionMap[i] = int16_t(i * 5 - 3000);
    }
    // A synthetic exposure saves only its map, so MWMap1.dat appears and CMap1.dat does not.
    synthetic.Synthetic = true;
    const std::vector<uint16_t> image(real.m_pImage, real.m_pImage + 40 * 30 * 3);
    {
        CAlignmentThreadPool pool(2);
        int n = 0;
        for (CExposure* e : {&real, &synthetic}) {
            CAlignmentThread* job = pool.AddJob(eSAVE_MAPS);
            job->m_pExposure = e;
            job->m_sFile1 = dir.filePath(QString("CMap%1.dat").arg(n));
            // n++ runs after its use, so the first exposure writes CMap0 and MWMap0 and the second
            // writes CMap1 and MWMap1.
            job->m_sFile2 = dir.filePath(QString("MWMap%1.dat").arg(n++));
        }
        pool.RunAll();
        EXPECT_EQ(pool.m_Jobs[0]->m_iResult, 0);
        EXPECT_EQ(pool.m_Jobs[1]->m_iResult, 0);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("CMap0.dat")));
    EXPECT_TRUE(QFile::exists(dir.filePath("MWMap0.dat")));
    EXPECT_FALSE(QFile::exists(dir.filePath("CMap1.dat")));
    EXPECT_TRUE(QFile::exists(dir.filePath("MWMap1.dat")));
    EXPECT_EQ(std::vector<uint16_t>(real.m_pImage, real.m_pImage + image.size()), image);  // filtered back

    // The image and map are zeroed first, so equal values after the load can only have come from
    // the files.
    std::fill(real.m_pImage, real.m_pImage + image.size(), uint16_t(0));
    std::fill(real.m_pCorrectionMap, real.m_pCorrectionMap + 40 * 30, int16_t(0));
    CAlignmentThreadPool pool(2);
    CAlignmentThread* load = pool.AddJob(eLOAD_MAPS);
    load->m_pExposure = &real;
    load->m_sFile1 = dir.filePath("CMap0.dat");
    load->m_sFile2 = dir.filePath("MWMap0.dat");
    CAlignmentThread* missing = pool.AddJob(eLOAD_MAPS);
    missing->m_pExposure = &synthetic;
    // There is no image file and the map path does not exist, so this load must report failure.
    missing->m_sFile2 = dir.filePath("none.dat");
    pool.RunAll();
    EXPECT_EQ(load->m_iResult, 0);
    EXPECT_EQ(std::vector<uint16_t>(real.m_pImage, real.m_pImage + image.size()), image);
    EXPECT_EQ(real.m_pCorrectionMap[100], 100 * 5 - 3000);
    EXPECT_NE(missing->m_iResult, 0);
}

TEST(AlignmentPool, BufferJobs)
{
    QTemporaryDir dir;
    std::vector<uint16_t> data(6 * 5 * 3);
    // Multiplying by 977 wraps in 16 bits and gives varied samples, so a shifted or partial read
    // shows up.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint16_t(i * 977);
    std::vector<uint16_t> back(data.size(), 0);
    // Six by five pixels of 6 bytes each make 180 bytes, exactly the 90 samples of data.
    auto bufferJob = [](CAlignmentThreadPool& pool, int kind, void* buffer, const QString& path) {
        CAlignmentThread* job = pool.AddJob(kind);
        job->m_pWork = buffer;
        job->m_iWidth = 6, job->m_iHeight = 5, job->m_iBytesPerPixel = 6;
        job->m_sPath = path;
        return job;
    };
    // A pool with maximum 0 still runs its jobs.
    CAlignmentThreadPool pool(0);
    CAlignmentThread* write = bufferJob(pool, eWRITE_BUFFER, data.data(), dir.filePath("buffer.dat"));
    CAlignmentThread* refused = bufferJob(pool, eWRITE_BUFFER, data.data(), dir.filePath("no/folder/buffer.dat"));
    pool.RunAll();
    EXPECT_EQ(write->m_iResult, 0);
    EXPECT_EQ(refused->m_iResult, 1);
    // A second pool reads only after the first has run, so the file is already complete.
    CAlignmentThreadPool readPool(1);
    CAlignmentThread* read = bufferJob(readPool, eREAD_BUFFER, back.data(), dir.filePath("buffer.dat"));
    readPool.RunAll();
    EXPECT_EQ(read->m_iResult, 0);
    EXPECT_EQ(back, data);
}

namespace {

// Scripted alignment searches: each call is recorded, widens the rectangle's
// left edge by one and returns the next scripted result (0 when none is left).
struct ScriptedSearches
{
    // These are static because the searches are installed as plain functions without state; each
    // case clears calls and sets both scripts before running.
    static inline std::vector<std::string> calls;
    static inline std::vector<int32_t> rotations, scrolls;
    static constexpr int32_t kZoomResult = -3;

    // Takes the front of a script; an empty script yields 0.
    static int32_t next(std::vector<int32_t>& script)
    {
        if (script.empty())
            return 0;
        const int32_t r = script.front();
        script.erase(script.begin());
        return r;
    }
    static int32_t scroll(uint8_t*, const uint16_t*, uint16_t*, int32_t, int32_t, float, float, float*, float*,
                          int32_t* x0, int32_t*, int32_t*, int32_t*, const uint8_t*)
    {
        calls.push_back("scroll");
        ++*x0;
        return next(scrolls);
    }
    static int32_t rotate(int32_t pass, uint8_t*, const uint16_t*, uint16_t*, int32_t, int32_t, int32_t, float, float,
                          float, float*, float*, int32_t* x0, int32_t*, int32_t*, int32_t*, const uint8_t*)
    {
        calls.push_back("rotate " + std::to_string(pass));
        ++*x0;
        return next(rotations);
    }
    static int32_t zoom(int32_t pass, uint8_t*, const uint16_t*, uint16_t*, int32_t, int32_t, int32_t, float, float,
                        float, float*, float*, int32_t* x0, int32_t*, int32_t*, int32_t*, const uint8_t*)
    {
        calls.push_back("zoom " + std::to_string(pass));
        ++*x0;
        // -3 is neither 0 nor the no-improvement code, so a job result of -3 shows that the stored
        // result is the zoom's.
        return kZoomResult;
    }
};

}  // namespace

// The combined alignments (28: rotation first, 29: translation first) stop a
// search as soon as it brings no improvement (-5); the stored result is the
// zoom search's, the rectangle set once and widened by every call.
TEST(AlignmentPool, CombinedAlignmentStopsAtNoImprovement)
{
    using Names = std::vector<std::string>;
    struct SCase
    {
        int kind;
        std::vector<int32_t> rotations, scrolls;
        Names calls;
    };
    // In the first case, rotate 2 gets no improvement and rotation stops; scroll gets 0 from its
    // script, then 0 again from the empty script, and zoom 2 follows. The lists show that
    // rotation-first runs at most three rotations (passes 2 to 4) and two scrolls, while
    // scroll-first runs at most three scrolls and one rotation.
    const SCase cases[] = {
        {eALIGN_ROTATE_FIRST, {MP_NOIMPROVEMENT}, {0}, {"rotate 2", "scroll", "scroll", "zoom 2"}},
        {eALIGN_ROTATE_FIRST, {MP_NOIMPROVEMENT}, {MP_NOIMPROVEMENT}, {"rotate 2", "scroll", "zoom 2"}},
        {eALIGN_ROTATE_FIRST, {0, MP_NOIMPROVEMENT}, {0}, {"rotate 2", "rotate 3", "scroll", "scroll", "zoom 2"}},
        {eALIGN_ROTATE_FIRST, {0, 0, 0}, {0}, {"rotate 2", "rotate 3", "rotate 4", "scroll", "scroll", "zoom 2"}},
        {eALIGN_SCROLL_FIRST, {0}, {0, 0, 0}, {"scroll", "scroll", "scroll", "rotate 2", "zoom 2"}},
        {eALIGN_SCROLL_FIRST, {0}, {0, MP_NOIMPROVEMENT}, {"scroll", "scroll", "rotate 2", "zoom 2"}},
    };
    setAlignSearches({ScriptedSearches::scroll, ScriptedSearches::rotate, ScriptedSearches::zoom});
    for (const SCase& c : cases) {
        ScriptedSearches::calls.clear();
        ScriptedSearches::rotations = c.rotations;
        ScriptedSearches::scrolls = c.scrolls;
        CAlignmentThreadPool pool(1);
        CAlignmentThread* job = pool.AddJob(c.kind);
        job->m_iPass = 2;
        job->m_iWidth = 40;
        job->m_iHeight = 30;
        job->m_iLeft = 17;  // replaced by the full rectangle first
        pool.RunAll();
        EXPECT_EQ(ScriptedSearches::calls, c.calls) << c.kind;
        EXPECT_EQ(job->m_iResult, ScriptedSearches::kZoomResult) << c.kind;
        // The left edge starts at 0 from the full rectangle and each call adds one, so it equals
        // the number of calls, e.g. 4 in the first case.
        EXPECT_EQ(job->m_iLeft, int(c.calls.size())) << c.kind;
        // The right edge is set once to the width of 40, and no search moves it.
        EXPECT_EQ(job->m_iRight, 40) << c.kind;
    }
    // Replaces the scripted searches with an empty set before the test ends.
    setAlignSearches({});
}
