// One run of a chain over a working buffer: the steps around the operators
// and each operator's passes. Lives for one CPostProcessing::Process.
#pragma once

#include "CPostProcessing.h"
#include "PostProcessingHost.h"

#include "MP_Core.h"

#include <atomic>
#include <memory>

// Kernels the runner adds around an operator's own kernel.
inline constexpr const char* kLocalContrastKernel = "MP_calcPixelLocalContrast";
inline constexpr const char* kBwPointKernel = "MP_calcPixelbwpoint";
// The scheduler keeps the kernel on the CPU.
bool kernelOnCPU(const char* kernel);

// The result noise label: level x 100 x 0.666 within 0..99.9, "%4.1f%".
QString resultNoiseText(float level);
// The residual noise of a buffer after a run: its noise in the engine's
// noise grid, at most the source's.
float residualNoiseLevel(const uint16_t* buffer, int width, int height, float sourceLevel);

class CChainRun {
public:
    CChainRun(CPostProcessing& chain, int fullWidth, int fullHeight, bool thumbnail);
    // A thumbnail run over a buffer of the caller's; a set stop flag ends it
    // between two operators. host: what the run asks instead of the
    // installed host (a run off the GUI thread), or null.
    CChainRun(CPostProcessing& chain, uint16_t* buffer, int width, int height, int fullWidth,
              int fullHeight, const std::atomic<bool>* stop, IPostProcessingHost* host = nullptr);
    ~CChainRun();
    int32_t execute();

private:
    // Where a pass reports progress and which residency flags it carries.
    struct SPass {
        const char* kernel;
        uint16_t* source;
        bool upload;
        bool readBack;
        float offset;
        float span;
        bool quiet = false;  // no progress even in a reporting run
    };

    void beginRun();
    void copyOriginal();
    void prepareLuminanceWeights();
    void runOperators();
    void runOperator(int index);
    void fillBlock(const SPostProcessingOperator& op);
    float runPrePass(int index, int geometryRow);
    void runKernel(int index, const char* kernel, bool upload, bool readBack, float u, float v);
    void runTonemapping(const char* kernel, bool upload, bool readBack, float u, float v);
    void runLumHD(const char* kernel, bool upload, bool readBack, float u, float v);
    void runLumUHD(const char* kernel, bool upload, bool readBack, float u, float v);
    void runLumIterHD(const char* kernel, bool upload, bool readBack, float u, float v);
    void runBwPoint(int index, bool prePassRan);
    bool pass(const SPass& pass);
    void fail(const char* step, int32_t result);
    void runStencils();
    void setLayerRowNormal(int row);
    void showNoise();
    void applyChannelView();
    void showDifference();
    void endRun(double start);

    CPostProcessing& m_chain;
    IPostProcessingHost& m_host;
    int m_iFullWidth;
    int m_iFullHeight;
    bool m_bThumbnail;
    uint16_t* m_pBuffer;
    int m_iWidth;
    int m_iHeight;
    int m_iActive = 1;  // n
    int m_iIndex = 0;   // i
    int32_t m_iResult = MP_SUCCESS;
    const std::atomic<bool>* m_pStop = nullptr;
    std::unique_ptr<uint16_t[]> m_pOriginal;
    std::unique_ptr<MP_Params> m_pParams;
    std::unique_ptr<MP_Params> m_pSavedBlock;
    float m_afRows[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    uint16_t m_aBlackPixel[3] = {0, 0, 0};
};
