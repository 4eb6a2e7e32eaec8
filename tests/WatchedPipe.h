// A named pipe that no reader may open, for the tests of what a program
// does with a pipe where it expects a file. Opening a pipe for reading
// waits until a writer comes, so code that opens it would hang the test: a
// watcher thread checks every few milliseconds whether a reader is waiting
// (an open for writing that does not wait succeeds only then), lets it go
// at once with an empty pipe, and counts it. A test expects readers() == 0.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class CWatchedPipe {
public:
    // Made at `path`; made() tells whether mkfifo succeeded.
    explicit CWatchedPipe(const QString& path)
        : m_Path(QFile::encodeName(path)), m_bMade(::mkfifo(m_Path.constData(), 0600) == 0),
          m_Watcher([this] { watch(); })
    {
    }
    ~CWatchedPipe()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
        }
        m_Stopped.notify_all();
        m_Watcher.join();
    }
    CWatchedPipe(const CWatchedPipe&) = delete;
    CWatchedPipe& operator=(const CWatchedPipe&) = delete;

    bool made() const { return m_bMade; }
    // How often a reader opened the pipe.
    int readers() const { return m_iReaders.load(); }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Stopped.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_bStop; })) {
            const int fd = ::open(m_Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++m_iReaders;
                ::close(fd);  // the reader sees an empty pipe and goes on
            }
        }
    }

    QByteArray m_Path;
    bool m_bMade;
    std::atomic<int> m_iReaders{0};
    std::mutex m_Mutex;
    std::condition_variable m_Stopped;
    bool m_bStop = false;
    std::thread m_Watcher;
};
