// One chain run over a working buffer: every active operator's kernel (with
// its pre-pass, its multi-pass form and its black-and-white step) through the
// kernel executor, the film type marks, the stencil corrections, the noise
// display and the channel views around them.
#include "ChainRunState.h"
#include "KernelExecutor.h"
#include "PostProcessingHost.h"
#include "StencilStep.h"

#include "GUI/Progress.h"
#include "MP_Classify.h"
#include "MP_KernelRows.h"
#include "MP_Maths.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "analysis/noise/MP_NoiseEstimate.h"
#include "analysis/views/MP_ChannelViews.h"
#include "app/SessionState.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Kernel names that runKernel compares with strcmp to pick the multi-pass denoise forms; kLumHD is
// also the second pass of runLumUHD.
const char* const kLumHD = "MP_calcPixelDeNoiseLumHD";
const char* const kLumUHD = "MP_calcPixelDeNoiseLumUHD";
const char* const kLumIterHD = "MP_calcPixelDeNoiseLumIterHD";

bool runLog() { return MP_GetTimingLog() == 1 && MP_GetAnimMode() != 1; }

// Flushes after each line so the log appears at once.
void printLine(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// The pre-pass's mask curve: (0, 1), (0.2, 1), (0.4, 1), (0.6, 1), (0.8, 0.8), (1, 1).
const float kPrePassCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f,
                                 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};

}  // namespace

// A run over the main or thumbnail working buffer with the installed host. Without a buffer, the
// width and height are 0, and execute skips the operators and every after-step that needs a
// buffer.
CChainRun::CChainRun(CPostProcessing& chain, int fullWidth, int fullHeight, bool thumbnail)
    : m_chain(chain), m_host(postProcessingHost()), m_iFullWidth(fullWidth),
      m_iFullHeight(fullHeight), m_bThumbnail(thumbnail), m_pParams(new MP_Params),
      m_pSavedBlock(new MP_Params)
{
    const QSize size = thumbnail ? CPostProcessing::thumbnailBufferSize()
                                 : CPostProcessing::bufferSize();
    m_pBuffer = thumbnail ? CPostProcessing::thumbnailBuffer() : CPostProcessing::buffer();
    m_iWidth = m_pBuffer ? size.width() : 0;
    m_iHeight = m_pBuffer ? size.height() : 0;
}

// A thumbnail run over the caller's buffer. m_bThumbnail is always true here, so the run stays
// silent and skips the stencil, noise and channel-view steps; a null host falls back to the
// installed one.
CChainRun::CChainRun(CPostProcessing& chain, uint16_t* buffer, int width, int height,
                     int fullWidth, int fullHeight, const std::atomic<bool>* stop,
                     IPostProcessingHost* host)
    : m_chain(chain), m_host(host ? *host : postProcessingHost()), m_iFullWidth(fullWidth),
      m_iFullHeight(fullHeight), m_bThumbnail(true),
      m_pBuffer(buffer), m_iWidth(buffer ? width : 0), m_iHeight(buffer ? height : 0),
      m_pStop(stop), m_pParams(new MP_Params), m_pSavedBlock(new MP_Params)
{
}

CChainRun::~CChainRun() = default;

