// The image browser's view of the main window: style, last folder, the
// options window's browser settings, EXIF rotation, textures and info dock,
// and for the previews the HDR operator dock's merge, the presets dock's
// tiles and the post-processing dock's structure type and noise values.
#pragma once

#include "batch/browser/IBatchWindowHost.h"

#include <QObject>

class HDRMainWindow;

class CMainWindowBatchHost : public QObject, public IBatchWindowHost
{
public:
    explicit CMainWindowBatchHost(HDRMainWindow* window);

    QString expandStyleSheet(const QString& styleSheet) const override;
    QString readLastSaveSetting(const QString& key) const override;
    void writeLastSaveSetting(const QString& key, const QString& value) override;
    QString seriesPath() const override;
    QString singlePath() const override;
    bool browserStartsInLastFolder() const override;
    bool browserIncludesSubfolders() const override;
    bool autoRotate() const override;
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate) const override;
    int structureType() const override;
    void setStructureType(int type) override;
    void loadTextures() override;
    void freeAllTextures() override;
    bool hasDocument() const override;
    QString infoDockHtml() const override;
    void setInfoDockHtml(const QString& html) override;
    QString hdrKernelName() const override;
    void hdrParameters(float (&parameters)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const override;
    QString isoPresetCaption() const override;
    CPostProcessing* presetByTitle(const QString& title) const override;
    float sourceIsoEquivalent() const override;

private:
    HDRMainWindow* m_pWindow;
};
