// Preset files: writing and reading chains, the file's own rules (gaps,
// letter case, value limits) and the documented example read as written.
#include "postprocessing/CPostProcessing.h"
#include "FileContents.h"
#include "postprocessing/OperatorCatalogue.h"
#include "postprocessing/PostProcessingHost.h"

#include "ChainTestImages.h"
#include "FakePostProcessingHost.h"
#include "GUI/HDRSlider.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh temporary directory, and path() names files inside it, so no test sees
// another's files.
class PresetFile : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Raw bytes let a test hand-craft INI text. A failing ASSERT here returns only from this
    // helper, not from the test.
    void writeText(const QString& file, const QByteArray& text) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QTemporaryDir m_dir;
};

// This is the operator that DocumentedExampleReadsAsWritten reads from its hand-written file: a
// slider at 0.3, a twelve-value spline of six points all at height 1, a combo whose second value
// is 100, and an empty geometry row. A default parameter has kind 0, the example file's slider
// kind.
SPostProcessingOperator sharpenOperator()
{
    SPostProcessingOperator op;
    op.kernel = "MP_calcPixelSharpen";
    op.eType = 1;
    SPostProcessingParameter slider;
    slider.pfValues[0] = 0.3f;
    SPostProcessingParameter curve;
    curve.eType = eSPLINE;
    // These are x, y pairs. The first x is 0, and a zero is not written, so the example file's
    // spline starts at key 2.
    const float points[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    std::copy(points, points + 12, curve.pfValues);
    SPostProcessingParameter combo;
    combo.eType = eCOMBO;
    combo.pfValues[1] = 100.0f;
    SPostProcessingParameter geometry;
    geometry.eType = eGEO;
    op.parameters.append(slider);
    op.parameters.append(curve);
    op.parameters.append(combo);
    op.parameters.append(geometry);
    return op;
}

// A chain whose values are all whole thousandths, as the controls give
// them (slider steps as value / range): the documented example operator and
// an inactive one with a value of every kind, zeros between them.
CPostProcessing wholeThousandthsChain()
{
    CPostProcessing chain;
    chain.displayName = "Whole thousandths";
    chain.category = "sharpen";
    chain.searchTag = "ISO 100";
    chain.timeStamp = 1700000000;
    chain.operators.append(sharpenOperator());
    SPostProcessingOperator op;
    op.kernel = "MP_calcPixelBasicTools";
    op.eType = 2;
    op.bActive = false;
    op.iprecalcSmooth = 95;
    op.bCalcBW = true;
    // Each row gives a parameter kind and the (index, value) pairs set on it. All other values
    // stay 0 and are not written.
    const struct {
        int kind;
        std::vector<std::pair<int, float>> values;  // index, value
    } rows[] = {
        {eSLIDER, {{0, 1300.0f / 2000.0f}}},   // 300 of -1000..1000
        {eSLIDER, {{0, 2.0f / 2000.0f}}},      // -998 of -1000..1000
        {eSLIDER, {{0, 6750.0f / 13500.0f}}},  // 7750 K of 1000..14500
        {eSLIDER, {{0, 650.0f / 1000.0f}}},
        {eSLIDER, {{0, 7.0f / 100.0f}}},
        {eSLIDER, {{0, 1.0f}}},
        {eSLIDER, {}},
        {ePOS, {{0, 0.7f}, {1, 0.25f}}},
        {eLINE, {{1, 0.35f}, {3, 0.9f}}},
        {eSPLINE, {{0, 0.1f}, {1, 0.9f}, {4, 0.5f}, {9, 0.731f}}},
        {eCOLOR, {{2, 0.29f}, {4, 1.0f}}},
        {eCOMBO, {{0, 21.0f}, {1, 37.0f}}},
        {eGEO, {{0, 1.0f}, {1, 0.5f}, {255, 0.123f}}},
    };
    // The rows are appended in array order, so parameter n of the second operator is row n.
    for (const auto& row : rows) {
        SPostProcessingParameter p;
        p.eType = row.kind;
        for (const auto& [index, value] : row.values)
            p.pfValues[index] = value;
        op.parameters.append(p);
    }
    chain.operators.append(op);
    return chain;
}

// Indices 0..15 map to one hex digit after "Parameter_". Index 16 and above give an empty name, so
// a file holds at most sixteen parameter groups per operator.
TEST(PresetNames, ParameterGroupNames)
{
    EXPECT_EQ(presetParameterGroupName(0), "Parameter_0");
    EXPECT_EQ(presetParameterGroupName(9), "Parameter_9");
    EXPECT_EQ(presetParameterGroupName(10), "Parameter_a");
    EXPECT_EQ(presetParameterGroupName(15), "Parameter_f");
    EXPECT_TRUE(presetParameterGroupName(16).isEmpty());
}

TEST_F(PresetFile, RoundTripKeepsTheHeaderAndTheValues)
{
    CPostProcessing chain;
    chain.displayName = "Probe";
    chain.category = "sharpen";
    chain.timeStamp = 1234;
    SPostProcessingOperator op = sharpenOperator();
    op.bActive = false;
    op.iprecalcSmooth = 95;
    op.bCalcGradation = true;
    op.parameters[0].pfValues[0] = 0.7f;
    op.parameters[3].pfValues[255] = 0.5f;  // last geometry value: size 256
    SPostProcessingParameter colour;
    colour.eType = eCOLOR;
    chain.operators.append(op);
    chain.operators.append(sharpenOperator());
    // Writing to an explicit path leaves filePath empty: the chain does not adopt the path it
    // wrote to.
    ASSERT_TRUE(chain.writePresetTo(path("a.ini"), false));
    EXPECT_TRUE(chain.filePath.isEmpty());

    // Reading the INI directly checks the stored form. Values go under pfValues/<index+1>/uiValue
    // as thousandths.
    QSettings raw(path("a.ini"), QSettings::IniFormat);
    // 0.7f lies just below 0.7: stored as the nearest thousandth.
    EXPECT_EQ(raw.value("Operator_000000/Parameter_0/pfValues/1/uiValue").toUInt(), 700u);
    // size is the last nonzero index plus one. Setting pfValues[255] gives 256, and the all-zero
    // geometry of the second operator gives 0.
    EXPECT_EQ(raw.value("Operator_000000/Parameter_3/pfValues/size").toInt(), 256);
    EXPECT_EQ(raw.value("Operator_000001/Parameter_3/pfValues/size").toInt(), 0);
    EXPECT_EQ(raw.value("TimeStamp").toInt(), 1234);
    EXPECT_EQ(raw.value("Category").toString(), "sharpen");

    CPostProcessing back;
    back.filePath = path("a.ini");
    // readPreset reads from filePath, so filePath must be set first.
    ASSERT_TRUE(back.readPreset());
    ASSERT_EQ(back.operators.size(), 2);
    const SPostProcessingOperator& first = back.operators[0];
    EXPECT_EQ(first.kernel, "MP_calcPixelSharpen");
    // The hash is not stored; reading derives it from the kernel name.
    EXPECT_EQ(first.kernelHash, kernelNameHash("MP_calcPixelSharpen"));
    EXPECT_FALSE(first.bActive);
    EXPECT_EQ(first.iprecalcSmooth, 95);
    EXPECT_TRUE(first.bCalcGradation);
    ASSERT_EQ(first.parameters.size(), 4);
    EXPECT_EQ(first.parameters[0].pfValues[0], 0.7f);
    EXPECT_EQ(first.parameters[1].eType, eSPLINE);
    EXPECT_FLOAT_EQ(first.parameters[1].pfValues[9], 1.0f);
    EXPECT_FLOAT_EQ(first.parameters[1].pfValues[8], 0.8f);
    EXPECT_FLOAT_EQ(first.parameters[2].pfValues[1], 100.0f);
    EXPECT_FLOAT_EQ(first.parameters[3].pfValues[255], 0.5f);
    EXPECT_TRUE(back.operators[1].bActive);
    // Every value past the stored size reads back as 0.
    for (float v : back.operators[1].parameters[3].pfValues)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(back.displayName, "Probe");
    EXPECT_EQ(back.timeStamp, 1234);
}

// One value of each kind the file stores, as the controls give them, with
// the thousandths the file holds: each comes back as the very float, but
// for values the thousandths cannot hold (below 0, beyond the encoding),
// which come back as the float nearest to the stored thousandths.
TEST_F(PresetFile, EveryKindKeepsItsValuesThroughSaveOpenSaveOpen)
{
    struct Case {
        const char* what;
        int kind;
        int index;
        float value;
        uint32_t stored;
        bool kept;  // read back as the value itself, else as its thousandths
    };
    const Case cases[] = {
        {"permille slider 300 of -1000..1000", eSLIDER, 0, 1300.0f / 2000.0f, 650, true},
        {"permille slider 301 of -1000..1000", eSLIDER, 0, 1301.0f / 2000.0f, 650, true},
        {"permille slider 650 of 0..1000", eSLIDER, 0, 650.0f / 1000.0f, 650, true},
        {"pixel slider 499 of 1..500", eSLIDER, 0, 498.0f / 499.0f, 998, true},
        {"kelvin slider 6500 of 1000..14500", eSLIDER, 0, 5500.0f / 13500.0f, 407, true},
        {"position", ePOS, 1, 0.7f, 700, true},
        {"line end", eLINE, 3, 0.35f, 350, true},
        {"curve point", eSPLINE, 9, 0.8f, 800, true},
        {"colour", eCOLOR, 4, 0.29f, 290, true},
        {"layer mode", eCOMBO, 0, 21.0f, 21000, true},
        {"opacity spin", eCOMBO, 1, 37.0f, 37000, true},
        {"geometry", eGEO, 255, 0.123f, 123, true},
        {"a dragged value between thousandths", ePOS, 0, 0.1234567f, 123, true},
        {"below zero", eLINE, 0, -0.5f, 0, false},
        {"beyond the encoding", eGEO, 7, 5.0e6f, 4294967295u, false},
    };
    // Each case gets its own operator, so case k sits in Operator_k's Parameter_0 and can be
    // checked alone.
    CPostProcessing chain;
    for (const Case& c : cases) {
        SPostProcessingOperator op;
        op.kernel = "MP_calcPixelSharpen";
        SPostProcessingParameter p;
        p.eType = c.kind;
        p.pfValues[c.index] = c.value;
        op.parameters.append(p);
        if (c.kind != eGEO)  // a reader adds the missing geometry row
            op.parameters.append(SPostProcessingParameter{eGEO});
        chain.operators.append(op);
    }
    // The chain goes a.ini, read, b.ini, read. If b.ini equals a.ini byte for byte, one read and
    // write loses nothing.
    ASSERT_TRUE(chain.writePresetTo(path("a.ini"), false));
    CPostProcessing first;
    first.filePath = path("a.ini");
    ASSERT_TRUE(first.readPreset());
    ASSERT_TRUE(first.writePresetTo(path("b.ini"), false));
    CPostProcessing second;
    second.filePath = path("b.ini");
    ASSERT_TRUE(second.readPreset());
    ASSERT_EQ(second.operators.size(), int(std::size(cases)));

    QSettings raw(path("a.ini"), QSettings::IniFormat);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case& c = cases[k];
        // The key index is 1-based, so pfValues[c.index] is stored under c.index + 1.
        const QString key = QString::asprintf("Operator_%06d/Parameter_0/pfValues/%d/uiValue", k,
                                              c.index + 1);
        EXPECT_EQ(raw.value(key).toUInt(), c.stored) << c.what;
        // A value that is not kept comes back as stored/1000, computed in double and then narrowed
        // to float. For example, 5.0e6 is stored as the uint32 maximum and reads as 4294967.295.
        const float read = c.kept ? c.value : float(double(c.stored) / 1000.0);
        EXPECT_EQ(first.operators[k].parameters[0].pfValues[c.index], read) << c.what;
        EXPECT_EQ(second.operators[k].parameters[0].pfValues[c.index], read) << c.what;
    }
    QFile a(path("a.ini")), b(path("b.ini"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().toStdString(), b.readAll().toStdString());
}

TEST_F(PresetFile, FileRules)
{
    // The header is only the [General] group. op0 holds a slider at 300 thousandths and a geometry
    // row of kind 6.
    const QByteArray head = "[General]\nDisplayName=X\n";
    const QByteArray op0 = "[Operator_000000]\nKernel=MP_calcPixelSharpen\nbActive=true\n"
                           "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=300\n"
                           "Parameter_0\\pfValues\\size=1\nParameter_1\\eType=6\n"
                           "Parameter_1\\pfValues\\size=0\n";
    struct Case {
        const char* what;
        QByteArray text;
        int operators;
        int firstParameters;
    };
    // The "a group sorting first" case puts [Extra] ahead of Operator_000000 in sorted order, and
    // the test expects no operators at all.
    const Case cases[] = {
        {"a gap ends the list", head + op0 + "[Operator_000002]\nKernel=MP_calcPixelSharpen\n", 1, 2},
        {"a group sorting first hides all", head + "[Extra]\na=1\n" + op0, 0, 0},
        {"letters of any case",
         "[general]\ndisplayname=X\n[operator_000000]\nkernel=MP_calcPixelSharpen\n"
         "parameter_0\\etype=0\nparameter_0\\pfvalues\\1\\uivalue=300\n"
         "parameter_0\\pfvalues\\size=1\nparameter_1\\etype=6\n",
         1, 2},
        {"missing geometry row added",
         head + "[Operator_000000]\nKernel=MP_calcPixelSharpen\n", 1, 1},
        {"unknown kind skipped",
         head + "[Operator_000000]\nKernel=MP_calcPixelSharpen\nParameter_0\\eType=9\n"
                "Parameter_0\\pfValues\\size=3\nParameter_1\\eType=6\n",
         1, 1},
        {"missing file", QByteArray(), 0, 0},
    };
    for (const Case& c : cases) {
        const QString file = path("rules.ini");
        // The file is removed first, so a case never reads the previous case's file. The
        // missing-file case depends on this.
        QFile::remove(file);
        if (!c.text.isEmpty())
            writeText(file, c.text);
        CPostProcessing chain;
        chain.filePath = file;
        // Every case, even the missing file, reads without failure; only the operator count
        // differs.
        EXPECT_TRUE(chain.readPreset()) << c.what;
        ASSERT_EQ(chain.operators.size(), c.operators) << c.what;
        if (c.operators > 0) {
            const SPostProcessingOperator& op = chain.operators[0];
            ASSERT_EQ(op.parameters.size(), c.firstParameters) << c.what;
            // Whatever the file held, each read operator ends with a geometry row.
            EXPECT_EQ(op.parameters.last().eType, eGEO) << c.what;
        }
        if (QByteArray(c.what) == "letters of any case") {
            EXPECT_EQ(chain.displayName, "X");
            EXPECT_FLOAT_EQ(chain.operators[0].parameters[0].pfValues[0], 0.3f);
            EXPECT_FALSE(chain.operators[0].bActive);  // no "bActive": inactive
        }
    }
}

TEST_F(PresetFile, ValuesNeverPassAKindsCount)
{
    // Kind 3 keeps five values and kind 4 keeps four, whatever size says. The slider keeps one
    // value out of a size of 100000, and the geometry row has a negative size.
    writeText(path("v.ini"),
              "[Operator_000000]\nKernel=MP_calcPixelSharpen\n"
              "Parameter_0\\eType=3\nParameter_0\\pfValues\\5\\uiValue=500\n"
              "Parameter_0\\pfValues\\size=5\n"
              "Parameter_1\\eType=4\nParameter_1\\pfValues\\4\\uiValue=400\n"
              "Parameter_1\\pfValues\\5\\uiValue=900\nParameter_1\\pfValues\\size=5\n"
              "Parameter_2\\eType=0\nParameter_2\\pfValues\\size=100000\n"
              "Parameter_2\\pfValues\\1\\uiValue=250\nParameter_2\\pfValues\\2\\uiValue=250\n"
              "Parameter_3\\eType=6\nParameter_3\\pfValues\\size=-4\n");
    CPostProcessing chain;
    chain.filePath = path("v.ini");
    ASSERT_TRUE(chain.readPreset());
    const SPostProcessingOperator& op = chain.operators[0];
    ASSERT_EQ(op.parameters.size(), 4);
    EXPECT_FLOAT_EQ(op.parameters[0].pfValues[4], 0.5f);  // colour keeps five
    // Key 4 of the line lands in pfValues[3]. Its key 5 (900) is past four values and is dropped,
    // as the next check shows.
    EXPECT_FLOAT_EQ(op.parameters[1].pfValues[3], 0.4f);  // line keeps four
    EXPECT_EQ(op.parameters[1].pfValues[4], 0.0f);
    // Key 1 gives pfValues[0] = 0.25. The second 250, at key 2, is past a slider's single value
    // and stays 0.
    EXPECT_FLOAT_EQ(op.parameters[2].pfValues[0], 0.25f);
    EXPECT_EQ(op.parameters[2].pfValues[1], 0.0f);
}

TEST_F(PresetFile, UserPresetTimeStamps)
{
    CPostProcessing chain;
    chain.category = "sharpen";
    chain.timeStamp = 5;
    // The clock is read before writing, so the file's stamp must be at least this value.
    const int before = currentUtcTimeT();
    // Writing as a user preset puts "user" and a current stamp in the file only. The chain keeps
    // "sharpen" and 5.
    ASSERT_TRUE(chain.writePresetTo(path("u.ini"), true));
    QSettings first(path("u.ini"), QSettings::IniFormat);
    EXPECT_EQ(first.value("Category").toString(), "user");
    EXPECT_GE(first.value("TimeStamp").toInt(), before);
    EXPECT_EQ(chain.category, "sharpen");
    EXPECT_EQ(chain.timeStamp, 5);

    chain.category = "user";
    // A chain already in "user" keeps its own stamp, 5, in the file.
    ASSERT_TRUE(chain.writePresetTo(path("u2.ini"), true));
    EXPECT_EQ(QSettings(path("u2.ini"), QSettings::IniFormat).value("TimeStamp").toInt(), 5);
}

TEST_F(PresetFile, WriteFailureIsReported)
{
    CPostProcessing chain;
    QString why;
    // Without a path, writePreset fails and fills in the reason.
    EXPECT_FALSE(chain.writePreset(false, &why));  // no path
    EXPECT_FALSE(why.isEmpty());
    writeText(path("blocker"), "a file where a folder should be");
    // Clearing why makes sure the second reason comes from the second failure.
    why.clear();
    // The path runs through a regular file, so the folder cannot exist and the write fails.
    EXPECT_FALSE(chain.writePresetTo(path("blocker/x.ini"), false, &why));
    EXPECT_FALSE(why.isEmpty());
}

// A user preset whose name is still the program's and a preset restored
// from a project's copy keep that through their file; a file without either
// holds neither key, as before. A file handed out (asUserPreset) of a preset
// of another category has the program's name, and is no restored preset.
TEST_F(PresetFile, TheNameAndOriginOfAUserPresetComeBack)
{
    CPostProcessing chain;
    chain.displayName = "JPEG leicht";
    chain.category = "user";
    chain.timeStamp = 7;
    // A chain with neither flag set writes none of the three keys.
    ASSERT_TRUE(chain.writePresetTo(path("plain.ini"), false));
    for (const char* key : {"TranslateName", "RestoredFrom", "RestoredFromTimeStamp"})
        EXPECT_FALSE(QSettings(path("plain.ini"), QSettings::IniFormat).contains(key)) << key;

    chain.translateName = true;
    chain.restoredFrom = "mirevalpp_vu_000003.ini";
    chain.restoredFromTimeStamp = 12;
    ASSERT_TRUE(chain.writePresetTo(path("restored.ini"), false));
    CPostProcessing back;
    back.setFilePath(path("restored.ini"));
    ASSERT_TRUE(back.readPreset());
    EXPECT_TRUE(back.translateName);
    EXPECT_EQ(back.restoredFrom, "mirevalpp_vu_000003.ini");
    EXPECT_EQ(back.restoredFromTimeStamp, 12);
    // Reading plain.ini after restored.ini clears translateName and restoredFrom, so readPreset
    // does not carry values over from an earlier read.
    back.setFilePath(path("plain.ini"));
    ASSERT_TRUE(back.readPreset());
    EXPECT_FALSE(back.translateName);
    EXPECT_TRUE(back.restoredFrom.isEmpty());

    // Handing out a user preset keeps TranslateName in the file but drops RestoredFrom.
    ASSERT_TRUE(chain.writePresetTo(path("handed.ini"), true));
    const QSettings handed(path("handed.ini"), QSettings::IniFormat);
    EXPECT_TRUE(handed.value("TranslateName").toBool());
    EXPECT_FALSE(handed.contains("RestoredFrom"));

    CPostProcessing system;
    system.displayName = "JPEG leicht";
    system.category = "jpg";
    // A "jpg" preset handed out gets TranslateName=true in the file, while its chain's own flag
    // stays false.
    ASSERT_TRUE(system.writePresetTo(path("system.ini"), true));
    EXPECT_TRUE(QSettings(path("system.ini"), QSettings::IniFormat).value("TranslateName").toBool());
    EXPECT_FALSE(system.translateName) << "the chain keeps its own";
}

TEST_F(PresetFile, ReadOperatorsAppendsAndKeepsTheHeader)
{
    CPostProcessing a;
    a.displayName = "A";
    a.operators.append(sharpenOperator());
    a.writePresetTo(path("a.ini"), false);
    CPostProcessing b;
    b.displayName = "B";
    SPostProcessingOperator other = sharpenOperator();
    other.kernel = "MP_calcPixelDeNoiseColor";
    b.operators.append(other);
    b.writePresetTo(path("b.ini"), false);

    CPostProcessing chain;
    chain.filePath = path("a.ini");
    ASSERT_TRUE(chain.readPreset());
    // readOperators appends b.ini's operators after a.ini's and leaves the header and filePath of
    // a.ini as they were.
    chain.readOperators(path("b.ini"));
    ASSERT_EQ(chain.operators.size(), 2);
    EXPECT_EQ(chain.operators[1].kernel, "MP_calcPixelDeNoiseColor");
    EXPECT_EQ(chain.displayName, "A");
    EXPECT_EQ(chain.filePath, path("a.ini"));
    EXPECT_FALSE(chain.readOperatorsOnly);
}

TEST_F(PresetFile, UnknownKernelDroppedWhenTheDockExists)
{
    CPostProcessing a;
    a.operators.append(sharpenOperator());
    SPostProcessingOperator unknown = sharpenOperator();
    unknown.kernel = "MP_calcPixelNowhere";
    a.operators.append(unknown);
    a.writePresetTo(path("k.ini"), false);
    FakePostProcessingHost host;
    host.m_bDock = true;
    host.m_kernels = {"MP_calcPixelSharpen"};
    // With a dock present and only the sharpen kernel known, readPreset returns false but keeps
    // the known operator and drops the other.
    setPostProcessingHost(&host);
    CPostProcessing chain;
    chain.filePath = path("k.ini");
    EXPECT_FALSE(chain.readPreset());
    // The host is a local, so it is unset before the ASSERTs. An early return would otherwise
    // leave a pointer to a destroyed object.
    setPostProcessingHost(nullptr);
    ASSERT_EQ(chain.operators.size(), 1);
    EXPECT_EQ(chain.operators[0].kernel, "MP_calcPixelSharpen");
}

TEST_F(PresetFile, DocumentedExampleReadsAsWritten)
{
    // The file stores kinds as numbers (0 slider, 2 spline, 5 combo, 6 geometry), keys 1-based,
    // values in thousandths, and zeros left out. For example, uiValue=300 at key 1 is pfValues[0]
    // = 0.3.
    writeText(path("example.ini"),
              "[Operator_000000]\nKernel=MP_calcPixelSharpen\neType=1\nbActive=true\n"
              "iprecalcSmooth=0\nbReadBWPoint=false\nbCalcBW=false\nbCalcGradation=false\n"
              "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=300\n"
              "Parameter_0\\pfValues\\size=1\nParameter_1\\eType=2\n"
              "Parameter_1\\pfValues\\2\\uiValue=1000\nParameter_1\\pfValues\\3\\uiValue=200\n"
              "Parameter_1\\pfValues\\4\\uiValue=1000\nParameter_1\\pfValues\\5\\uiValue=400\n"
              "Parameter_1\\pfValues\\6\\uiValue=1000\nParameter_1\\pfValues\\7\\uiValue=600\n"
              "Parameter_1\\pfValues\\8\\uiValue=1000\nParameter_1\\pfValues\\9\\uiValue=800\n"
              "Parameter_1\\pfValues\\10\\uiValue=1000\nParameter_1\\pfValues\\11\\uiValue=1000\n"
              "Parameter_1\\pfValues\\12\\uiValue=1000\nParameter_1\\pfValues\\size=12\n"
              "Parameter_2\\eType=5\nParameter_2\\pfValues\\2\\uiValue=100000\n"
              "Parameter_2\\pfValues\\size=2\nParameter_3\\eType=6\nParameter_3\\pfValues\\size=0\n");
    CPostProcessing chain;
    chain.filePath = path("example.ini");
    ASSERT_TRUE(chain.readPreset());
    const SPostProcessingOperator expected = sharpenOperator();
    ASSERT_EQ(chain.operators.size(), 1);
    const SPostProcessingOperator& op = chain.operators[0];
    EXPECT_EQ(op.eType, 1);
    EXPECT_TRUE(op.bActive);
    ASSERT_EQ(op.parameters.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(op.parameters[k].eType, expected.parameters[k].eType);
        for (int i = 0; i < 256; ++i)
            EXPECT_FLOAT_EQ(op.parameters[k].pfValues[i], expected.parameters[k].pfValues[i])
                << k << "/" << i;
    }
    // And a chain of that operator writes the same keys back.
    CPostProcessing again;
    again.operators.append(expected);
    ASSERT_TRUE(again.writePresetTo(path("again.ini"), false));
    QSettings written(path("again.ini"), QSettings::IniFormat);
    QSettings example(path("example.ini"), QSettings::IniFormat);
    example.beginGroup("Operator_000000");
    written.beginGroup("Operator_000000");
    // Comparing the key sets shows the writer adds no key of its own to the example, for instance
    // no fValue for whole thousandths.
    EXPECT_EQ(written.allKeys(), example.allKeys());
    for (const QString& key : example.allKeys())
        EXPECT_EQ(written.value(key).toString(), example.value(key).toString()) << qPrintable(key);
}

// A file whose values are all whole thousandths is what this writer always
// wrote, byte for byte (the fixture was written before values finer than a
// thousandth were kept), whether the chain comes from the controls or from
// the file itself.
TEST_F(PresetFile, AFileOfWholeThousandthsKeepsItsBytes)
{
    // An empty read would mean the fixture file is missing, and comparing against it would prove
    // nothing.
    const QByteArray fixture = fileBytes(MP_TEST_DATA_DIR "/whole_thousandths.ini");
    ASSERT_FALSE(fixture.isEmpty());
    // The chain built in code and the chain read from the fixture must both write the fixture's
    // exact bytes.
    ASSERT_TRUE(wholeThousandthsChain().writePresetTo(path("typed.ini"), false));
    EXPECT_EQ(fileBytes(path("typed.ini")).toStdString(), fixture.toStdString());

    CPostProcessing read;
    read.filePath = MP_TEST_DATA_DIR "/whole_thousandths.ini";
    ASSERT_TRUE(read.readPreset());
    ASSERT_TRUE(read.writePresetTo(path("again.ini"), false));
    EXPECT_EQ(fileBytes(path("again.ini")).toStdString(), fixture.toStdString());
}

// Two chains' operators count as the same exactly when their files are the
// same: what the file does not hold (display names, hashes, parameters past
// the sixteenth) makes no difference; any stored change does.
TEST_F(PresetFile, SameStoredOperatorsWhereTheFilesAreTheSame)
{
    using FChange = std::function<void(QVector<SPostProcessingOperator>&)>;
    const struct {
        const char* name;
        FChange change;
        bool same;
    } cases[] = {
        {"nothing", [](auto&) {}, true},
        {"display name and hash",
         [](auto& ops) {
             ops[0].name = "Schärfen";
             ops[0].kernelHash = 7;
             ops[0].bPano = true;
         },
         true},
        {"a seventeenth parameter",
         [](auto& ops) {
             ops[1].parameters.append(SPostProcessingParameter());
             ops[1].parameters.last().pfValues[0] = 0.5f;
         },
         true},
        {"a value by a thousandth", [](auto& ops) { ops[0].parameters[0].pfValues[0] += 0.001f; },
         false},
        {"a value finer than a thousandth",
         [](auto& ops) { ops[0].parameters[0].pfValues[0] = 0.3002f; }, false},
        {"a parameter's kind", [](auto& ops) { ops[1].parameters[6].eType = ePOS; }, false},
        {"an operator switched off", [](auto& ops) { ops[0].bActive = false; }, false},
        {"an operator's smoothing", [](auto& ops) { ops[1].iprecalcSmooth = 0; }, false},
        {"an operator removed", [](auto& ops) { ops.removeLast(); }, false},
        {"an operator added", [](auto& ops) { ops.append(sharpenOperator()); }, false},
        {"two operators swapped", [](auto& ops) { std::swap(ops[0], ops[1]); }, false},
    };
    // The second operator with a parameter in each of the file's groups.
    CPostProcessing chain = wholeThousandthsChain();
    // Padding to sixteen parameters uses every group from Parameter_0 to Parameter_f. A
    // seventeenth has no group name and is not stored.
    while (chain.operators[1].parameters.size() < 16)
        chain.operators[1].parameters.append(SPostProcessingParameter());
    ASSERT_TRUE(chain.writePresetTo(path("before.ini"), false));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy, so every case starts from the same chain.
        CPostProcessing changed = chain;
        c.change(changed.operators);
        // The comparison is checked in both orders, so neither side's extra, unstored parameter
        // counts.
        EXPECT_EQ(sameStoredOperators(chain.operators, changed.operators), c.same);
        EXPECT_EQ(sameStoredOperators(changed.operators, chain.operators), c.same);
        ASSERT_TRUE(changed.writePresetTo(path("after.ini"), false));
        // The file comparison is the reference: sameStoredOperators must say "same" exactly when
        // the bytes match.
        EXPECT_EQ(fileBytes(path("after.ini")) == fileBytes(path("before.ini")), c.same);
    }
}