int32_t CChainRun::execute()
{
    IPostProcessingHost& host = m_host;
    // Only a main run frees scratch memory, sets busy, clears cancel and starts a document run;
    // thumbnail runs leave that global state alone.
    if (!m_bThumbnail)
        beginRun();
    // The dock's film settings are copied into the chain before any operator runs.
    if (host.hasDock()) {
        m_chain.filmTypeId = host.currentFilmType();
        m_chain.filmIntensity = host.filmIntensity();
        m_chain.filmGraining = host.filmGraining();
    }
    // Panorama mode is switched off for a buffer under 250 pixels on either side and restored from
    // the saved value at the end, e.g. a 200 x 400 thumbnail runs with mode 0.
    const int32_t panorama = MP_GetPanoramaMode();
    if (m_iWidth < 250 || m_iHeight < 250)
        MP_SetPanoramaMode(0);
    const double start = MP_GetPerfCounter();
    // The original copy has to be taken before any operator changes the buffer; it is dropped
    // after the noise step.
    copyOriginal();
    prepareLuminanceWeights();
    const bool log = !m_bThumbnail && runLog();
    if (log && MP_GetFilmTypPrePost() == 0)
        printLine("Prcoess Filmtype (Pre) --------------------------------------------");
    if (log)
        printLine("Post-Processing ---------------------------------------------------");
    // At least 1, so the progress divisions never divide by zero, e.g. 3 active operators out of 5
    // give progress steps of 1/3.
    m_iActive = std::max<int>(1, int(std::count_if(m_chain.operators.cbegin(),
                                                   m_chain.operators.cend(),
                                                   [](const auto& op) { return op.bActive; })));
    m_iIndex = 0;
    // While the denoise display is on, no operator runs, but the stencils, the noise and the
    // channel view still do.
    if (MP_GetDeNoiseShow() == 0 && m_pBuffer)
        runOperators();
    // Each later step runs only while m_iResult is still MP_SUCCESS, so after a failed kernel the
    // buffer stays as that kernel left it.
    if (!m_bThumbnail && m_iResult == MP_SUCCESS)
        runStencils();
    if (!m_bThumbnail && m_iResult == MP_SUCCESS)
        progressFraction(5, 1.0f);
    if (log && MP_GetFilmTypPrePost() != 0)
        printLine("Prcoess Filmtype (Post) -------------------------------------------");
    if (!m_bThumbnail && m_iResult == MP_SUCCESS && m_pBuffer)
        showNoise();
    m_pOriginal.reset();
    if (!m_bThumbnail) {
        if (m_iResult == MP_SUCCESS && m_pBuffer)
            applyChannelView();
        // changed is cleared for every main run, even one that failed.
        m_chain.changed = false;
    }
    MP_SetPanoramaMode(panorama);
    endRun(start);
    return m_iResult;
}

void CChainRun::beginRun()
{
    if (runLog())
        printLine("BEGIN");
    // Scratch memory is freed before a main run; endRun clears busy and cancel again.
    MP_FreeScratchBuffer();
    MP_SetBusy(1);
    MP_SetCancel(0);
    m_host.beginDocumentRun();
}

void CChainRun::copyOriginal()
{
    const bool needed = std::any_of(m_chain.operators.cbegin(), m_chain.operators.cend(),
                                    [](const SPostProcessingOperator& op) {
                                        return op.bActive && MP_KernelNeedsOriginal(
                                                                 op.kernel.toLatin1().constData());
                                    });
    // Copies the buffer only when some active operator's kernel needs the original; if the copy
    // cannot be allocated, m_pOriginal stays null.
    if (!needed || !m_pBuffer)
        return;
    const size_t values = size_t(m_iWidth) * size_t(m_iHeight) * 3u;
    m_pOriginal.reset(new (std::nothrow) uint16_t[values]);
    if (m_pOriginal)
        std::memcpy(m_pOriginal.get(), m_pBuffer, values * sizeof(uint16_t));
}

void CChainRun::prepareLuminanceWeights()
{
    IPostProcessingHost& host = m_host;
    host.applyLuminanceWeights();
    // The host's weights are applied first; in automatic mode, MP_CalcLuminanceWeights then runs
    // over the buffer itself.
    if (host.isAutoLuminanceWeights() && m_pBuffer)
        MP_CalcLuminanceWeights(m_pBuffer, m_iWidth, m_iHeight, 1);
}

void CChainRun::runOperators()
{
    for (int j = 0; j < m_chain.operators.size() && m_iResult == MP_SUCCESS; ++j) {
        // The stop flag is checked before each operator, so a stop ends the run between operators
        // with m_iResult still at success.
        if (m_pStop && m_pStop->load())
            return;
        if (!m_chain.operators[j].bActive)
            continue;
        runOperator(j);
        // m_iIndex counts only active operators, e.g. the second of four active ones reports 2/4 =
        // 0.5.
        if (!m_bThumbnail && m_iResult == MP_SUCCESS)
            progressFraction(5, float(m_iIndex + 1) / float(m_iActive));
        ++m_iIndex;
    }
}

