// One development of the RAW module: a job (source, target, a copy of the
// values) run by the chain on a worker thread. Only one runs at a time; the
// global thread pointer, set and cleared on the GUI thread, is the guard.
// The chain runs under the engine lock, as it uses the engine's shared
// scratch buffer and task pool.
#pragma once

#include "SRawModuleData.h"

#include <QThread>

#include <atomic>
#include <cstdint>

class CExposureSeries;

struct SRawModuleCalcJob {
    const uint16_t* pSource = nullptr;
    int32_t iSourceWidth = 0;
    int32_t iSourceHeight = 0;
    uint16_t* pTarget = nullptr;
    int32_t iTargetWidth = 0;
    int32_t iTargetHeight = 0;
    SRawModuleData values;

    SRawModuleCalcJob() = default;
    SRawModuleCalcJob(const uint16_t* source, int sourceWidth, int sourceHeight, uint16_t* target,
                      int targetWidth, int targetHeight, const SRawModuleData& data)
        : pSource(source), iSourceWidth(sourceWidth), iSourceHeight(sourceHeight), pTarget(target),
          iTargetWidth(targetWidth), iTargetHeight(targetHeight), values(data)
    {
    }
};

// The development the worker runs: the series' chain without a progress
// window. Replaceable so that tests can hold a calculation open.
using RawModuleChain = void (*)(const SRawValueBlock& values, const CExposureSeries* series,
                                int width, int height, const uint16_t* source, uint16_t* target);
void setRawModuleChain(RawModuleChain chain);  // null: the real chain

class CRawModuleCalcThread : public QThread {
    Q_OBJECT
public:
    // Takes the current series now, on the GUI thread.
    CRawModuleCalcThread(QObject* parent, const SRawModuleCalcJob& job);
    ~CRawModuleCalcThread() override;

    // False when the job is refused (no series, no or empty buffer, sizes
    // that differ): such a thread ends without developing.
    static bool jobIsRunnable(const SRawModuleCalcJob& job, const CExposureSeries* series);

    // A worker still waiting for the engine lock gives up and develops
    // nothing; a running chain is finished. Call it before waiting for the
    // worker: the waiting thread may hold the engine lock itself.
    void cancel() { m_bCancelled.store(true); }

protected:
    void run() override;

private:
    SRawModuleCalcJob m_Job;
    const CExposureSeries* m_pSeries = nullptr;
    std::atomic<bool> m_bCancelled{false};
};

// The running calculation, null when idle.
extern CRawModuleCalcThread* g_pRawModuleCalcThread;
