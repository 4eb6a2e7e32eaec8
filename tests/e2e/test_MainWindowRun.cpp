// The real program under Xvfb with a temporary home: a photo opened from the
// command line is denoised with the default chain, saved as a 16-bit TIFF
// and as a project, the project reopens to the same result, the window
// reaches the screen, and a session that closes the window ends with exit
// code 0.
#include "ProgramRun.h"

#include "analysis/noise/MP_NoiseEstimate.h"

#include <FreeImage.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>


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

// A 16-bit RGB TIFF as RGB48 rows from the top.
SDump readTiff16(const QString& path)
{
    SDump dump;
    FIBITMAP* bitmap = FreeImage_Load(FIF_TIFF, path.toLocal8Bit().constData(), 0);
    if (!bitmap)
        return dump;
    if (FreeImage_GetImageType(bitmap) == FIT_RGB16) {
        dump.width = int(FreeImage_GetWidth(bitmap));
        dump.height = int(FreeImage_GetHeight(bitmap));
        dump.pixels.resize(size_t(dump.width) * size_t(dump.height) * 3);
        for (int y = 0; y < dump.height; ++y) {
            const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(bitmap, dump.height - 1 - y));
            for (int x = 0; x < dump.width; ++x) {
                uint16_t* out = &dump.pixels[(size_t(y) * size_t(dump.width) + size_t(x)) * 3];
                out[0] = row[x].red;
                out[1] = row[x].green;
                out[2] = row[x].blue;
            }
        }
    }
    FreeImage_Unload(bitmap);
    return dump;
}

float noiseOf(SDump& dump) { return MP_EstimateNoiseAll(dump.width, dump.height, dump.pixels.data(), 1); }

// One run of mireval_e2e with an argument: waits for the script's report,
// checks the window area on the screen, then exits through the exit action.
void runSession(CProgramHome& home, const QString& script, const QString& session,
                const QString& argument, const QString& workingFolder = QString())
{
    QDir().mkpath(script);
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("MIREVAL_E2E_DIR"), script);
    env.insert(QStringLiteral("MIREVAL_E2E_SESSION"), session);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(MP_MIREVAL_E2E_PATH),
                  argument.isEmpty() ? QStringList() : QStringList{argument});
    ASSERT_TRUE(waitForFile(program, script + QStringLiteral("/shown.txt"), 60000))
        << program.readAll().constData();

    const QRect frame = readRect(script + QStringLiteral("/shown.txt"));
    ASSERT_FALSE(frame.isEmpty());
    const QImage screen = grabScreen();
    EXPECT_GT(differingPixels(screen, frame), frame.width() * frame.height() / 1000)
        << "window area of one colour";

    QFile(script + QStringLiteral("/exit")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().constData();
}

}  // namespace

TEST(MainWindowRun, APhotoIsDenoisedSavedAndReopenedFromItsProject)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString first = home.path() + QStringLiteral("/e2e");
    runSession(home, first, QStringLiteral("denoise"), QStringLiteral(MP_TEST_PHOTO));
    if (HasFatalFailure())
        return;

    SDump source = readDump(first, QStringLiteral("source"));
    SDump result = readDump(first, QStringLiteral("result"));
    ASSERT_EQ(source.width, 600);
    ASSERT_EQ(source.height, 400);
    ASSERT_EQ(result.width, source.width);
    ASSERT_EQ(result.height, source.height);
    EXPECT_NE(result.pixels, source.pixels);
    EXPECT_LT(noiseOf(result), noiseOf(source));
    const SDump tiff = readTiff16(first + QStringLiteral("/result.tiff"));
    EXPECT_EQ(tiff.width, result.width);
    EXPECT_TRUE(tiff.pixels == result.pixels) << "the saved TIFF differs from the shown result";

    const QString second = home.path() + QStringLiteral("/e2e-project");
    runSession(home, second, QStringLiteral("reload"), first + QStringLiteral("/session.mirevalProject"));
    if (HasFatalFailure())
        return;
    const SDump reloaded = readDump(second, QStringLiteral("result"));
    EXPECT_EQ(reloaded.width, result.width);
    EXPECT_TRUE(reloaded.pixels == result.pixels) << "the reopened project shows another result";
}