// Clears the block and fills the fields every operator's kernel reads.
void CChainRun::fillBlock(const SPostProcessingOperator& op)
{
    MP_Params& p = *m_pParams;
    std::memset(&p, 0, sizeof(MP_Params));
    // Every operator starts from a zeroed block, so any field not set here is 0.
    p.previewscalingfactor = MP_GetFitRatio(m_iFullWidth, m_iFullHeight, m_iWidth, m_iHeight);
    MP_GetLumWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_GetKernelExponent();
    p.loopstep = MP_GetLoopstep();
    // The luminance range is measured on the buffer as the previous operator left it.
    if (op.bReadBWPoint)
        MP_GetLuminanceRange(float(m_iWidth), float(m_iHeight), m_pBuffer, &p.lummin, &p.lummax);
}

void CChainRun::runOperator(int index)
{
    const SPostProcessingOperator& op = m_chain.operators[index];
    const QByteArray kernelName = op.kernel.toLatin1();
    const char* kernel = kernelName.constData();
    const int geometryRow = MP_GetKernelGeometryRow(kernel);
    // Rows beyond the operator's parameters stay zero, and at most MP_MAX_PARAMETER rows are
    // copied.
    std::memset(m_afRows, 0, sizeof(m_afRows));
    const int rows = std::min<int>(int(op.parameters.size()), MP_MAX_PARAMETER);
    for (int k = 0; k < rows; ++k)
        std::memcpy(m_afRows[k], op.parameters[k].pfValues, sizeof(m_afRows[k]));
    fillBlock(op);
    // f is the share of this operator's progress slot that the pre-pass takes: 0.5 with a
    // pre-pass, else 0.
    const float f = op.iprecalcSmooth > 0 ? runPrePass(index, geometryRow) : 0.0f;
    if (m_iResult != MP_SUCCESS)
        return;
    // The rows go into the block only after the pre-pass, which filled p with its own values.
    std::memcpy(m_pParams->p, m_afRows, sizeof(m_afRows));
    const float n = float(m_iActive);
    if (!m_bThumbnail)
        progressMessage(5, op.name, 0, (float(m_iIndex) + f) / n);
    // upload looks at the kernel that ran just before (the local-contrast pre-pass when there is
    // one), and readBack looks at the kernel that runs next (the BW-point kernel when bCalcBW is
    // set).
    const bool upload = op.iprecalcSmooth > 0 ? kernelOnCPU(kLocalContrastKernel)
                                              : m_chain.previousKernelOnCPU(index);
    const bool readBack = op.bCalcBW ? kernelOnCPU(kBwPointKernel) : m_chain.nextKernelOnCPU(index);
    // A depth map of 1 x 1 is used when there is no exposure series or the host cannot give its
    // size.
    int depthWidth = 1, depthHeight = 1;
    if (m_chain.exposureSeries &&
        !m_host.depthMapSize(m_chain.exposureSeries, &depthWidth, &depthHeight))
        depthWidth = depthHeight = 1;
    m_pParams->depthmapwidth = depthWidth;
    m_pParams->depthmapheight = depthHeight;
    // e.g. the second of four active operators with a pre-pass gets offset (1 + 0.5) / 4 = 0.375
    // and span 0.5 / 4 = 0.125.
    runKernel(index, kernel, upload, readBack, (float(m_iIndex) + f) / n, (1.0f - f) / n);
    if (op.bCalcBW && m_iResult == MP_SUCCESS)
        runBwPoint(index, op.iprecalcSmooth > 0);
}

