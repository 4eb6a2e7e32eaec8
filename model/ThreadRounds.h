// Runs a list of threads in rounds: each round starts, in list order, up to
// `maximum` threads that have neither run nor finished (no limit when the
// maximum is 0 or less), then waits for every running thread in list order.
// A thread runs once. Returns when all have finished.
#pragma once

#include <QThread>

#include <functional>
#include <vector>

struct SRoundHooks
{
    std::function<void(QThread*)> beforeStart;  // may be empty
    std::function<void()> afterWait;            // may be empty
};

void runThreadsInRounds(const std::vector<QThread*>& threads, int maximum, const SRoundHooks& hooks = {});
bool allThreadsFinished(const std::vector<QThread*>& threads);
