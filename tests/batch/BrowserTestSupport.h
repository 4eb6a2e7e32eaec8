// Shared pieces of the browser tests: a fake host and a folder of small
// images.
#pragma once

#include "batch/browser/IBatchWindowHost.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class FakeBatchHost : public IBatchWindowHost
{
public:
    QString expandStyleSheet(const QString& styleSheet) const override { return styleSheet; }
    QString readLastSaveSetting(const QString& key) const override { return key == "lastDialogPath" ? lastFolder : QString(); }
    void writeLastSaveSetting(const QString&, const QString& value) override { lastFolder = value; }
    QString seriesPath() const override { return seriesFolder; }
    QString singlePath() const override { return singleFolder; }
    bool browserStartsInLastFolder() const override { return startInLastFolder; }
    bool browserIncludesSubfolders() const override { return includeSubfolders; }
    bool autoRotate() const override { return false; }
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool) const override { return bitmap; }
    int structureType() const override { return structure; }
    void setStructureType(int type) override { structure = type; }
    void loadTextures() override { ++texturesLoaded; texturesPresent = true; }
    void freeAllTextures() override { ++texturesFreed; texturesPresent = false; }
    bool hasDocument() const override { return document; }
    QString infoDockHtml() const override { return infoHtml; }
    void setInfoDockHtml(const QString& html) override { infoHtml = html; }
    QString hdrKernelName() const override { return QString(); }
    void hdrParameters(float (&parameters)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const override
    {
        for (auto& row : parameters)
            for (float& v : row)
                v = 0.0f;
    }
    QString isoPresetCaption() const override { return QStringLiteral("Prozentual"); }
    CPostProcessing* presetByTitle(const QString& title) const override
    {
        presetTitles.append(title);
        return nullptr;
    }
    float sourceIsoEquivalent() const override
    {
        ++isoQueries;  // once for each preview calculated
        if (duringPreview)
            duringPreview();
        return 800.0f;
    }

    QString lastFolder, seriesFolder, singleFolder, infoHtml = "main help";
    bool startInLastFolder = false, includeSubfolders = false, document = false, texturesPresent = false;
    int structure = 3, texturesLoaded = 0, texturesFreed = 0;
    mutable QStringList presetTitles;
    mutable int isoQueries = 0;
    // Runs inside every preview calculation.
    std::function<void()> duringPreview;
};

namespace BrowserTest {

// Writes a w x h image whose pixels tell it apart ("png", "jpg", "tif" by
// the path's ending, any letter case). The grey level is the shade.
void writeImage(const QString& path, QSize size, int shade = 128);

}  // namespace BrowserTest
