// Values typed into an operator's controls through save, open, save and
// open of the chain's preset file: every kind of control shows the typed
// value again, sliders of ranges finer than a thousandth included, the chain
// holds the very value the control gave, and the second save writes the
// bytes of the first.
#include "DockTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

enum class EControl { Slider, Opacity, LayerMode, SplinePoint };

struct STypedCase {
    const char* what;
    const char* kernel;
    EControl control;
    int index;  // the control's number among its kind on the page
    int typed;  // slider and spin values; layer mode id; spline y in thousandths
    int round;  // rows of one round are typed, saved and opened together
};

void PrintTo(const STypedCase& c, std::ostream* out) { *out << c.what; }

// Each slider range of the catalogue, the other kinds of control, and the
// ranges with steps finer than a thousandth of the range: odd values of
// the -1000..1000 permille sliders at both ends and in the middle, and
// colour temperatures (a step is 1/13500 of that range), the one Kelvin
// slider in three rounds.
const STypedCase kCases[] = {
    {"permille 0..1000", "MP_calcPixelHDLumSharpen", EControl::Slider, 0, 650, 0},
    {"percent 0..100", "MP_calcPixelTMfattal", EControl::Slider, 1, 7, 0},
    {"plain 1..10", "MP_calcPixelHDLumSharpen", EControl::Slider, 1, 9, 0},
    {"permille -1000..1000", "MP_calcPixelBasicTools", EControl::Slider, 0, 300, 0},
    {"permille -1000..1000 negative", "MP_calcPixelBasicTools", EControl::Slider, 1, -998, 0},
    {"plain 50..100", "MP_calcPixelLightShadow", EControl::Slider, 0, 73, 0},
    {"pixels 1..500", "MP_calcPixelTMfattal", EControl::Slider, 0, 499, 0},
    {"percent -100..300", "MP_calcPixelLocalContrast", EControl::Slider, 1, 277, 0},
    {"degrees -180..180", "MP_calcPixelHSL", EControl::Slider, 0, -17, 0},
    {"permille 50..1000", "MP_calcPixelmanualbwpoint", EControl::Slider, 1, 999, 0},
    {"opacity spin", "MP_calcPixelBasicTools", EControl::Opacity, 0, 37, 0},
    {"layer mode", "MP_calcPixelBasicTools", EControl::LayerMode, 0, 21, 0},
    {"mask curve point", "MP_calcPixelBasicTools", EControl::SplinePoint, 0, 731, 0},
    {"permille -1000..1000 odd 301", "MP_calcPixelBasicTools", EControl::Slider, 2, 301, 0},
    {"permille -1000..1000 odd -999", "MP_calcPixelLightShadow", EControl::Slider, 2, -999, 0},
    {"permille -1000..1000 odd 999", "MP_calcPixelLightShadow", EControl::Slider, 3, 999, 0},
    {"permille -1000..1000 odd -1", "MP_calcPixelAdjustLuminance", EControl::Slider, 0, -1, 0},
    {"permille -1000..1000 odd 1", "MP_calcPixelAdjustLuminance", EControl::Slider, 1, 1, 0},
    {"permille -1000..1000 odd -301", "MP_calcPixelAdjustLuminance", EControl::Slider, 2, -301, 0},
    {"permille -1000..1000 odd 501", "MP_calcPixelAdjustLuminance", EControl::Slider, 3, 501, 0},
    {"permille -1000..1000 odd -501", "MP_calcPixelColorBalance", EControl::Slider, 0, -501, 0},
    {"permille -1000..1000 odd 997", "MP_calcPixelColorBalance", EControl::Slider, 1, 997, 0},
    {"permille -1000..1000 odd -997", "MP_calcPixelColorBalance", EControl::Slider, 2, -997, 0},
    {"kelvin 6500", "MP_calcPixelColorTemperature", EControl::Slider, 0, 6500, 0},
    {"kelvin 1001", "MP_calcPixelColorTemperature", EControl::Slider, 0, 1001, 1},
    {"kelvin 14499", "MP_calcPixelColorTemperature", EControl::Slider, 0, 14499, 2},
};
const int kRounds = 3;