float CChainRun::runPrePass(int index, int geometryRow)
{
    const SPostProcessingOperator& op = m_chain.operators[index];
    const bool upload = m_chain.previousKernelOnCPU(index);
    // When the operator has an effect, its own kernel follows the pre-pass; otherwise the BW-point
    // kernel or the next operator does.
    const bool readBack = CPostProcessing::operatorHasEffect(op)
                              ? kernelOnCPU(op.kernel.toLatin1().constData())
                              : (op.bCalcBW ? kernelOnCPU(kBwPointKernel) : m_chain.nextKernelOnCPU(index));
    MP_Params& p = *m_pParams;
    std::memset(p.p, 0, sizeof(p.p));
    // Row 0 gets 0.05, row 2 the fixed curve, row 3 a value from the operator's rows and row 4 the
    // operator's geometry row.
    p.p[0][0] = 0.05f;
    std::memcpy(p.p[2], kPrePassCurve, sizeof(kPrePassCurve));
    // The second value of the row before the geometry row, or 100 when the geometry row is 0 or
    // missing (-1).
    p.p[3][1] = geometryRow >= 1 ? m_afRows[geometryRow - 1][1] : 100.0f;
    // A geometry row outside 0..MP_MAX_PARAMETER-1 leaves row 4 at zero.
    if (geometryRow >= 0 && geometryRow < MP_MAX_PARAMETER)
        std::memcpy(p.p[4], m_afRows[geometryRow], sizeof(p.p[4]));
    const float n = float(m_iActive);
    // The pre-pass fills the first half of this operator's progress slot, e.g. 0 to 0.125 for the
    // first of four operators.
    pass({kLocalContrastKernel, m_pBuffer, upload, readBack, float(m_iIndex) / n, 0.5f / n});
    return 0.5f;
}

// Picks the pass form in this order: tonemapping, then kernels that read the original copy, then
// the three denoise forms on main runs only. Thumbnail runs give those three forms one plain pass.
void CChainRun::runKernel(int index, const char* kernel, bool upload, bool readBack, float u,
                          float v)
{
    if (MP_KernelIsTonemapping(kernel))
        return runTonemapping(kernel, upload, readBack, u, v);
    if (MP_KernelNeedsOriginal(kernel)) {
        // The original copy is the source and the working buffer the destination.
        pass({kernel, m_pOriginal.get(), upload, readBack, u, v});
        return;
    }
    if (!m_bThumbnail && std::strcmp(kernel, kLumHD) == 0)
        return runLumHD(kernel, upload, readBack, u, v);
    if (!m_bThumbnail && std::strcmp(kernel, kLumUHD) == 0)
        return runLumUHD(kernel, upload, readBack, u, v);
    if (!m_bThumbnail && std::strcmp(kernel, kLumIterHD) == 0)
        return runLumIterHD(kernel, upload, readBack, u, v);
    pass({kernel, m_pBuffer, upload, readBack, u, v});
}

void CChainRun::runTonemapping(const char* kernel, bool upload, bool readBack, float u, float v)
{
    MP_Params& p = *m_pParams;
    const int tm3d = MP_GetTM3d();
    // The slot v is cut into 21 + 2 x tm3d units. The tonemapping pass takes 20, each round takes
    // two and the final sharpen takes one, e.g. tm3d 2 gives 25 units of v/25, with the final
    // sharpen at 24 to 25.
    const float l = v / float(21 + 2 * tm3d);
    // Taken once before the rounds, which overwrite p[0][0].
    const float g = MP_FMax(p.p[3][0], p.p[4][0]);
    // Without 3D rounds, this pass does the read-back itself; otherwise the read-back waits for
    // the final sharpen.
    if (!pass({kernel, m_pBuffer, upload, tm3d <= 0 ? readBack : false, u, 20.0f * l}))
        return;
    if (tm3d <= 0)
        return;
    // Round s uses s/j, e.g. tm3d 2 gives j = 1.7 x 2 = 3.4, so the rounds use about 0.294 and
    // 0.588.
    const float j = (1.7f - float(tm3d - 2) / 18.0f) * float(tm3d);
    // Each sub-pass gets row 2 reloaded from operator row 7 and runs without upload or read-back.
    for (int s = 1; s <= tm3d; ++s) {
        p.p[0][0] = g;
        p.p[1][0] = float(s) / j;
        std::memcpy(p.p[2], m_afRows[7], sizeof(p.p[2]));
        if (!pass({"MP_calcPixelSubSharpen", m_pBuffer, false, false,
                   u + float(18 + 2 * s) * l, l}))
            return;
        std::memcpy(p.p[2], m_afRows[7], sizeof(p.p[2]));
        if (!pass({"MP_calcPixelSubDeNoiseAverage", m_pBuffer, false, false,
                   u + float(19 + 2 * s) * l, l}))
            return;
    }
    std::memcpy(p.p[2], m_afRows[7], sizeof(p.p[2]));
    pass({"MP_calcPixelSubSharpen", m_pBuffer, false, readBack,
          u + float(21 + 2 * tm3d - 1) * l, l});
}

