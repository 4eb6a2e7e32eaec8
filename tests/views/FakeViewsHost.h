// A stand-in for the main window behind the image tools: an RGB48 picture,
// a series preview, a settings folder, scripted dialog answers and a cursor
// position the test moves.
#pragma once

#include "views/ViewsHost.h"

#include "GUI/GuiTestEnvironment.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace ViewsTest {

// Writes a small text file into the test home folder and returns its path.
inline QString writeHomeFile(const QString& name, const QByteArray& text)
{
    const QString path = GuiTest::homeFolder() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

struct FakeViewsHost : IViewsHost {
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
    bool prompts = true;
    bool answer = false;
    int questions = 0;
    QPoint cursor;

    FakeViewsHost()
    {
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
        image.assign(size_t(w) * size_t(h) * 3, level);
    }

    SHostImage currentImage() override
    {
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
};

}  // namespace ViewsTest
