// The program's document: up to three exposures (the master, and a dark and
// a flat frame taken with it) and the result image prepared from the master
// in full and preview size.
#pragma once

#include "CExposure.h"
#include "IExposure.h"
#include "IProject.h"
#include "PictureSizeLimit.h"
#include "RawModuleValues.h"
#include "SeriesSnapshot.h"

#include <FreeImage.h>

#include <QString>

#include <vector>

class CExposureBatch;
class CTimingLine;

// One image to add: path, decoded bitmap, RAW preview luminance (-1: none).
// A file on its way into the series. LoadImages decodes a file whose entry
// brings no bitmap; a bitmap a caller decoded already is the picture as the
// file stores it, which LoadImages turns upright as the import options say
// and takes over.
struct SExp
{
    QString path;
    FIBITMAP* bitmap = nullptr;
    float rawPreviewLuminance = -1.0f;
};
using VecSExp = std::vector<SExp>;

class CExposureSeries : public IExposure, public IProject
{
public:
    CExposureSeries();
    ~CExposureSeries() override;

    // The series made last and not yet destroyed, or null.
    static CExposureSeries* current();
    // Makes another series (or none) the current one again; a series made
    // only for display (the image browser's) hands the place back with it.
    static void setCurrent(CExposureSeries* series);

    bool AddExposure(SExp exp);
    // A browser's exposure, while the series holds fewer than three; the
    // master is chosen again among them.
    void AddBatchExposure(CExposureBatch* exposure);
    void PrependExposure(CExposure* exposure);
    void RemoveExposure(CExposure* exposure, bool destroy, bool evenMaster);
    void RemoveFlatFrames();
    void RemoveDarkFrames();
    bool AddSyntheticExposure(CExposure* exposure, float value, bool append, bool recompute);
    void RebuildSyntheticExposures();
    void SwapExposures(int i, int j);
    void SortByLuminance();
    void UpdateMaster();
    int ActiveCount() const;

    uint16_t* ImageBuffer(int index) const;
    uint16_t* WeightMap(int index) const;
    int16_t* CorrectionMap(int index) const;
    QString ExposureFileName(int index) const;
    QString KernelName() const { return m_sKernelName; }

    void TakeStateSnapshot();
    bool StateChanged(bool reset);

    // Loads, scales and adds the images (taking over and clearing the
    // bitmaps the list brings), pre-processes and prepares the result. The
    // first image the picture limit reduced is kept in m_LoadReduction
    // (unset when none was).
    void LoadImages(VecSExp& images);
    // Alignment, exposure optimisation and deghosting as the import options
    // say, for all members or only the given one.
    void RunImportPreprocessing(CExposure* only);
    // The RAW adjustment chain on every loaded member, in place.
    void DevelopRaw(SRawValueBlock values);

    // Global weights by the exposure dock's preset index (0 custom, 1 equal,
    // 2 luminance, 3 congruence, 4 both; 5..7 position, rank, inverse).
    void CalcGlobalWeights(int preset);
    void CalcGlobalHDRWeightsLuminance();
    void CalcGlobalHDRWeightsCongruence();
    void CalcGlobalHDRWeights();
    void ClearCorrectionMaps();
    // Marks moving objects in the correction maps and smooths them.
    void AutoDeghost(float strength);
    // Spreads the members' mean luminances over a widened range.
    void OptimizeLatitude();
    // How well a batch candidate fits the series; 0 when it cannot belong.
    float MatchScore(const CExposure* candidate) const;
    // The smoothing radius of ghost marks for a size.
    static float deghostRadius(int width, int height, float strength);

    // Brings every member into register with the master (Align's stages:
    // rotation, translation, scale, detail mesh, micro mesh).
    void Align(int firstMeshPass, bool scroll, bool rotate, bool zoom, bool detail, bool micro, float radiusFactor,
               float qualityFactor, bool crop, int interpolation, bool refine, CExposure* only);
    // Widens a crop rectangle to at least 250 x 250 within the frame; the
    // number of rounds it took.
    static int widenCropRectangle(int& x0, int& y0, int& x1, int& y1, int width, int height);

