// Starting the real program for end-to-end tests: a temporary home with its
// XDG folders, and a display from an Xvfb server of the test program's own
// (Qt's offscreen platform when Xvfb is not installed).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

class CProgramHome {
public:
    CProgramHome();
    QString path() const { return m_Dir.path(); }
    QString settingsFolder() const { return path() + QStringLiteral("/Mireval standard/"); }
    QString socketPath() const { return path() + QStringLiteral("/runtime/MIREVAL_1_2_FBC348A0"); }
    QProcessEnvironment environment() const;

    // Starts the program; the caller waits for it.
    void start(QProcess& process, const QStringList& arguments,
               const QString& program = QStringLiteral(MP_MIREVAL_PATH)) const;
    // Runs the program to its end; returns the exit code (-1 on a time-out).
    int run(const QStringList& arguments, QByteArray* output = nullptr,
            const QString& program = QStringLiteral(MP_MIREVAL_PATH)) const;
    // Waits until a first start listens and has finished its start-up.
    static bool waitUntilStarted(QProcess& process, QByteArray& output);

private:
    QTemporaryDir m_Dir;
};

QByteArray readAll(const QString& path);

// Waits up to ms for the file while the process runs.
bool waitForFile(QProcess& process, const QString& path, int ms);

// A picture the scripted session dumped: "<name>.rgb48" (RGB48 rows from the
// top) with "<name>.txt" ("width height"); empty when either is missing or
// they disagree.
struct SDump {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};
SDump readDump(const QString& folder, const QString& name);
