// The default chain ("Entrauschen Luminance (HD)" then "Entrauschen (Farbe)"
// at the catalogue's starting values) on the 24-megapixel ramp: a full-size
// CPostProcessing::Process against the same kernel passes and the noise
// estimate run alone through the scheduler.
#include "bench_support.h"

#include "analysis/noise/MP_NoiseEstimate.h"
#include "opencl/OpenCLManager.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"

#include <cstring>
#include <vector>

namespace
{

// Built once, on the first call, and shared by both benchmarks. Each kernel is looked up in a
// catalogue that holds the built-in operators and appended in this order. So operators[0] is the
// luminance pass and operators[1] the colour pass.
CPostProcessing& DefaultChain()
{
    static CPostProcessing chain = [] {
        COperatorCatalogue catalogue;
        catalogue.addBuiltIn();
        CPostProcessing c;
        for (const char* kernel : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseColor"})
            c.operators.append(makeChainOperator(
                catalogue.operators()[catalogue.indexOfKernel(kernel)], builtInSplinePreset));
        return c;
    }();
    return chain;
}

// Zeroes every control, then sets the engine defaults the kernels read and a 1 x 1 depth map. It
// then copies the operator's parameter rows into p.p in order; rows past the operator's count stay
// zero.
void FillRows(MP_Params& p, const SPostProcessingOperator& op)
{
    std::memset(&p, 0, sizeof(p));
    p.previewscalingfactor = 1.0f;
    MP_GetLumWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_GetKernelExponent();
    p.loopstep = MP_GetLoopstep();
    p.depthmapwidth = p.depthmapheight = 1;
    for (int k = 0; k < op.parameters.size(); ++k)
        std::memcpy(p.p[k], op.parameters[k].pfValues, sizeof(p.p[k]));
}

// InitBuffer reloads the ramp outside the timing each iteration, so every timed Process starts
// from the same input rather than from the last pass's output.
void BM_ChainProcess(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    std::vector<uint16_t>& src = mp_bench::Ramp();
    CPostProcessing& chain = DefaultChain();
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing::InitBuffer(src.data(), QSize(mp_bench::kW, mp_bench::kH),
                                    QSize(mp_bench::kW, mp_bench::kH), false);
        state.ResumeTiming();
        chain.Process(mp_bench::kW, mp_bench::kH, false);
    }
    mp_bench::PerMegapixel(state);
}

void BM_KernelPassesAlone(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    std::vector<uint16_t>& src = mp_bench::Ramp();
    std::vector<uint16_t> image(src.size());
    CPostProcessing& chain = DefaultChain();
    OpenCLManager* manager = getOpenCLManager();
    MP_Params p;
    for (auto _ : state) {
        state.PauseTiming();
        // The kernels write in place (b is both source and destination), so the ramp is copied
        // back untimed before each run.
        std::memcpy(image.data(), src.data(), src.size() * sizeof(uint16_t));
        state.ResumeTiming();
        uint16_t* b = image.data();
        FillRows(p, chain.operators[0]);
        // Row 3 is overridden for the first pass only; the saved copy lets the second pass start
        // again from the operator's own rows.
        MP_Params saved = p;
        p.p[3][0] = 0.0f;
        p.p[3][1] = 100.0f;
        manager->executeKernel("MP_calcPixelDeNoiseLumHD", mp_bench::kW, mp_bench::kH, b, b, 6, 6,
                               &p, 5, 0.0f, 0.375f, true, false);
        p = saved;
        // The second luminance pass uses row 0 scaled to about a third and row 1 halved.
        p.p[0][0] *= 0.33333f;
        p.p[1][0] *= 0.5f;
        manager->executeKernel("MP_calcPixelDeNoiseLumHD", mp_bench::kW, mp_bench::kH, b, b, 6, 6,
                               &p, 5, 0.375f, 0.125f, false, true);
        FillRows(p, chain.operators[1]);
        manager->executeKernel("MP_calcPixelDeNoiseColor", mp_bench::kW, mp_bench::kH, b, b, 6, 6,
                               &p, 5, 0.5f, 0.5f, true, true);
        benchmark::DoNotOptimize(MP_EstimateNoiseAll(mp_bench::kW, mp_bench::kH, b, 1));
    }
    mp_bench::PerMegapixel(state);
}

}  // namespace

// Real time is measured because the kernel work runs on threads other than the benchmark's.
BENCHMARK(BM_ChainProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KernelPassesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
