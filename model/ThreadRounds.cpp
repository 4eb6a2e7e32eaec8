/*
 * Starts threads in capped batches and waits for each batch, repeating until every thread has
 * finished. The optional hooks run before each start and after each wait.
 */
#include "ThreadRounds.h"

bool allThreadsFinished(const std::vector<QThread*>& threads)
{
    for (const QThread* thread : threads)
        if (!thread->isFinished())
            return false;
    return true;
}

namespace {

void startRound(const std::vector<QThread*>& threads, int maximum, const SRoundHooks& hooks)
{
    int started = 0;
    for (QThread* thread : threads) {
        // Only threads actually started count toward the cap. Skipped ones do not.
        if (maximum > 0 && started == maximum)
            break;
        // Running or finished threads are skipped, so each thread is started at most once across
        // all rounds.
        if (thread->isRunning() || thread->isFinished())
            continue;
        if (hooks.beforeStart)
            hooks.beforeStart(thread);
        thread->start(QThread::InheritPriority);
        ++started;
    }
}

}  // namespace

void runThreadsInRounds(const std::vector<QThread*>& threads, int maximum, const SRoundHooks& hooks)
{
    while (!allThreadsFinished(threads)) {
        startRound(threads, maximum, hooks);
        for (QThread* thread : threads) {
            if (!thread->isRunning())
                continue;
            // afterWait runs once for each thread that was waited on, in list order.
            thread->wait();
            if (hooks.afterWait)
                hooks.afterWait();
        }
    }
}
