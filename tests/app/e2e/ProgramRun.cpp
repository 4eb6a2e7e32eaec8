/*
 * Runs the real program as a child process with a temporary home of its own: CProgramHome makes
 * the folder and its owner-only runtime folder, environment() points HOME and the XDG variables
 * there and picks the display, and start() or run() launch the program with that environment. One
 * Xvfb server, started by a gtest environment before the first test, gives the display; when Xvfb
 * is missing or names no display, the program runs offscreen. waitUntilStarted, waitForFile and
 * readDump then read what the program prints or writes.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

namespace {

// One Xvfb server for the whole test program; it picks a free display
// itself and names it on a pipe.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Without Xvfb, or when the pipe cannot be made, s_display stays empty and every program
        // runs offscreen.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int fds[2];
        if (xvfb.isEmpty() || pipe(fds) != 0)
            return;
        // The child keeps only the write end; _exit(127) ends it when exec fails, without running
        // the parent's exit handlers.
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const QByteArray path = xvfb.toLocal8Bit();
            // No reset when the last program leaves: a reset would write the
            // display number again and end the server once nobody reads.
            execl(path.constData(), "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten",
                  "tcp", "-screen", "0", "1280x800x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        // Blocks until Xvfb writes its display number, or returns 0 once every write end is closed
        // (exec failed, server ended). With a failed fork nothing is read and n is -1. Example:
        // "99\n" gives n = 3 and s_display ":99".
        const ssize_t n = m_pid > 0 ? read(fds[0], buffer, sizeof(buffer) - 1) : -1;
        // The server may write its number again later; the pipe stays open
        // so that write does not end it.
        m_iDisplayFd = fds[0];
        if (n > 0)
            s_display = QStringLiteral(":") + QString::fromLatin1(buffer, int(n)).trimmed();
    }
    void TearDown() override
    {
        if (m_pid > 0) {
            // SIGTERM and then waitpid, so the server is gone and reaped before the pipe end
            // closes.
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_iDisplayFd >= 0)
            close(m_iDisplayFd);
    }
    static QString s_display;

private:
    pid_t m_pid = -1;
    int m_iDisplayFd = -1;
};

QString XvfbEnvironment::s_display;
const auto* const g_xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace

CProgramHome::CProgramHome()
{
    QDir().mkpath(path() + QStringLiteral("/runtime"));
    QFile::setPermissions(path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment CProgramHome::environment() const
{
    // Starts from the test's own environment so PATH and the rest carry over; the inserts below
    // replace only the named variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"),
               QDir::tempPath() + QStringLiteral("/mireval-test-cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path() + QStringLiteral("/runtime"));
    // An empty s_display means Xvfb did not start or named no display.
    if (XvfbEnvironment::s_display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), XvfbEnvironment::s_display);
    }
    return env;
}

void CProgramHome::start(QProcess& process, const QStringList& arguments,
                         const QString& program) const
{
    process.setProcessEnvironment(environment());
    // Kept apart so readAllStandardOutput sees only the program's standard output.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
}

int CProgramHome::run(const QStringList& arguments, QByteArray* output,
                      const QString& program) const
{
    QProcess process;
    start(process, arguments, program);
    // After 60 s the program is killed and waited for, so the QProcess is not destroyed while
    // running; the result is then -1. A crash also gives -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool CProgramHome::waitUntilStarted(QProcess& process, QByteArray& output)
{
    // Output is appended to the caller's buffer, so text read by an earlier wait stays in it. The
    // loop ends early once the process stops running.
    process.waitForStarted();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        if (output.contains("Startup-Time: "))
            return true;
    }
    return false;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForFile(QProcess& process, const QString& path, int ms)
{
    process.waitForStarted();
    QElapsedTimer timer;
    timer.start();
    // waitForFinished(100) serves as a 100 ms pause that ends early when the process exits; the
    // last exists() still counts a file written right before the exit.
    while (!QFile::exists(path) && timer.elapsed() < ms && process.state() == QProcess::Running)
        process.waitForFinished(100);
    return QFile::exists(path);
}

SDump readDump(const QString& folder, const QString& name)
{
    SDump dump;
    QFile size(folder + "/" + name + ".txt");
    QFile raw(folder + "/" + name + ".rgb48");
    if (!size.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly))
        return dump;
    // simplified() folds spaces and line ends, so "640 480\n" splits into two values.
    const QList<QByteArray> values = size.readAll().simplified().split(' ');
    if (values.size() != 2)
        return dump;
    dump.width = values[0].toInt();
    dump.height = values[1].toInt();
    const QByteArray bytes = raw.readAll();
    // Six bytes per pixel: three 16-bit channels. Example: 2 by 1 needs 12 bytes. On a mismatch a
    // fresh SDump comes back, so width and height are 0 again.
    if (bytes.size() != qint64(dump.width) * dump.height * 6)
        return SDump();
    // The bytes are copied as they lie, so each sample takes the machine's byte order.
    dump.pixels.resize(size_t(bytes.size()) / 2);
    memcpy(dump.pixels.data(), bytes.constData(), size_t(bytes.size()));
    return dump;
}