    // Measures the master's noise and colour noise and shows them; the noise
    // is kept in m_fSourceNoise.
    void SetDenoiseSourceValue();
    static float MeasureColorNoise(const uint16_t* image, int width, int height);
    // "%4.1f%%" of noise x 100 x 0.666, at most 99.9.
    static QString noiseText(float noise);

    // Prepares the result image from the master; without force only when the
    // state differs from the snapshot. False when nothing was computed.
    bool CalcHDR(bool force);

    // Geometry of all members (the result follows with the next CalcHDR);
    // each returns 0.
    int Resize(int left, int top, int right, int bottom, bool rebuildPreviews);
    int Mirror();
    int Flip();
    int RotateLeft();
    int RotateRight();

    // "Maker Model - ISO n" of the master, "Unknown" without one.
    QString CameraIsoText(bool sanitise) const;
    // Base name of result files from the members' file names.
    QString ProposeResultFileName(int maximumLength) const;

    // The 120,000,000-byte reserve held while images are loaded.
    bool AcquireReserve();
    void ReleaseReserve();

    // The series' keys in the project file and its side files
    // "CMap%04i.dat" and "MWMap%04i.dat" in the data folder. False when a
    // side file could not be written or is not there afterwards; the first
    // such file goes to *unwritten.
    bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) override
    {
        return SaveProject(settings, dataFolder, unwritten);
    }
    void Load(QSettings* settings, const QString& dataFolder) override { LoadProject(settings, dataFolder); }
    QString UnreadableFile(QSettings* settings, const QString& dataFolder) override
    {
        return unreadableStoredFile(settings, dataFolder);
    }
    bool SaveProject(QSettings* settings, const QString& dataFolder, QString* unwritten = nullptr);
    // Fills the empty series; on a bad size or an unreadable side file the
    // series stays empty and "Projekt could not be loaded" is posted.
    void LoadProject(QSettings* settings, const QString& dataFolder);
    // What LoadProject would refuse, found without reading the images: the
    // file at fault, the project file itself when its keys name no exposure
    // or no plausible size; empty when every side file the keys name is
    // there and announces the size they give (sideFileAnnounces).
    static QString unreadableStoredFile(QSettings* settings, const QString& dataFolder);

    std::vector<CExposure*> m_Exposures;
    CExposure* m_pMaster = nullptr;
    QString m_sKernelName;
    float m_MergeParameters[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};
    void* m_pReserve = nullptr;
    unsigned m_uReserveHolders = 0;
    float m_fDynamicRange = 1.0f;
    // The source noise SetDenoiseSourceValue measured last (0..1.999).
    float m_fSourceNoise = 0.0f;
    int m_iDepthMapWidth = 0, m_iDepthMapHeight = 0;
    void* m_pDepthMap = nullptr;
    SSeriesSnapshot m_Snapshot;
    SPictureReduction m_LoadReduction;

    // Darkest first; equal brightness keeps its order.
    static void sortDarkestFirst(std::vector<CExposure*>& list);

private:
    CExposure* member(int index) const;
    void removeFrames(bool CExposure::*flag);
    bool readStoredExposures(QSettings* settings, int count);
    bool readSideFiles(const QString& dataFolder);
    void removeFilesNotOwned(const QString& dataFolder) const;
    void abandonProject();
    void congruenceWeights(bool withLuminance);
    void blurGhostMaps(const std::vector<int>& marked, bool preview, float strength);
    void runOnEveryMember(int job, int maximumThreads, int left = 0, int top = 0, int right = 0, int bottom = 0);
    int turnEveryMember(int job, const char* what, bool swapSides);
    void chooseFrames(std::vector<CExposure*>& collected, int& master);
    void chooseBatchMaster();
    CExposure* resultSource() const;
    bool preparePass(bool preview, bool last, const CTimingLine& sinceStart);
    // The result's images when it has none, zeroed as Allocate leaves them,
    // from memory the system hands out zeroed: the pass writes the current
    // image whole, and the pages of the other one stay untouched.
    bool allocateResultImages();
};
