// What the image browser needs of the program above it: style expansion, the
// last folder of the file dialogs, the options window's browser settings, the
// post-processing dock's structure type, the texture table, the info dock,
// the EXIF rotation of loaded bitmaps and, for the previews, the HDR operator,
// the presets and the measured source noise. The main window implements it; tests
// fake it. All calls are made on the GUI thread except
// applyExifOrientation, which the load threads call and which must read no
// widget.
#pragma once

#include "engine/MP_Core.h"

#include <FreeImage.h>

#include <QString>

class CPostProcessing;

class IBatchWindowHost
{
public:
    virtual ~IBatchWindowHost() = default;

    virtual QString expandStyleSheet(const QString& styleSheet) const = 0;
    virtual QString readLastSaveSetting(const QString& key) const = 0;
    virtual void writeLastSaveSetting(const QString& key, const QString& value) = 0;

    // Options: the default folders for series and single images, "start the
    // browser with the last folder", "include subfolders", automatic rotation.
    virtual QString seriesPath() const = 0;
    virtual QString singlePath() const = 0;
    virtual bool browserStartsInLastFolder() const = 0;
    virtual bool browserIncludesSubfolders() const = 0;
    virtual bool autoRotate() const = 0;
    // Turns a bitmap upright by its EXIF orientation when autoRotate is set;
    // may unload the input and return a new bitmap. Thread-safe.
    virtual FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate) const = 0;

    virtual int structureType() const = 0;
    virtual void setStructureType(int type) = 0;

    // The texture table: loaded while the browser is shown; freed when it is
    // left, and loaded again when the program still holds a document.
    virtual void loadTextures() = 0;
    virtual void freeAllTextures() = 0;
    virtual bool hasDocument() const = 0;

    // The info dock's current text and a new one.
    virtual QString infoDockHtml() const = 0;
    virtual void setInfoDockHtml(const QString& html) = 0;

    // Preview calculation: the HDR operator dock's kernel and controls, the
    // presets dock's ISO preset caption and tiles, the post-processing dock's
    // source ISO equivalent (set when a series measures its source noise).
    virtual QString hdrKernelName() const = 0;
    virtual void hdrParameters(float (&parameters)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const = 0;
    virtual QString isoPresetCaption() const = 0;
    virtual CPostProcessing* presetByTitle(const QString& title) const = 0;
    virtual float sourceIsoEquivalent() const = 0;
};