TEST(MainWindowRun, AClickOnTheShippedStandardPresetDenoisesThePhoto)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString folder = home.path() + QStringLiteral("/e2e-preset");
    runSession(home, folder, QStringLiteral("preset"), QStringLiteral(MP_TEST_PHOTO));
    if (HasFatalFailure())
        return;

    QFile report(folder + QStringLiteral("/preset.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << "the session found no preset tiles";
    EXPECT_EQ(report.readAll().trimmed(), QByteArray("applied 1"));
    SDump source = readDump(folder, QStringLiteral("source"));
    SDump result = readDump(folder, QStringLiteral("result"));
    const SDump web = readDump(folder, QStringLiteral("web"));
    const SDump standardChain = readDump(folder, QStringLiteral("default"));
    ASSERT_EQ(source.width, 600);
    ASSERT_EQ(result.width, source.width);
    ASSERT_EQ(result.height, source.height);
    // The click rendered: the picture changed from the "web" preset's.
    ASSERT_EQ(web.width, result.width);
    EXPECT_NE(web.pixels, result.pixels);
    EXPECT_LT(noiseOf(result), noiseOf(source));
    // "Standard" is the default chain: the same picture to the bit.
    EXPECT_TRUE(result.pixels == standardChain.pixels) << "the preset differs from the default chain";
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

// A path relative to the folder the program is started in opens the photo.
TEST(MainWindowRun, ARelativePathArgumentOpensThePhoto)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString photos = home.path() + QStringLiteral("/photos");
    QDir().mkpath(photos);
    ASSERT_TRUE(QFile::copy(QStringLiteral(MP_TEST_PHOTO), photos + QStringLiteral("/photo.png")));
    const QString folder = home.path() + QStringLiteral("/e2e-relative");
    runSession(home, folder, QStringLiteral("open"), QStringLiteral("photo.png"), photos);
    if (HasFatalFailure())
        return;
    const SDump source = readDump(folder, QStringLiteral("source"));
    EXPECT_EQ(source.width, 600);
    EXPECT_EQ(source.height, 400);
}

// Each "Beispiel laden" button of the start page opens its shipped project.
TEST(MainWindowRun, EveryExampleButtonOpensItsProject)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString folder = home.path() + QStringLiteral("/e2e-examples");
    runSession(home, folder, QStringLiteral("examples"), QString());
    if (HasFatalFailure())
        return;
    QFile report(folder + QStringLiteral("/examples.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), QByteArray("1 600 400\n2 600 400\n3 600 400\n"));
}

// Set a point, mirror the photo, press the standard Undo key: the photo is
// the one of the point again.
TEST(MainWindowRun, TheUndoKeyReturnsToTheLastPoint)
{
    if (!display())
        GTEST_SKIP() << "no Xvfb";
    CProgramHome home;
    const QString folder = home.path() + QStringLiteral("/e2e-undo");
    runSession(home, folder, QStringLiteral("undo"), QStringLiteral(MP_TEST_PHOTO));
    if (HasFatalFailure())
        return;
    const SDump before = readDump(folder, QStringLiteral("before"));
    const SDump mirrored = readDump(folder, QStringLiteral("mirrored"));
    const SDump after = readDump(folder, QStringLiteral("source"));
    ASSERT_EQ(before.width, 600);
    ASSERT_EQ(mirrored.pixels.size(), before.pixels.size());
    EXPECT_NE(mirrored.pixels, before.pixels);
    // The first pixel of the mirrored photo is the last one of its row.
    EXPECT_EQ(mirrored.pixels[0], before.pixels[size_t(before.width - 1) * 3]);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_TRUE(after.pixels == before.pixels) << "the photo stays mirrored after the undo";
}
