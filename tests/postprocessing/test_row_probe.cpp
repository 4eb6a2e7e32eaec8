// Every offered operator, run through a chain from a state where it has an
// effect, changes its result when any one of its rows changes: the rows the
// catalogue fills are the rows the kernel (and the runner) read.
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"

#include "ChainTestImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Large enough for the grain smoothing to reach a blur radius of 2.
constexpr int kSize = 128;

// Rows of hidden controls that their kernel does not read.
bool unreadHiddenRow(const QString& kernel, int row)
{
    // "Qualität" of the gradient soften: the kernel has no quality control.
    return kernel == QLatin1String("MP_calcPixelGradientSoften") && row == 3;
}

class RowProbe : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loadShippedCatalogue(s_catalogue);
    }
    // The chain of one operator over the ramp.
    std::vector<uint16_t> run(const SPostProcessingOperator& op)
    {
        CPostProcessing chain;
        chain.operators.append(op);
        EXPECT_TRUE(CPostProcessing::InitBuffer(m_input.data(), QSize(kSize, kSize),
                                                QSize(kSize, kSize), false));
        EXPECT_EQ(chain.Process(kSize, kSize, false), MP_SUCCESS) << qPrintable(op.kernel);
        const uint16_t* b = CPostProcessing::buffer();
        return std::vector<uint16_t>(b, b + m_input.size());
    }
    // Moves sliders, curves and colours until the operator changes the
    // picture; false if none does.
    bool giveEffect(SPostProcessingOperator& op)
    {
        if (run(op) != m_input)
            return true;
        for (auto& row : op.parameters) {
            const SPostProcessingParameter saved = row;
            if (row.eType == eSLIDER) {
                for (float v : {0.9f, 0.1f}) {
                    row.pfValues[0] = v;
                    if (run(op) != m_input)
                        return true;
                }
            } else if (row.eType == eSPLINE || row.eType == eCOLOR) {
                change(row, 0);  // a curve bent off the identity, a colour off grey
                if (run(op) != m_input)
                    return true;
            }
            row = saved;
        }
        return false;
    }
    // Changes a row; a slider takes the attempt-th of a few other positions.
    static void change(SPostProcessingParameter& row, int attempt)
    {
        float* v = row.pfValues;
        const float sliderMoves[3] = {v[0] < 0.5f ? v[0] + 0.35f : v[0] - 0.35f,
                                      v[0] < 0.5f ? 1.0f : 0.0f, v[0] < 0.5f ? 0.0f : 1.0f};
        switch (row.eType) {
        case eSLIDER: v[0] = sliderMoves[attempt]; break;
        case eSPLINE:
            for (int i = 0; i < 6; ++i)
                v[2 * i + 1] = v[2 * i + 1] > 0.5f ? 0.2f : 0.8f;
            break;
        case eCOLOR: {
            // Another colour than the one giveEffect may have set.
            const bool orange = v[2] == 0.9f && v[3] == 0.4f && v[4] == 0.1f;
            v[2] = orange ? 0.2f : 0.9f;
            v[3] = orange ? 0.5f : 0.4f;
            v[4] = orange ? 0.9f : 0.1f;
            break;
        }
        case eCOMBO: v[1] = 0.0f; break;
        case eGEO: {
            const float set[8] = {1.0f, 0.2f, 0.2f, 0.1f, 0.0f, 1.0f, 0.3f, 0.3f};
            std::memcpy(v, set, sizeof(set));
            break;
        }
        default: break;
        }
    }

    static COperatorCatalogue s_catalogue;
    EngineScope m_engine{2};
    const std::vector<uint16_t> m_input = noisyRamp(kSize, kSize, 7);
};

COperatorCatalogue RowProbe::s_catalogue;

TEST_F(RowProbe, EveryFilledRowChangesTheResult)
{
    ASSERT_FALSE(s_catalogue.operators().isEmpty());
    for (const SCatalogueOperator& entry : s_catalogue.operators()) {
        SCOPED_TRACE(entry.templ.kernel.toStdString());
        SPostProcessingOperator op = makeChainOperator(entry, builtInSplinePreset);
        if (!giveEffect(op)) {
            ADD_FAILURE() << "no state with an effect";
            continue;
        }
        // The tone-mapping rows 3 and 4 steer the runner's sharpening passes.
        MP_SetTM3d(entry.templ.eType == eCategoryTonemapping ? 2 : 0);
        const std::vector<uint16_t> base = run(op);
        for (int k = 0; k < op.parameters.size(); ++k) {
            if (unreadHiddenRow(op.kernel, k)) {
                EXPECT_TRUE(entry.controls[k].hidden);
                continue;
            }
            const int attempts = op.parameters[k].eType == eSLIDER ? 3 : 1;
            bool changes = false;
            for (int a = 0; a < attempts && !changes; ++a) {
                SPostProcessingOperator changed = op;
                change(changed.parameters[k], a);
                changes = run(changed) != base;
            }
            EXPECT_TRUE(changes) << qPrintable(op.kernel) << " row " << k << " kind "
                                 << op.parameters[k].eType;
        }
    }
    MP_SetTM3d(0);
}

}  // namespace
