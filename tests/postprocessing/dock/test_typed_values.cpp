// Values typed into an operator's controls through save, open, save and
// open of the chain's preset file: every kind of control shows the typed
// value again, and the second save writes the bytes of the first.
#include "DockTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

enum class EControl { Slider, Opacity, LayerMode, SplinePoint };

struct STypedCase {
    const char* what;
    const char* kernel;
    EControl control;
    int index;  // the control's number among its kind on the page
    int typed;  // slider and spin values; layer mode id; spline y in thousandths
    int shown;  // what the control shows after opening
};

void PrintTo(const STypedCase& c, std::ostream* out) { *out << c.what; }

// Each slider range of the catalogue that divides into whole thousandths
// or does not; the last two are ranges finer than the file's thousandths.
const STypedCase kCases[] = {
    {"permille 0..1000", "MP_calcPixelHDLumSharpen", EControl::Slider, 0, 650, 650},
    {"percent 0..100", "MP_calcPixelTMfattal", EControl::Slider, 1, 7, 7},
    {"plain 1..10", "MP_calcPixelHDLumSharpen", EControl::Slider, 1, 9, 9},
    {"permille -1000..1000", "MP_calcPixelBasicTools", EControl::Slider, 0, 300, 300},
    {"permille -1000..1000 negative", "MP_calcPixelBasicTools", EControl::Slider, 1, -998, -998},
    {"plain 50..100", "MP_calcPixelLightShadow", EControl::Slider, 0, 73, 73},
    {"pixels 1..500", "MP_calcPixelTMfattal", EControl::Slider, 0, 499, 499},
    {"percent -100..300", "MP_calcPixelLocalContrast", EControl::Slider, 1, 277, 277},
    {"degrees -180..180", "MP_calcPixelHSL", EControl::Slider, 0, -17, -17},
    {"permille 50..1000", "MP_calcPixelmanualbwpoint", EControl::Slider, 1, 999, 999},
    {"opacity spin", "MP_calcPixelBasicTools", EControl::Opacity, 0, 37, 37},
    {"layer mode", "MP_calcPixelBasicTools", EControl::LayerMode, 0, 21, 21},
    {"mask curve point", "MP_calcPixelBasicTools", EControl::SplinePoint, 0, 731, 731},
    // Steps finer than the file's thousandths of the range: half a permille
    // of a -1000..1000 slider (an odd value comes back at an even
    // neighbour), 13.5 K of the colour temperature.
    {"permille -1000..1000 odd", "MP_calcPixelBasicTools", EControl::Slider, 2, 301, 300},
    {"kelvin 1000..14500", "MP_calcPixelColorTemperature", EControl::Slider, 0, 6500, 6495},
};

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
    for (const STypedCase& c : kCases)
        type(c);
    for (const STypedCase& c : kCases)
        ASSERT_EQ(shown(c), c.typed) << c.what << ": typed";
    const std::vector<SPostProcessingOperator> typed(m_chain.operators.cbegin(),
                                                     m_chain.operators.cend());

    CPostProcessing first, second;
    const QString a = m_dir.filePath("a.ini"), b = m_dir.filePath("b.ini");
    saveAndOpen(m_chain, a, first);
    for (const STypedCase& c : kCases)
        EXPECT_EQ(shown(c), c.shown) << c.what << ": after the first opening";
    // A value the file holds comes back as the very float the control gave.
    const int sharpen = rowOf("MP_calcPixelHDLumSharpen");
    EXPECT_EQ(first.operators[sharpen].parameters[0].pfValues[0],
              typed[size_t(sharpen)].parameters[0].pfValues[0]);
    const int basic = rowOf("MP_calcPixelBasicTools");
    EXPECT_EQ(first.operators[basic].parameters[0].pfValues[0],
              typed[size_t(basic)].parameters[0].pfValues[0]);

    saveAndOpen(first, b, second);
    for (const STypedCase& c : kCases)
        EXPECT_EQ(shown(c), c.shown) << c.what << ": after the second opening";
    EXPECT_EQ(bytes(b), bytes(a));
    EXPECT_FALSE(bytes(a).isEmpty());
    m_pDock->setPostProcessing(&m_chain);
}

}  // namespace
