#include "AlignmentThread.h"

#include "CExposure.h"
#include "ModelHost.h"
#include "SideFiles.h"
#include "ThreadRounds.h"

#include "MP_Kernels.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignSearch.h"
#include "analysis/align/MP_DeGhost.h"
#include "analysis/masks/MP_WeightMaps.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>

namespace {

uint8_t* workArea(void* work) { return static_cast<uint8_t*>(work); }

int32_t engineScroll(uint8_t* work, const uint16_t* reference, uint16_t* exposure, int32_t width, int32_t height,
                     float unused, float radius, float* before, float* after, int32_t* x0, int32_t* y0, int32_t* x1,
                     int32_t* y1, const uint8_t* bitmap)
{
    return AlignScroll(work, reference, exposure, width, height, unused, radius, before, after, x0, y0, x1, y1,
                       bitmap);
}

int32_t engineRotate(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure, int32_t width,
                     int32_t height, int32_t mode, float quality, float step, float fraction, float* before,
                     float* after, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, const uint8_t* bitmap)
{
    return AlignRotate(pass, work, reference, exposure, width, height, mode, quality, step, fraction, before, after,
                       x0, y0, x1, y1, bitmap);
}

int32_t engineZoom(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure, int32_t width,
                   int32_t height, int32_t mode, float quality, float step, float fraction, float* before,
                   float* after, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, const uint8_t* bitmap)
{
    return AlignZoom(pass, work, reference, exposure, width, height, mode, quality, step, fraction, before, after,
                     x0, y0, x1, y1, bitmap);
}

SAlignSearches g_searches{engineScroll, engineRotate, engineZoom};

}  // namespace

void setAlignSearches(const SAlignSearches& searches)
{
    g_searches.scroll = searches.scroll ? searches.scroll : engineScroll;
    g_searches.rotate = searches.rotate ? searches.rotate : engineRotate;
    g_searches.zoom = searches.zoom ? searches.zoom : engineZoom;
}

void CAlignmentThread::resetRectangle()
{
    m_iLeft = 0;
    m_iTop = 0;
    m_iRight = m_iWidth;
    m_iBottom = m_iHeight;
}

void CAlignmentThread::alignScroll()
{
    m_iResult = g_searches.scroll(workArea(m_pWork), m_pSource, m_pTarget, m_iWidth, m_iHeight, m_fQuality, m_fRadius,
                            &m_fMatchBefore, &m_fMatchAfter, &m_iLeft, &m_iTop, &m_iRight, &m_iBottom,
                            m_pReferenceBitmap);
}

void CAlignmentThread::alignRotate(int pass)
{
    m_iResult = g_searches.rotate(pass, workArea(m_pWork), m_pSource, m_pTarget, m_iWidth, m_iHeight, m_iMode, m_fQuality,
                            0.1f, m_fMatchFraction, &m_fMatchBefore, &m_fMatchAfter, &m_iLeft, &m_iTop, &m_iRight,
                            &m_iBottom, m_pReferenceBitmap);
}

void CAlignmentThread::alignZoom(int pass)
{
    m_iResult = g_searches.zoom(pass, workArea(m_pWork), m_pSource, m_pTarget, m_iWidth, m_iHeight, m_iMode, m_fQuality,
                          0.1f, m_fMatchFraction, &m_fMatchBefore, &m_fMatchAfter, &m_iLeft, &m_iTop, &m_iRight,
                          &m_iBottom, m_pReferenceBitmap);
}

// Rotation up to three passes while each improves, translation up to twice,
// then the scale.
void CAlignmentThread::alignRotateFirst()
{
    resetRectangle();
    alignRotate(m_iPass);
    if (m_iResult != MP_NOIMPROVEMENT) {
        alignRotate(m_iPass + 1);
        if (m_iResult != MP_NOIMPROVEMENT)
            alignRotate(m_iPass + 2);
    }
    alignScroll();
    if (m_iResult != MP_NOIMPROVEMENT)
        alignScroll();
    alignZoom(m_iPass);
}