// What the file holds for values finer than a thousandth: the nearest
// thousandth in "uiValue", which every reader knows, and the value itself in
// "fValue" as the shortest decimal that reads back as that float; a value
// whose thousandths are 0 has only the second.
TEST_F(PresetFile, AValueFinerThanAThousandthIsWrittenBesideItsThousandth)
{
    struct Case {
        const char* what;
        float value;
        const char* stored;  // "uiValue", empty when not written
        const char* exact;   // "fValue", empty when not written
    };
    // For 1/13500, about 0.000074, the thousandths round to 0, so only fValue is written. For
    // 1/499, about 0.002004, it rounds to 2. A negative value and NaN write neither key.
    const Case cases[] = {
        {"permille 301 of -1000..1000", 1301.0f / 2000.0f, "650", "0.6505"},
        {"kelvin 6500 of 1000..14500", 5500.0f / 13500.0f, "407", "0.4074074"},
        {"kelvin 1001 of 1000..14500", 1.0f / 13500.0f, "", "7.407407e-05"},
        {"pixel 2 of 1..500", 1.0f / 499.0f, "2", "0.002004008"},
        {"a whole thousandth", 0.65f, "650", ""},
        {"below zero", -0.25f, "", ""},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "", ""},
    };
    CPostProcessing chain;
    for (const Case& c : cases) {
        SPostProcessingOperator op;
        op.kernel = "MP_calcPixelBasicTools";
        SPostProcessingParameter slider;
        slider.pfValues[0] = c.value;
        op.parameters.append(slider);
        op.parameters.append(SPostProcessingParameter{eGEO});
        chain.operators.append(op);
    }
    ASSERT_TRUE(chain.writePresetTo(path("fine.ini"), false));
    QSettings raw(path("fine.ini"), QSettings::IniFormat);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case& c = cases[k];
        raw.beginGroup(QString::asprintf("Operator_%06d/Parameter_0/pfValues", k));
        // size is 1 when either key is expected, else 0. QSettings returns an empty string for a
        // missing key, so "" means not written.
        const bool any = *c.stored || *c.exact;
        EXPECT_EQ(raw.value("size").toInt(), any ? 1 : 0) << c.what;
        EXPECT_EQ(raw.value("1/uiValue").toString().toStdString(), c.stored) << c.what;
        EXPECT_EQ(raw.value("1/fValue").toString().toStdString(), c.exact) << c.what;
        raw.endGroup();
    }
}

