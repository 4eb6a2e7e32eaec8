// The real program under Xvfb with a temporary home: its main window reaches
// the screen, and a session that closes the window ends with exit code 0.
#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>


namespace {

// This test program's own connection to the server the programs draw on;
// null without Xvfb.
QScreen* display()
{
    // Left alive to the end: the server goes before the program's statics.
    static QGuiApplication* application = nullptr;
    if (!application) {
        const QProcessEnvironment env = CProgramHome().environment();
        if (env.value(QStringLiteral("QT_QPA_PLATFORM")) != QStringLiteral("xcb"))
            return nullptr;
        qputenv("DISPLAY", env.value(QStringLiteral("DISPLAY")).toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "test_e2e";
        static char* argv[] = {name, nullptr};
        application = new QGuiApplication(argc, argv, 0);
    }
    return QGuiApplication::primaryScreen();
}

QImage grabScreen() { return display()->grabWindow(0).toImage(); }

// The number of pixels in the area that differ from its first pixel.
int differingPixels(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    const QRgb first = image.pixel(inside.topLeft());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixel(x, y) != first;
    return count;
}

QRect readRect(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QRect();
    const QList<QByteArray> values = file.readAll().simplified().split(' ');
    if (values.size() != 4)
        return QRect();
    return QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt());
}

bool waitForFile(QProcess& process, const QString& path, int ms)
{
    process.waitForStarted();
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < ms && process.state() == QProcess::Running)
        process.waitForFinished(100);
    return QFile::exists(path);
}

}  // namespace

TEST(MainWindowRun, TheWindowShowsWithThePhotoAndTheSessionEndsWithZero)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString script = home.path() + QStringLiteral("/e2e");
    QDir().mkpath(script);
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("MIREVAL_E2E_DIR"), script);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MP_MIREVAL_E2E_PATH), {QStringLiteral(MP_TEST_PHOTO)});
    ASSERT_TRUE(waitForFile(program, script + QStringLiteral("/shown.txt"), 60000))
        << program.readAllStandardError().constData();

    const QRect frame = readRect(script + QStringLiteral("/shown.txt"));
    ASSERT_FALSE(frame.isEmpty());
    const QImage screen = grabScreen();
    EXPECT_GT(differingPixels(screen, frame), frame.width() * frame.height() / 1000)
        << "window area of one colour";

    QFile(script + QStringLiteral("/exit")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(MainWindowRun, ThePlainProgramPutsItsWindowOnTheScreen)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    QProcess program;
    home.start(program, {QStringLiteral(MP_TEST_PHOTO)});
    QByteArray output;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(program, output)) << output.constData();
    // The window replaces the splash screen 2500 ms after the start-up.
    program.waitForFinished(3500);
    ASSERT_EQ(program.state(), QProcess::Running);
    const QImage screen = grabScreen();
    const int differing = differingPixels(screen, screen.rect());
    EXPECT_GT(differing, 1000);
    program.kill();
    program.waitForFinished();
}