void CAlignmentThread::alignScrollFirst()
{
    resetRectangle();
    for (int i = 0; i < 3; ++i) {
        alignScroll();
        if (m_iResult == MP_NOIMPROVEMENT)
            break;
    }
    alignRotate(m_iPass);
    alignZoom(m_iPass);
}

// A brush on a 360-degree panorama also reaches across its left and right edge.
void CAlignmentThread::alongTheWrap(void (*paint)(CAlignmentThread&, float x))
{
    paint(*this, m_fX);
    if (MP_GetPanoramaImage() == 1) {
        paint(*this, m_fX - float(m_iWidth));
        paint(*this, m_fX + float(m_iWidth));
    }
}

// An image that cannot be stored stops the job: the exposure's files stay as
// they were and the failure is reported.
void CAlignmentThread::saveMaps()
{
    CExposure* e = m_pExposure;
    if (!e->Synthetic) {
        m_iResult |= writeSideFileImage(e->m_pImage, e->m_iWidth, e->m_iHeight, modelHost().saveModeFlags(), m_sFile1);
        if (m_iResult != 0) {
            m_sUnwritten = m_sFile1;
            return;
        }
    }
    m_iResult |= writeCompressedFile(e->m_pCorrectionMap, int64_t(e->m_iWidth) * e->m_iHeight * 2, m_sFile2);
    if (m_iResult != 0)
        m_sUnwritten = m_sFile2;
}

// Failures of the reads, an image that could not be restored included, are
// ORed into the result, so that the series can refuse a project whose side
// files are missing or damaged.
void CAlignmentThread::loadMaps()
{
    CExposure* e = m_pExposure;
    if (!e->Synthetic)
        m_iResult |= readSideFileImage(e->m_pImage, e->m_iWidth, e->m_iHeight, modelHost().saveModeFlags(), m_sFile1);
    m_iResult |= readCompressedFile(e->m_pCorrectionMap, int64_t(e->m_iWidth) * e->m_iHeight * 2, m_sFile2);
}

