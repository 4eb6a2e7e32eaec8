/*
 * Runs one RAW development job on a worker thread. The constructor takes the current series on the
 * GUI thread. run() drops unusable jobs, then retries the engine lock until it gets it or sees
 * cancel(). Finally it calls the replaceable chain on the source and target buffers.
 */
#include "CRawModuleCalcThread.h"

#include "model/CExposureSeries.h"
#include "model/EngineRunLock.h"
#include "model/RawAdjustChain.h"

#include <chrono>
#include <mutex>

CRawModuleCalcThread* g_pRawModuleCalcThread = nullptr;

namespace {

void realChain(const SRawValueBlock& values, const CExposureSeries* series, int width, int height,
               const uint16_t* source, uint16_t* target)
{
    CalcRAWAdjustOnBuffer(values, series, width, height, source, target, -1, 0.0f, 1.0f, 1.0f);
}

RawModuleChain g_chain = realChain;

// Takes the engine lock in short tries, so that a cancel reaches a worker
// that waits for it; false when cancelled first.
bool lockUnlessCancelled(std::unique_lock<QRecursiveMutex>& engine,
                         const std::atomic<bool>& cancelled)
{
    // Each try waits at most 20 ms, so a cancel is noticed within about that time while another
    // thread holds the lock; a cancel set before the first try returns false without trying.
    while (!cancelled.load())
        if (engine.try_lock_for(std::chrono::milliseconds(20)))
            return true;
    return false;
}

}  // namespace

// Null restores the real chain instead of leaving a null function pointer for run() to call.
void setRawModuleChain(RawModuleChain chain) { g_chain = chain ? chain : realChain; }

CRawModuleCalcThread::CRawModuleCalcThread(QObject* parent, const SRawModuleCalcJob& job)
    : QThread(parent), m_Job(job), m_pSeries(CExposureSeries::current())
{
}

CRawModuleCalcThread::~CRawModuleCalcThread() = default;

bool CRawModuleCalcThread::jobIsRunnable(const SRawModuleCalcJob& job,
                                         const CExposureSeries* series)
{
    if (!series || !job.pSource || !job.pTarget)
        return false;
    if (job.iSourceWidth < 1 || job.iSourceHeight < 1 || job.iTargetWidth < 1 ||
        job.iTargetHeight < 1)
        return false;
    return job.iSourceWidth == job.iTargetWidth && job.iSourceHeight == job.iTargetHeight;
}

void CRawModuleCalcThread::run()
{
    if (!jobIsRunnable(m_Job, m_pSeries))
        return;
    std::unique_lock<QRecursiveMutex> engine(engineRunLock(), std::defer_lock);
    if (!lockUnlessCancelled(engine, m_bCancelled))
        return;
    g_chain(m_Job.values.m_Block, m_pSeries, m_Job.iSourceWidth, m_Job.iSourceHeight, m_Job.pSource,
            m_Job.pTarget);
}
