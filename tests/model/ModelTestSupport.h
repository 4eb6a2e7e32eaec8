// Shared pieces of the model tests: a host that records what the model asks
// of the program, a recorder of progress messages, a recorder of kernel
// runs, and small bitmaps.
#pragma once

#include "model/KernelRunner.h"
#include "model/ModelHost.h"

#include "GUI/Progress.h"

#include <FreeImage.h>

#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ModelTest {

struct FakeHost : IModelHost
{
    bool preview = false;
    bool gamma = false;
    SImportOptions options;
    int weightCalls = 0;
    int orientationCalls = 0;

    FakeHost() { setModelHost(this); }
    ~FakeHost() override { setModelHost(nullptr); }

    bool previewMode() const override { return preview; }
    void applyLuminanceWeights() override { ++weightCalls; }
    bool displayGamma() const override { return gamma; }
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) override
    {
        ++orientationCalls;
        return bitmap;
    }
    SImportOptions importOptions() const override { return options; }
    int saveMode = 8;
    int saveModeFlags() const override { return saveMode; }
    FIBITMAP* loadImageToFiBitmap(const QString&, float*) override { return nullptr; }
    void writeJpeg8(const QString&, const uint16_t*, int, int, int) override {}
    bool realTime = true;
    int documentChanges = 0, compareRefreshes = 0;
    void setPreviewMode(bool on) override { preview = on; }
    bool realTimeMode() const override { return realTime; }
    void documentChanged() override { ++documentChanges; }
    void refreshPendingPreview() override {}
    void refreshCompareDock() override { ++compareRefreshes; }
    bool postProcessingVisible() const override { return false; }
    float deghostIntensity() const override { return 0.5f; }
    bool dock = true;
    QString sourceNoiseText, colourNoiseText;
    float sourceNoise = -1.0f;
    int iso = -2;
    bool hasPostProcessingDock() const override { return dock; }
    void showSourceNoise(float noise, const QString& text) override
    {
        sourceNoise = noise;
        sourceNoiseText = text;
    }
    void showColourNoise(const QString& text) override { colourNoiseText = text; }
    void setIsoLabel(int value) override { iso = value; }
    int64_t largestImage = 0;
    void recordLargestImage(int64_t pixels) override { largestImage = std::max(largestImage, pixels); }
    QString sourceApplication;
    QString importApplication() const override { return sourceApplication; }
    QStringList criticals;
    void criticalMessage(const QString& title, const QString& text) override { criticals << title + ": " + text; }
};

// Collects the messages of a progress that never shows its window.
struct ProgressRecorder
{
    HDRProgressThread progress{1, 1000000};
    std::vector<SMessage> messages;

    ProgressRecorder()
    {
        QObject::connect(&progress, &HDRProgressThread::sendMessage, &progress,
                         [this](SMessage m, f32) { messages.push_back(m); }, Qt::DirectConnection);
    }
    // An error line keeps the progress open until Continue: click it.
    ~ProgressRecorder()
    {
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, &progress, [this] { progress.continueClicked(); });
        clicker.start(5);
        progress.finish();
    }

    QStringList texts(int type) const
    {
        QStringList list;
        for (const SMessage& m : messages)
            if (m.type == type && !m.text.isEmpty())
                list << m.text;
        return list;
    }
};

struct KernelCall
{
    std::string name;
    int width = 0, height = 0;
    bool inPlace = false;
    int panorama = 0;
    MP_Params params;
    SKernelProgress progress;
};

// Records every kernel run instead of running it.
struct KernelRecorder
{
    std::vector<KernelCall> calls;
    KernelRecorder();
    ~KernelRecorder() { setKernelRunner({}); }
    std::vector<std::string> names() const;
};

struct BitmapDeleter
{
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// An 8-bit RGB bitmap filled with one colour.
Bitmap solidBitmap(int width, int height, uint8_t r, uint8_t g, uint8_t b);
// An 8-bit RGB bitmap with a gradient (distinct values per position).
Bitmap gradientBitmap(int width, int height);

}  // namespace ModelTest