// Writes 0 and 100 into the row's first two values; the denoise forms use it on row 3 or 4 for
// every pass but their last.
void CChainRun::setLayerRowNormal(int row)
{
    m_pParams->p[row][0] = 0.0f;
    m_pParams->p[row][1] = 100.0f;
}

// Runs the same kernel twice. The first pass, with row 3 reset, takes 75% of the slot. The second
// pass, from the saved block with p[0][0] x 0.33333 and p[1][0] x 0.5, takes the rest and reads
// back, e.g. 0.9 becomes about 0.3.
void CChainRun::runLumHD(const char* kernel, bool upload, bool readBack, float u, float v)
{
    *m_pSavedBlock = *m_pParams;
    setLayerRowNormal(3);
    if (!pass({kernel, m_pBuffer, upload, false, u, 0.75f * v}))
        return;
    *m_pParams = *m_pSavedBlock;
    m_pParams->p[0][0] *= 0.33333f;
    m_pParams->p[1][0] *= 0.5f;
    pass({kernel, m_pBuffer, false, readBack, u + 0.75f * v, 0.25f * v});
}

// Runs the UHD kernel and then the HD kernel on its result. differ is true when only one of them
// runs on the CPU; only then does the first pass read back and the second upload.
void CChainRun::runLumUHD(const char* kernel, bool upload, bool readBack, float u, float v)
{
    const bool differ = kernelOnCPU(kLumUHD) != kernelOnCPU(kLumHD);
    *m_pSavedBlock = *m_pParams;
    setLayerRowNormal(3);
    if (!pass({kernel, m_pBuffer, upload, differ, u, 0.75f * v}))
        return;
    *m_pParams = *m_pSavedBlock;
    m_pParams->p[0][0] *= 0.33333f;
    // Moves the value toward 1, e.g. 0.2 becomes 0.2 x 0.75 + 0.25 = 0.4.
    m_pParams->p[1][0] = m_pParams->p[1][0] * 0.75f + 0.25f;
    pass({kLumHD, m_pBuffer, differ, readBack, u + 0.75f * v, 0.25f * v});
}

// The pass count of the iterative denoise: the largest k in 1..N with
// s0 x 0.9659^(k-1) > 0.001, or 1.
static int iterativePassCount(float strength, float iterations)
{
    // An iterations value in 0..1 maps to 1..200 passes, e.g. 0.5 gives int(100.5) = 100.
    const int n = std::clamp(int(iterations * 199.0f + 1.0f), 1, 200);
    int count = 1;
    // Every k is checked, and count ends at the last one that passes. With strength 0.01, k passes
    // while 0.9659^(k-1) > 0.1, which is up to k = 67. With a strength of 0 or less, count stays
    // 1.
    for (int k = 1; k <= n; ++k)
        if (double(strength) * std::pow(0.9659, double(k - 1)) > 0.001)
            count = k;
    return count;
}

