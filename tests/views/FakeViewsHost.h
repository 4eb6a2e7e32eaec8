// A stand-in for the main window behind the image tools: an RGB48 picture,
// a series preview, a settings folder, scripted dialog answers and a cursor
// position the test moves; for the preview and the docks, a series of
// exposures and the calls the main window would receive.
#pragma once

#include "views/ViewsHost.h"

#include "model/CExposure.h"

#include "GUI/GuiTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPointF>

#include <vector>

namespace ViewsTest {

// Writes a small text file into the test home folder and returns its path.
inline QString writeHomeFile(const QString& name, const QByteArray& text)
{
    // Truncate makes a second call with the same name replace the whole text, so a shorter text
    // leaves no tail of an earlier one.
    const QString path = GuiTest::homeFolder() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

// A picture of one colour.
inline QPixmap flatPixmap(int w, int h, QColor colour = QColor(10, 20, 30))
{
    QPixmap p(w, h);
    p.fill(colour);
    return p;
}

// Every query returns a public field the test sets beforehand, and every notification is counted
// or appended to a public log the test inspects afterwards. The constructor installs this object
// with setViewsHost and the destructor removes it, so views reach it only while it lives.
struct FakeViewsHost : IViewsHost {
    // Three uint16 channels per pixel, row by row, as setImage fills them; currentImage points
    // into this vector, so the pointer is valid only until the vector is reassigned.
    std::vector<uint16_t> image;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<uint16_t> preview;
    int previewWidth = 0;
    int previewHeight = 0;
    QSize series;
    QString settings;
    QString openPath;
    QString savePath;
    // safetyPromptsEnabled reports prompts; askQuestion counts each call in questions and returns
    // answer, whatever text it is given.
    bool prompts = true;
    bool answer = false;
    int questions = 0;
    QPoint cursor;

    // The preview and the docks.
    int documentChanges = 0;
    std::vector<QPointF> radar;
    std::vector<EImageCommand> commands;
    std::vector<std::pair<char, bool>> modeCalls;  // 'p' preview, 'r' real time
    int refreshes = 0;
    QPixmap masterPixmap;
    QPixmap viewPixmap;
    bool seriesLoaded = false;
    std::vector<CExposure*> exposures;
    CExposure* master = nullptr;
    QSize previewSize;
    std::vector<std::pair<int, int>> swaps;
    std::vector<int> weightMethods;
    std::vector<bool> recalculations;
    bool postProcessing = false;
    SHostImage seriesPicture, resultPicture, masterPicture;
    bool gamma = false;

    FakeViewsHost()
    {
        // Settings go under the test home folder, and mkpath creates that folder so code that
        // writes settings files finds it in place.
        settings = GuiTest::homeFolder() + "/settings/";
        QDir().mkpath(settings);
        setViewsHost(this);
    }
    ~FakeViewsHost() override { setViewsHost(nullptr); }

    // A flat picture of one grey level.
    void setImage(int w, int h, uint16_t level)
    {
        imageWidth = w;
        imageHeight = h;
        // The size_t products keep w * h * 3 from overflowing int, and every channel of every
        // pixel gets the same level.
        image.assign(size_t(w) * size_t(h) * 3, level);
    }

    SHostImage currentImage() override
    {
        // An empty vector yields a default SHostImage, so views see no picture until setImage has
        // been called.
        return image.empty() ? SHostImage() : SHostImage{image.data(), imageWidth, imageHeight};
    }
    SHostImage seriesPreviewImage() override
    {
        return preview.empty() ? SHostImage()
                               : SHostImage{preview.data(), previewWidth, previewHeight};
    }
    QSize seriesSize() override { return series; }
    QString settingsPath() override { return settings; }
    QString openCurveFileDialog() override { return openPath; }
    QString saveCurveFileDialog() override { return savePath; }
    bool safetyPromptsEnabled() override { return prompts; }
    QString expandStyleSheet(const QString& sheet) override { return sheet; }
    bool askQuestion(QWidget*, const QString&, const QString&, const QString&,
                     const QString&) override
    {
        ++questions;
        return answer;
    }
    QPoint cursorPos() override { return cursor; }

    void previewModeToggled(bool on) override { modeCalls.push_back({'p', on}); }
    void realTimeModeToggled(bool on) override { modeCalls.push_back({'r', on}); }
    void refreshClicked() override { ++refreshes; }
    void imageCommand(EImageCommand command) override { commands.push_back(command); }
    void recordDocumentChange() override { ++documentChanges; }
    void updateRadar(float x, float y) override { radar.push_back(QPointF(x, y)); }
    QPixmap masterExposurePixmap() override { return masterPixmap; }
    QPixmap currentViewPixmap() override { return viewPixmap; }
    bool hasSeries() override { return seriesLoaded; }
    int seriesExposureCount() override { return int(exposures.size()); }
    CExposure* seriesExposure(int index) override
    {
        // Any index outside the vector, negative ones included, yields nullptr instead of reading
        // past its end.
        return index >= 0 && index < int(exposures.size()) ? exposures[size_t(index)] : nullptr;
    }
    CExposure* seriesMaster() override { return master; }
    int seriesActiveCount() override;
    QSize seriesPreviewSize() override { return previewSize; }
    void swapSeriesExposures(int i, int j) override { swaps.push_back({i, j}); }
    void calcGlobalWeights(int method) override { weightMethods.push_back(method); }
    void recalculateSeries(bool forced) override { recalculations.push_back(forced); }
    bool postProcessingStage() override { return postProcessing; }
    SHostImage seriesImage() override { return seriesPicture; }
    SHostImage resultImage() override { return resultPicture; }
    SHostImage masterExposureImage() override { return masterPicture; }
    bool viewGamma() override { return gamma; }
};

// Counts the exposures whose Active is set; each pointer is dereferenced, so every entry must be
// non-null.
inline int FakeViewsHost::seriesActiveCount()
{
    int n = 0;
    for (const CExposure* e : exposures)
        n += e->Active ? 1 : 0;
    return n;
}

}  // namespace ViewsTest
