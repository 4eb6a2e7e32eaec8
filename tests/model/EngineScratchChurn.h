// A worker that keeps doing what a preset thumbnail does to the engine: under
// the engine lock it frees the shared scratch buffer, takes a new one of
// another size and fills it. Work that uses the scratch buffer without the
// lock loses its intermediate results (or the heap) while this runs.
#pragma once

#include "engine/MP_State.h"
#include "model/EngineRunLock.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace ModelTest {

class CEngineScratchChurn {
public:
    CEngineScratchChurn() : m_Thread([this] { churn(); }) {}
    ~CEngineScratchChurn()
    {
        m_bStop.store(true);
        m_Thread.join();
    }
    int rounds() const { return m_iRounds.load(); }

private:
    void churn()
    {
        for (uint64_t round = 0; !m_bStop.load(); ++round) {
            {
                const CEngineRunGuard engine(&engineRunLock());
                MP_FreeScratchBuffer();
                const uint64_t bytes = (1u << 20) * (1 + round % 4);
                if (void* scratch = MP_GetScratchBuffer(bytes))
                    std::memset(scratch, 0xA5, bytes);
            }
            m_iRounds.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iRounds{0};
    std::thread m_Thread;
};

}  // namespace ModelTest