// Runs c passes, each from the saved block, with p[0][0] scaled by 0.9659^(k-1) and p[1][0] halved
// per pass. Only the first pass uploads, only the last reads back, and only the last keeps the
// operator's row 4.
void CChainRun::runLumIterHD(const char* kernel, bool upload, bool readBack, float u, float v)
{
    *m_pSavedBlock = *m_pParams;
    const float s0 = m_pSavedBlock->p[0][0];
    const float q0 = m_pSavedBlock->p[1][0];
    const int c = iterativePassCount(s0, m_pSavedBlock->p[2][0]);
    // The slot is cut into c + 1 steps and pass k starts at u + k x step, so the first step stays
    // unused, e.g. c = 3 and v = 0.2 give offsets u + 0.05, u + 0.1 and u + 0.15.
    const float step = v / float(c + 1);
    for (int k = 1; k <= c; ++k) {
        *m_pParams = *m_pSavedBlock;
        m_pParams->p[0][0] = float(double(s0) * std::pow(0.9659, double(k - 1)));
        m_pParams->p[1][0] = float(double(q0) * std::pow(0.5, double(k - 1)));
        if (k < c)
            setLayerRowNormal(4);
        const float offset = u + float(k) * step;
        if (!pass({kernel, m_pBuffer, k == 1 ? upload : false, k == c ? readBack : false,
                   offset, step}))
            return;
        // Progress is also set to the pass's start offset after it.
        if (!m_bThumbnail)
            progressFraction(5, offset);
    }
}

// Runs the BW-point kernel quietly, with zeroed rows and a luminance range measured again after
// the operator's kernel. upload follows whichever kernel ran last: the operator's own, the
// pre-pass, or the previous operator's.
void CChainRun::runBwPoint(int index, bool prePassRan)
{
    const SPostProcessingOperator& op = m_chain.operators[index];
    const bool upload = CPostProcessing::operatorHasEffect(op)
                            ? kernelOnCPU(op.kernel.toLatin1().constData())
                            : (prePassRan ? kernelOnCPU(kLocalContrastKernel)
                                          : m_chain.previousKernelOnCPU(index));
    const bool readBack = m_chain.nextKernelOnCPU(index);
    MP_Params& p = *m_pParams;
    std::memset(p.p, 0, sizeof(p.p));
    MP_GetLuminanceRange(float(m_iWidth), float(m_iHeight), m_pBuffer, &p.lummin, &p.lummax);
    pass({kBwPointKernel, m_pBuffer, upload, readBack, 0.0f, 0.0f, true});
}

// Runs one pass on the buffer; false (after reporting it once) when the
// kernel failed. A cancelled run is not a failure: its passes return at once.
bool CChainRun::pass(const SPass& step)
{
    // A silent pass gives the executor -1 and zero offsets in place of progress slot 5 and its
    // range.
    const bool silent = m_bThumbnail || step.quiet;
    const int32_t result = kernelExecutor().executeKernel(
        step.kernel, m_iWidth, m_iHeight, step.source, m_pBuffer, 6, 6, m_pParams.get(),
        silent ? -1 : 5, silent ? 0.0f : step.offset, silent ? 0.0f : step.span, step.upload,
        step.readBack);
    if (result == MP_SUCCESS || MP_GetCancel() == 1)
        return true;
    fail(step.kernel, result);
    return false;
}

// The run ends with the step's result; a reporting run says why.
void CChainRun::fail(const char* step, int32_t result)
{
    // A thumbnail run keeps only the code. A main run shows either the out-of-memory text or the
    // step name with the code on progress slot 5.
    m_iResult = result;
    if (m_bThumbnail)
        return;
    const QString text =
        result == MP_OUTOFMEMORY
            ? QCoreApplication::translate("IExposure",
                                          "Es steht nicht genug Arbeitsspeicher zur Verfügung.")
            : QStringLiteral("%1: Fehler %2").arg(QLatin1String(step)).arg(result);
    progressMessage(5, text, 2, -1.0f);
}

// The stencil corrections; without memory for them the result stays as the
// operators left it and the run fails as a kernel without memory does.
void CChainRun::runStencils()
{
    const int32_t result =
        runStencilStep(m_host, m_chain.exposureSeries, m_pBuffer, m_iWidth, m_iHeight);
    if (result != MP_SUCCESS)
        fail("MP_DrawStencilMarks", result);
}