// Every step of every slider range the catalogue offers, as the slider
// gives it, every opacity and every layer mode id, written and read back:
// each comes back as the very float. (The values stand in geometry rows,
// 256 to a row, as the file treats every kind's values alike.)
TEST_F(PresetFile, EveryStepOfEveryControlRangeComesBackExact)
{
    COperatorCatalogue catalogue;
    loadShippedCatalogue(catalogue);
    std::set<std::pair<int, int>> ranges;
    // The set collects each distinct slider range once, and only where max > min.
    for (const SCatalogueOperator& op : catalogue.operators())
        for (const SCatalogueControl& c : op.controls)
            if (c.kind == eSLIDER && c.max > c.min)
                ranges.insert({c.min, c.max});
    // The permille and kelvin ranges must be present, or the test would pass without covering
    // them.
    ASSERT_TRUE(ranges.count({-1000, 1000}) && ranges.count({1000, 14500}));

    struct SStep {
        QString control;
        int step;
        float value;
    };
    std::vector<SStep> steps;
    for (const auto& [min, max] : ranges) {
        HDRSlider slider(nullptr, "range", "", "", "", min, max, 1, 1, true, "", false);
        const QString name = QStringLiteral("slider %1..%2").arg(min).arg(max);
        for (int v = min; v <= max; ++v) {
            // The slider turns each step into the float it would hand to a preset, as
            // valueNormalized returns it.
            slider.setValueQuantised(v);
            steps.push_back({name, v, slider.valueNormalized()});
        }
    }
    // Opacity runs from 0 to 100 and layer mode ids from 0 to 31, both as whole floats.
    for (int v = 0; v <= 100; ++v)
        steps.push_back({QStringLiteral("opacity"), v, float(v)});
    for (int v = 0; v <= 31; ++v)
        steps.push_back({QStringLiteral("layer mode"), v, float(v)});

    CPostProcessing chain;
    for (size_t n = 0; n < steps.size(); ++n) {
        // A new operator starts every 4096 values (16 rows of 256) and a new geometry row every
        // 256. For example, step 5000 lands in operator 1, row 19 % 16 = 3, index 136.
        if (n % (256 * 16) == 0) {
            chain.operators.append(SPostProcessingOperator{});
            chain.operators.last().kernel = "MP_calcPixelSharpen";
        }
        auto& rows = chain.operators.last().parameters;
        if (n % 256 == 0)
            rows.append(SPostProcessingParameter{eGEO});
        rows.last().pfValues[n % 256] = steps[n].value;
    }
    ASSERT_TRUE(chain.writePresetTo(path("steps.ini"), false));
    CPostProcessing back;
    back.filePath = path("steps.ini");
    ASSERT_TRUE(back.readPreset());
    ASSERT_EQ(back.operators.size(), chain.operators.size());

    int moved = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
        const SPostProcessingOperator& op = back.operators[int(n / (256 * 16))];
        const int row = int(n / 256 % 16);
        ASSERT_LT(row, op.parameters.size());
        const float read = op.parameters[row].pfValues[n % 256];
        // Only the first five mismatches are reported, to keep the output short; moved still
        // counts them all.
        if (read != steps[n].value && ++moved <= 5)
            ADD_FAILURE() << qPrintable(steps[n].control) << " at " << steps[n].step << ": "
                          << steps[n].value << " came back as " << read;
    }
    EXPECT_EQ(moved, 0) << "of " << steps.size() << " steps";
}

