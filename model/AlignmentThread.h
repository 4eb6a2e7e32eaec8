// Engine jobs on an exposure series: one engine call (or a short fixed
// sequence) per job, run on worker threads in rounds by the pool. The caller
// fills a job's record after AddJob and reads its results after RunAll.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QThread>

#include <cstdint>
#include <vector>

class CExposure;
struct MP_Params;
struct SExposureBlendSet;

enum EAlignmentJob : int {
    eALIGN_SCROLL = 1,
    eALIGN_MESH = 2,
    eALIGN_MESH_DEFAULT = 3,
    eCROP = 4,
    eMAKE_PREVIEW = 5,
    eBLUR_PLANE = 6,
    eBLEND_ROWS = 7,
    eNORMALIZE_WEIGHTS = 8,
    eBLUR_MAP = 9,
    eDEGHOST = 10,
    eMATCH_BRIGHTNESS = 11,
    eSMOOTH_MAP_AT = 12,
    ePAINT_BLOB = 13,
    eMAKE_MAP_PREVIEW = 14,
    eSAVE_MAPS = 15,
    eLOAD_MAPS = 16,
    eMAKE_PREVIEW_LOADED = 17,
    eROTATE_LEFT = 18,
    eROTATE_RIGHT = 19,
    eMIRROR = 20,
    eFLIP = 21,
    eFALSE_COLOR_ROWS = 22,
    eALIGN_ROTATE = 23,
    eALIGN_ZOOM = 24,
    eBEST_EXPOSURE_MAP = 25,
    eCROP_WITH_PREVIEW = 26,
    eLOAD_BITMAP = 27,
    eALIGN_ROTATE_FIRST = 28,
    eALIGN_SCROLL_FIRST = 29,
    eWRITE_BUFFER = 30,
    eREAD_BUFFER = 31,
    eWRITE_JPEG = 32,
};

// The engine's three alignment searches as the jobs call them. Tests install
// their own to control the results; a default-constructed set restores the
// engine's. Install only while no job runs.
struct SAlignSearches
{
    using Scroll = int32_t (*)(uint8_t*, const uint16_t*, uint16_t*, int32_t, int32_t, float, float, float*, float*,
                               int32_t*, int32_t*, int32_t*, int32_t*, const uint8_t*);
    using Turn = int32_t (*)(int32_t, uint8_t*, const uint16_t*, uint16_t*, int32_t, int32_t, int32_t, float, float,
                             float, float*, float*, int32_t*, int32_t*, int32_t*, int32_t*, const uint8_t*);
    Scroll scroll = nullptr;
    Turn rotate = nullptr;
    Turn zoom = nullptr;
};
void setAlignSearches(const SAlignSearches& searches);

class CAlignmentThread : public QThread
{
public:
    explicit CAlignmentThread(int job) : m_eJob(EAlignmentJob(job)) {}

    EAlignmentJob m_eJob;
    int m_iResult = 0;
    CExposure* m_pExposure = nullptr;
    uint16_t* m_pSource = nullptr;
    uint16_t* m_pTarget = nullptr;
    uint16_t* m_pSource2 = nullptr;
    uint16_t* m_pTarget2 = nullptr;
    int m_iWidth = 0, m_iHeight = 0;
    int m_iWidth2 = 0, m_iHeight2 = 0;
    float m_fQuality = 0.0f;
    float m_fRadius = 0.0f;
    int m_iGrid = 0;
    float m_fMatchFraction = 0.0f;
    float m_fMatchBefore = 0.0f, m_fMatchAfter = 1.0f;
    int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
    uint8_t* m_pReferenceBitmap = nullptr;
    int m_iIndex = -1;
    MP_Params* m_pParams = nullptr;
    SExposureBlendSet* m_pBlendSet = nullptr;
    int m_iFirstRow = 0, m_iEndRow = 0;
    int16_t* m_pMap = nullptr;
    int16_t* m_pMap2 = nullptr;
    float m_fStrength = 0.5f;
    float m_fLuminanceFrom = 0.5f, m_fLuminanceTo = 0.5f;
    float m_fBrushRadius = 1.0f;
    float m_fX = 0.0f, m_fY = 0.0f;
    QString m_sFile1, m_sFile2;
    // The side file a failed eSAVE_MAPS job could not write.
    QString m_sUnwritten;
    float m_fBlobStrength = 0.0f;
    int m_iFlag = 0;
    void* m_pWork = nullptr;
    int m_iMode = 0;
    int m_iPass = 0;
    float m_fRawPreviewLuminance = -1.0f;
    FIBITMAP* m_pBitmap = nullptr;
    QString m_sPath;
    int m_iBytesPerPixel = 0;

protected:
    void run() override;

private:
    void alignScroll();
    void alignRotate(int pass);
    void alignZoom(int pass);
    void alignRotateFirst();
    void alignScrollFirst();
    void alongTheWrap(void (*paint)(CAlignmentThread&, float x));
    void saveMaps();
    void loadMaps();
    void resetRectangle();
};

class CAlignmentThreadPool
{
public:
    // At most `maximum` (limited to 32; 0 or less: no limit) new jobs per
    // round; one at a time while the engine's multithreading is off.
    explicit CAlignmentThreadPool(int maximum);
    ~CAlignmentThreadPool();
    CAlignmentThreadPool(const CAlignmentThreadPool&) = delete;
    CAlignmentThreadPool& operator=(const CAlignmentThreadPool&) = delete;

    CAlignmentThread* AddJob(int job);
    void RunAll();
    void DeleteAll();

    int m_iMaxThreads = 1;
    std::vector<CAlignmentThread*> m_Jobs;
};
