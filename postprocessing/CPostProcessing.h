// One operator chain (one preset): the operators in processing order, the
// preset's header and the chain-wide values the dock and the runner keep
// with it. Running it over the shared working buffers, reading and writing
// its preset file: ChainRunner.cpp and PresetFile.cpp.
#pragma once

#include "PostProcessingTypes.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>

class CExposureSeries;
class IPostProcessingHost;
class QSettings;
struct SHistogramChannels;

// The structure assistant's values the post-processing dock keeps for every
// chain: the type, five values, a switch and four settings, as handed over.
struct STileValues {
    int type = 0;
    std::array<float, 5> values{};
    bool flag = false;
    std::array<int, 4> settings{};

    bool operator==(const STileValues&) const = default;
};

class CPostProcessing {
public:
    CPostProcessing() = default;
    virtual ~CPostProcessing() = default;

    void setDisplayName(const QString& name) { displayName = name; }
    void setCategory(const QString& key) { category = key; }
    void setFilePath(const QString& path) { filePath = path; }
    void setGreyScaleColor(float value) { greyScaleColor = value; }
    void setGreyScaleSaturation(float value) { greyScaleSaturation = value; }
    void setFilmType(int id) { filmTypeId = id; }
    void setTileValues(int type, float a, float b, float c, float d, float e, bool flag, int i,
                       int j, int k, int l)
    {
        tileValues = {type, {a, b, c, d, e}, flag, {i, j, k, l}};
    }
    void setExposureSeries(CExposureSeries* series) { exposureSeries = series; }

    // The stored name for user presets, else translated ("PPPreset"); a
    // user preset whose name is still the program's (translateName) is
    // translated too.
    QString translatedName() const;
    // The translated category ("PPPresetCategory"), a blank and the name.
    QString categoryAndName() const;
    // Icon state of an operator's list item: 0 normal layer, 1 other layer
    // mode, 2 geometry in use, 3 both; 4 for no operator or no parameters.
    int operatorMaskState(int index) const;

    // --- Running the chain (ChainRunner.cpp) ---
    // Fits the source into the main or thumbnail buffer; false (after the
    // out-of-memory message) when the buffer cannot be had.
    static bool InitBuffer(const uint16_t* source, QSize sourceSize, QSize box, bool thumbnail);
    // Runs the active operators over the selected buffer in place. Returns
    // MP_SUCCESS or the first kernel failure, which stops the chain.
    int32_t Process(int fullWidth, int fullHeight, bool thumbnail);
    // A thumbnail run over a buffer of the caller's (RGB48, width x height)
    // under the run lock; a set stop flag ends it between two operators. A
    // run off the GUI thread passes the host it asks instead of the
    // installed one.
    int32_t ProcessThumbnail(uint16_t* buffer, int width, int height, int fullWidth,
                             int fullHeight, const std::atomic<bool>* stop,
                             IPostProcessingHost* host = nullptr);
    static uint16_t* buffer();
    static QSize bufferSize();
    static QSize thumbnailBufferSize();
    static uint16_t* thumbnailBuffer();
    static QPixmap resultPixmap(bool borderColour, bool thumbnail);
    // The residual noise of the main or thumbnail buffer after a run, as a
    // full run shows it: its noise in the engine's noise grid, at most the
    // source's (sourceLevel); 0 without a buffer.
    static float residualNoise(bool thumbnail, float sourceLevel);
    // The histogram picture of the main buffer.
    static QPixmap histogramPixmap(int targetWidth, int targetHeight,
                                   const SHistogramChannels& channels);
    static void FreeBuffers();
    static bool operatorHasEffect(const SPostProcessingOperator& op);
    bool previousKernelOnCPU(int index) const;
    bool nextKernelOnCPU(int index) const;

    // --- Preset files (PresetFile.cpp) ---
    bool readPreset();
    void readOperators(const QString& path);
    // False when the file could not be written whole (why in *error); the
    // previous file is then unchanged.
    bool writePreset(bool asUserPreset, QString* error = nullptr);
    bool writePresetTo(const QString& path, bool asUserPreset, QString* error = nullptr);
    void writePresetKeys(QSettings& settings, bool asUserPreset) const;

    QVector<SPostProcessingOperator> operators;
    QString displayName;
    QString category;
    QString filePath;
    bool readOperatorsOnly = false;
    bool refreshRequested = false;
    bool changed = false;
    bool transientChange = false;
    int timeStamp = 0;
    float greyScaleColor = 0.0f;
    float greyScaleSaturation = 0.0f;
    int filmTypeId = 0;
    STileValues tileValues;
    float filmIntensity = 0.0f;
    float filmGraining = 0.0f;
    CExposureSeries* exposureSeries = nullptr;
    QString translatedSearchTag;
    QString searchTag;
    // The name is a text of the program (a system or add-on preset's, kept
    // by an export or a restore into the user presets): shown in the
    // window's language although the category is "user". Key
    // "TranslateName", written only when set.
    bool translateName = false;
    // A preset restored from a project's copy: the file name and time stamp
    // of the preset the project names, so that the project finds it again
    // whatever its own file, stamp or name. Keys "RestoredFrom" and
    // "RestoredFromTimeStamp", written only for such a preset.
    QString restoredFrom;
    int restoredFromTimeStamp = 0;

};

// Seconds since 1970-01-01 UTC.
int currentUtcTimeT();
// "Parameter_0".."Parameter_9", "Parameter_a".."Parameter_f", then empty.
QString presetParameterGroupName(int j);
// Whether two operator lists are stored as the same keys of a preset file.
bool sameStoredOperators(const QVector<SPostProcessingOperator>& a,
                         const QVector<SPostProcessingOperator>& b);
