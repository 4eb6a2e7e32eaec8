// Runs work on a worker thread while the GUI thread turns its event loop
// (at most 5 s), for tests of requests served on the GUI thread.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <thread>

template <typename Work>
void runOnWorker(Work work)
{
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!finished && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}