void CAlignmentThread::run()
{
    switch (m_eJob) {
    case eALIGN_SCROLL:
        resetRectangle();
        alignScroll();
        break;
    case eALIGN_MESH:
        m_iResult = MP_AlignMesh(workArea(m_pWork), m_pSource, m_pTarget, m_iWidth, m_iHeight, m_iMode, m_fQuality,
                                 m_fRadius, m_iGrid, m_fMatchFraction, &m_fMatchBefore, &m_fMatchAfter,
                                 m_pReferenceBitmap);
        break;
    case eALIGN_MESH_DEFAULT:
        m_iResult = MP_AlignMeshDefault(workArea(m_pWork), m_pSource, m_pTarget, m_iWidth, m_iHeight, m_iMode,
                                        &m_fMatchBefore, &m_fMatchAfter, m_pReferenceBitmap);
        break;
    case eCROP:
    case eCROP_WITH_PREVIEW:
        m_pExposure->CropBuffers(m_iLeft, m_iTop, m_iRight, m_iBottom, m_eJob == eCROP_WITH_PREVIEW);
        break;
    case eMAKE_PREVIEW:
    case eMAKE_PREVIEW_LOADED:
        m_pExposure->MakePreview();
        break;
    case eBLUR_PLANE:
        m_iResult = MP_calcPixelHDRlinBlurHorVer(m_iWidth, m_iHeight, m_pSource, m_pTarget, 2, 2, m_pParams);
        break;
    case eBLEND_ROWS:
        MP_BlendExposureRows(m_pBlendSet, m_iFirstRow, m_iEndRow);
        break;
    case eNORMALIZE_WEIGHTS:
        MP_NormalizeWeightMaps(m_pBlendSet, m_iFirstRow, m_iEndRow, m_iFlag);
        break;
    case eBLUR_MAP: {
        auto* map = reinterpret_cast<uint16_t*>(m_pMap);
        if (MP_GetPanoramaImage() == 1)
            MP_BoxBlurPlaneS16Wrap(m_iWidth, m_iHeight, map, map, 2, 2, m_pParams);
        else
            MP_BoxBlurPlaneS16(m_iWidth, m_iHeight, map, map, 2, 2, m_pParams);
        break;
    }
    case eDEGHOST:
        m_iResult = MP_DeGhost(m_iWidth2, m_iHeight2, m_iWidth, m_iHeight, m_pTarget, m_pReferenceBitmap, m_pMap2,
                               m_pMap, m_fStrength);
        break;
    case eMATCH_BRIGHTNESS:
        m_iResult = MP_MatchExposureBrightness(m_iWidth, m_iHeight, m_iWidth2, m_iHeight2, m_fLuminanceFrom,
                                               m_fLuminanceTo, m_pSource, m_pTarget, m_pSource2);
        break;
    case eSMOOTH_MAP_AT:
        alongTheWrap([](CAlignmentThread& j, float x) {
            MP_SmoothMapAtPos(j.m_iWidth, j.m_iHeight, x, j.m_fY, j.m_pMap, j.m_fBrushRadius);
        });
        break;
    case ePAINT_BLOB:
        alongTheWrap([](CAlignmentThread& j, float x) {
            MP_PaintWeightBlob(j.m_iWidth, j.m_iHeight, x, j.m_fY, j.m_pMap, j.m_fBrushRadius, j.m_fBlobStrength);
        });
        break;
    case eMAKE_MAP_PREVIEW:
        m_pExposure->MakeMapPreview();
        break;
    case eSAVE_MAPS:
        saveMaps();
        break;
    case eLOAD_MAPS:
        loadMaps();
        break;
    case eROTATE_LEFT:
        m_pExposure->RotateLeft();
        break;
    case eROTATE_RIGHT:
        m_pExposure->RotateRight();
        break;
    case eMIRROR:
        m_pExposure->Mirror();
        break;
    case eFLIP:
        m_pExposure->Flip();
        break;
    case eFALSE_COLOR_ROWS:
        MP_DrawExposureMapFalseColor(m_pBlendSet, m_iFirstRow, m_iEndRow);
        break;
    case eALIGN_ROTATE:
        resetRectangle();
        alignRotate(m_iPass);
        break;
    case eALIGN_ZOOM:
        resetRectangle();
        alignZoom(m_iPass);
        break;
    case eBEST_EXPOSURE_MAP:
        MP_CalcBestExposureMap(m_pBlendSet, m_iFirstRow, m_iEndRow, m_iFlag);
        break;
    case eLOAD_BITMAP:
        m_pBitmap = modelHost().loadImageToFiBitmap(m_sPath, &m_fRawPreviewLuminance);
        break;
    case eALIGN_ROTATE_FIRST:
        alignRotateFirst();
        break;
    case eALIGN_SCROLL_FIRST:
        alignScrollFirst();
        break;
    case eWRITE_BUFFER:
        m_iResult |= writeCompressedFile(m_pWork, int64_t(m_iWidth) * m_iHeight * m_iBytesPerPixel, m_sPath);
        break;
    case eREAD_BUFFER:
        m_iResult = readCompressedFile(m_pWork, int64_t(m_iWidth) * m_iHeight * m_iBytesPerPixel, m_sPath);
        break;
    case eWRITE_JPEG:
        modelHost().writeJpeg8(m_sFile1, m_pSource, 90, m_iWidth, m_iHeight);
        break;
    }
}

CAlignmentThreadPool::CAlignmentThreadPool(int maximum)
    : m_iMaxThreads(MP_GetMultithreading() ? std::min(maximum, 32) : 1)
{
}

CAlignmentThreadPool::~CAlignmentThreadPool() { DeleteAll(); }

CAlignmentThread* CAlignmentThreadPool::AddJob(int job)
{
    m_Jobs.push_back(new CAlignmentThread(job));
    return m_Jobs.back();
}

void CAlignmentThreadPool::RunAll()
{
    runThreadsInRounds(std::vector<QThread*>(m_Jobs.begin(), m_Jobs.end()), m_iMaxThreads);
}

void CAlignmentThreadPool::DeleteAll()
{
    for (CAlignmentThread* job : m_Jobs) {
        job->wait();
        delete job;
    }
    m_Jobs.clear();
}