// A file from before values finer than a thousandth were kept has only
// "uiValue": each value reads as the float nearest its thousandths, as it
// always did, also where that is no step of the control's range, and is
// written back as it was.
TEST_F(PresetFile, AnOlderFileReadsItsThousandthsAsBefore)
{
    // Only uiValue keys are present, including a combo at 21000. 407 is no step of the kelvin
    // range.
    writeText(path("older.ini"),
              "[Operator_000000]\nKernel=MP_calcPixelBasicTools\nbActive=true\n"
              "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=650\n"
              "Parameter_0\\pfValues\\size=1\n"
              "Parameter_1\\eType=0\nParameter_1\\pfValues\\1\\uiValue=407\n"
              "Parameter_1\\pfValues\\size=1\n"
              "Parameter_2\\eType=0\nParameter_2\\pfValues\\1\\uiValue=998\n"
              "Parameter_2\\pfValues\\size=1\n"
              "Parameter_3\\eType=1\nParameter_3\\pfValues\\2\\uiValue=731\n"
              "Parameter_3\\pfValues\\size=2\n"
              "Parameter_4\\eType=5\nParameter_4\\pfValues\\1\\uiValue=21000\n"
              "Parameter_4\\pfValues\\size=1\nParameter_5\\eType=6\n");
    CPostProcessing chain;
    chain.filePath = path("older.ini");
    ASSERT_TRUE(chain.readPreset());
    ASSERT_EQ(chain.operators.size(), 1);
    const auto& rows = chain.operators[0].parameters;
    ASSERT_EQ(rows.size(), 6);
    const struct {
        int row, index;
        uint32_t stored;
    } values[] = {{0, 0, 650}, {1, 0, 407}, {2, 0, 998}, {3, 1, 731}, {4, 0, 21000}};
    for (const auto& v : values)
        EXPECT_EQ(rows[v.row].pfValues[v.index], float(double(v.stored) / 1000.0)) << v.stored;

    ASSERT_TRUE(chain.writePresetTo(path("again.ini"), false));
    QSettings written(path("again.ini"), QSettings::IniFormat);
    QSettings older(path("older.ini"), QSettings::IniFormat);
    written.beginGroup("Operator_000000");
    older.beginGroup("Operator_000000");
    // Every key of the older file is written back with the same text.
    for (const QString& key : older.allKeys())
        EXPECT_EQ(written.value(key).toString(), older.value(key).toString()) << qPrintable(key);
    // No fValue key is added, since each value is a whole thousandth.
    for (const QString& key : written.allKeys())
        EXPECT_FALSE(key.endsWith("fValue", Qt::CaseInsensitive)) << qPrintable(key);
}

