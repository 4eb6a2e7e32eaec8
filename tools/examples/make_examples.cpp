// Writes the start page's example projects: each example picture, made from
// the CC0 photo given, is opened in the real main window (offscreen) and saved
// as "<n>.mirevalProject" with its data folder; the pictures stay beside them.
// Usage: make_examples <output folder> <photo>
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/MainWindowPresetsHost.h"
#include "mainwindow/documents/CDocuments.h"

#include "engine/MP_State.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// The light scaled by gain, plus grain of the given spread (8-bit steps) in
// the brightness and in each colour.
struct SExample {
    const char* name;
    double gain;
    int grain;
    int colourGrain;
};
const SExample kExamples[] = {
    {"coffee.png", 1.0, 0, 0},
    {"coffee_noisy.png", 1.0, 14, 6},
    {"coffee_dark.png", 0.45, 20, 14},
};

int grain(QRandomGenerator& random, int spread)
{
    if (spread == 0)
        return 0;
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += int(random.bounded(2 * spread + 1)) - spread;
    return sum / 2;
}

QImage examplePicture(const QImage& photo, const SExample& example, quint32 seed)
{
    QImage picture = photo.convertToFormat(QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int light = grain(random, example.grain);
            const auto channel = [&](int value) {
                return qBound(
                    0, int(value * example.gain + 0.5) + light + grain(random, example.colourGrain),
                    255);
            };
            picture.setPixel(
                x, y, qRgb(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel))));
        }
    return picture;
}

void printMessage(const QString& title, const QString& text)
{
    std::printf("%s: %s\n", qPrintable(title), qPrintable(text));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_examples <output folder> <photo>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage photo(QString::fromLocal8Bit(argv[2]));
    if (photo.isNull() || !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_examples: cannot read %s or create %s\n", argv[2], argv[1]);
        return 1;
    }
    setFatalNoPresetsHook(&printMessage);
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    HDRMainWindow window(-2, QString(), QStringLiteral("examples"));
    window.show();
    int number = 0;
    for (const SExample& example : kExamples) {
        ++number;
        const QString picture = out.filePath(QLatin1String(example.name));
        const QString project = out.filePath(QStringLiteral("%1.mirevalProject").arg(number));
        MP_SetSavePrompt(0);
        window.documents()->newProject();
        if (!examplePicture(photo, example, quint32(1000 + number)).save(picture)) {
            std::fprintf(stderr, "make_examples: %s was not written\n", qPrintable(picture));
            return 1;
        }
        window.documents()->loadImage(picture, true);
        if (!window.documents()->saveProjectTo(project) || !QFileInfo(project).isFile()) {
            std::fprintf(stderr, "make_examples: %s was not written\n", qPrintable(project));
            return 1;
        }
    }
    return 0;
}