class TypedValues : public DockTest {
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        for (const STypedCase& c : kCases)
            if (rowOf(c.kernel) < 0)
                m_pDock->addNewOperator(templateItem(c.kernel));
    }
    int rowOf(const char* kernel) const
    {
        for (int r = 0; r < m_chain.operators.size(); ++r)
            if (m_chain.operators[r].kernel == QLatin1String(kernel))
                return r;
        return -1;
    }
    void select(const char* kernel) { chosen()->setCurrentRow(rowOf(kernel)); }

    // As the user does: the value typed into the spin box, the mode picked
    // in the combo, the curve point dragged.
    void type(const STypedCase& c)
    {
        select(c.kernel);
        const SOperatorControls& set = controls(c.kernel);
        switch (c.control) {
        case EControl::Slider: set.sliders[c.index]->spinBox()->setValue(c.typed); break;
        case EControl::Opacity: set.opacitySpinBoxes[c.index]->setValue(c.typed); break;
        case EControl::LayerMode: {
            QComboBox* combo = set.combos[c.index];
            combo->setCurrentIndex(combo->findData(c.typed));
            break;
        }
        case EControl::SplinePoint: {
            HDRPositionPicker* picker = set.splines[c.index];
            picker->setPoint(0.4f, float(c.typed) / 1000.0f, 2);
            emit picker->valueUpdated();
            break;
        }
        }
    }
    int shown(const STypedCase& c)
    {
        select(c.kernel);
        const SOperatorControls& set = controls(c.kernel);
        switch (c.control) {
        case EControl::Slider: return set.sliders[c.index]->value();
        case EControl::Opacity: return int(set.opacitySpinBoxes[c.index]->value());
        case EControl::LayerMode: return set.combos[c.index]->currentData().toInt();
        case EControl::SplinePoint: {
            float values[MP_MAX_PARAMETERSETS];
            set.splines[c.index]->copyValues(values);
            return int(std::lround(values[5] * 1000.0f));
        }
        }
        return 0;
    }
    // The value of the case's slider in the chain: its parameter is the
    // operator's index-th slider row.
    float sliderValue(const CPostProcessing& chain, const STypedCase& c) const
    {
        int sliders = 0;
        for (const SPostProcessingParameter& p : chain.operators[rowOf(c.kernel)].parameters)
            if (p.eType == eSLIDER && sliders++ == c.index)
                return p.pfValues[0];
        ADD_FAILURE() << c.what << ": no such slider row";
        return -1.0f;
    }
    // The chain shown in the dock written to the file, read into `into` and shown.
    void saveAndOpen(CPostProcessing& from, const QString& file, CPostProcessing& into)
    {
        ASSERT_TRUE(from.writePresetTo(file, false));
        into.filePath = file;
        ASSERT_TRUE(into.readPreset());
        m_pDock->setPostProcessing(&into);
    }
    static QByteArray bytes(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(TypedValues, ComeBackAfterEverySaveAndTheSecondSaveWritesTheSameBytes)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<STypedCase> cases;
        std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(cases),
                     [&](const STypedCase& c) { return c.round == round; });
        for (const STypedCase& c : cases)
            type(c);
        for (const STypedCase& c : cases)
            ASSERT_EQ(shown(c), c.typed) << c.what << ": typed";
        CPostProcessing typed;
        typed.operators = m_chain.operators;

        CPostProcessing first, second;
        const QString a = m_dir.filePath(QStringLiteral("a%1.ini").arg(round));
        const QString b = m_dir.filePath(QStringLiteral("b%1.ini").arg(round));
        saveAndOpen(m_chain, a, first);
        for (const STypedCase& c : cases) {
            EXPECT_EQ(shown(c), c.typed) << c.what << ": after the first opening";
            // What the chain runs with is the very float the control gave.
            if (c.control == EControl::Slider)
                EXPECT_EQ(sliderValue(first, c), sliderValue(typed, c)) << c.what;
        }

        saveAndOpen(first, b, second);
        for (const STypedCase& c : cases)
            EXPECT_EQ(shown(c), c.typed) << c.what << ": after the second opening";
        EXPECT_EQ(bytes(b), bytes(a));
        EXPECT_FALSE(bytes(a).isEmpty());
        m_pDock->setPostProcessing(&m_chain);
    }
}

}  // namespace