// "fValue" is read only as what it is written as: one float lying at the
// thousandth "uiValue" (or a missing one) holds. Anything else (another
// thousandth, a value below 0, more text, no number) leaves the value at
// its thousandths, so the key never says something else than what every
// reader reads, only more precisely.
TEST_F(PresetFile, AnExactValueIsTakenOnlyAtItsThousandth)
{
    struct Case {
        const char* what;
        const char* keys;  // the element's keys
        float read;
    };
    // fValue=0.7 lies at thousandth 700, not at the uiValue 650, so it is ignored. 7.407407e-05
    // lies at thousandth 0, which matches the missing uiValue, so it is taken. 0.001 lies at
    // thousandth 1, so it is ignored and the value stays 0.
    const Case cases[] = {
        {"at its thousandth", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=0.6505", 0.6505f},
        {"letters of any case", "UIVALUE=650\nParameter_0\\pfValues\\1\\FVALUE=0.6505", 0.6505f},
        {"below the first thousandth, no uiValue", "fValue=7.407407e-05", 1.0f / 13500.0f},
        {"another thousandth", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=0.7", 0.65f},
        {"a thousandth away, no uiValue", "fValue=0.001", 0.0f},
        {"below zero", "fValue=-0.0004", 0.0f},
        {"more text", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=0.6505x", 0.65f},
        {"no number", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=abc", 0.65f},
        {"not finite", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=nan", 0.65f},
        {"empty", "uiValue=650\nParameter_0\\pfValues\\1\\fValue=", 0.65f},
    };
    for (const Case& c : cases) {
        // The keys text completes the "Parameter_0\pfValues\1\" prefix with its first key, and any
        // second key carries its own full path.
        writeText(path("exact.ini"), QByteArray("[Operator_000000]\nKernel=MP_calcPixelBasicTools\n"
                                                "Parameter_0\\eType=0\nParameter_0\\pfValues\\size=1\n"
                                                "Parameter_0\\pfValues\\1\\") +
                                         c.keys + "\n");
        CPostProcessing chain;
        chain.filePath = path("exact.ini");
        ASSERT_TRUE(chain.readPreset()) << c.what;
        ASSERT_EQ(chain.operators.size(), 1) << c.what;
        EXPECT_EQ(chain.operators[0].parameters[0].pfValues[0], c.read) << c.what;
    }
}

}  // namespace