// The level is measured even without a dock; in preview mode "---" is shown in place of it.
void CChainRun::showNoise()
{
    IPostProcessingHost& host = m_host;
    const float r = residualNoiseLevel(m_pBuffer, m_iWidth, m_iHeight, host.sourceNoiseLevel());
    if (!host.hasDock())
        return;
    if (CSessionState::instance()->m_bPreviewMode) {
        host.showResultNoise(QStringLiteral("---"), -1.0f);
        return;
    }
    host.showResultNoise(resultNoiseText(r), r);
}

// Capped at the source's level, so a result is never shown as noisier than its source.
float residualNoiseLevel(const uint16_t* buffer, int width, int height, float sourceLevel)
{
    return std::min(MP_EstimateNoiseAll(width, height, buffer, 1), sourceLevel);
}

QString resultNoiseText(float level)
{
    // Scaled by 66.6 and held in 0..99.9, e.g. 0.3 gives 19.98, shown as "20.0%".
    const float shown = std::clamp(level * 100.0f * 0.666f, 0.0f, 99.9f);
    return QString::asprintf("%4.1f%%", double(shown));
}

void CChainRun::applyChannelView()
{
    const double start = MP_GetPerfCounter();
    IPostProcessingHost& host = m_host;
    // With the denoise display on, its rectangles are drawn first.
    if (MP_GetDeNoiseShow() != 0)
        MP_UI_ShowDeNoiseRectangles(m_iWidth, m_iHeight, m_pBuffer);
    // View modes 1 to 6 replace the picture with one channel view or the difference; 0, any other
    // value, or no dock leaves it as it is.
    switch (host.hasDock() ? host.denoiseViewMode() : 0) {
    case 1: MP_UI_ShowLuminance(m_pBuffer, m_iWidth, m_iHeight); break;
    case 2: MP_UI_ShowChromaticity(m_pBuffer, m_iWidth, m_iHeight); break;
    case 3: MP_UI_ShowRedChannel(m_pBuffer, m_iWidth, m_iHeight); break;
    case 4: MP_UI_ShowGreenChannel(m_pBuffer, m_iWidth, m_iHeight); break;
    case 5: MP_UI_ShowBlueChannel(m_pBuffer, m_iWidth, m_iHeight); break;
    case 6: showDifference(); break;
    default: break;
    }
    if (MP_GetTimingLog() == 1)
        std::printf("%11.4f ms Channels anzeigen\n", MP_GetElapsedMs(start));
}

// Resamples the master exposure image to the buffer's size and draws the difference into the
// buffer; a missing master or a failed allocation skips the view without a message.
void CChainRun::showDifference()
{
    int width = 0, height = 0;
    const uint16_t* master = m_host.masterExposureImage(&width, &height);
    const size_t values = size_t(m_iWidth) * size_t(m_iHeight) * 3u;
    std::unique_ptr<uint16_t[]> resampled(new (std::nothrow) uint16_t[values]);
    if (!master || width <= 0 || height <= 0 || !resampled)
        return;
    MP_UI_zoomPreviewPictureMT(float(m_iWidth), float(m_iHeight), float(m_iWidth), float(width),
                               float(height), 0.0f, 0.0f, float(width), float(height), master,
                               resampled.get());
    MP_UI_ShowDifference(m_pBuffer, resampled.get(), m_iWidth, m_iHeight,
                         m_host.differenceAmount());
}

void CChainRun::endRun(double start)
{
    if (!m_bThumbnail && runLog())
        printLine("END");
    const double elapsed = MP_GetElapsedMs(start);
    if (MP_GetTimingLog() == 1) {
        std::printf("%11.4f ms Process()\n", elapsed);
        std::fflush(stdout);
    }
    IPostProcessingHost& host = m_host;
    // Every run adds its time here. Only a main run clears busy, and a cancelled main run frees
    // scratch memory and has the host refresh before cancel is reset.
    host.addHighestRunTime(int(elapsed));
    if (m_bThumbnail)
        return;
    MP_SetBusy(0);
    if (MP_GetCancel() == 1) {
        MP_FreeScratchBuffer();
        host.refreshAfterCancel();
    }
    MP_SetCancel(0);
}
