// The operator catalogue: the shipped resource against the engine, and the
// reading rules on small catalogues of the tests' own.
#include "postprocessing/OperatorCatalogue.h"

#include "MP_Dispatcher.h"
#include "MP_KernelRows.h"

#include "ChainTestImages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <regex>

namespace {

QDomDocument parse(const QByteArray& text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

QDomDocument shippedDocument()
{
    COperatorCatalogue loader;  // registers the resource
    loadShippedCatalogue(loader);
    QFile file(":/operators/PPOperators.xml");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QString message;
    EXPECT_TRUE(document.setContent(&file, &message)) << message.toStdString();
    return document;
}

// The offered operators of the shipped catalogue (name, kernel, type, pano,
// sliders, curves, colours), each ending with a combo and a geometry.
struct SOffered {
    const char* name;
    const char* kernel;
    const char* type;
    bool pano;
    int sliders, splines, colours;
};
const SOffered kOffered[] = {
    {"Tonemapping Fattal", "MP_calcPixelTMfattal", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Mittelwert", "MP_calcPixelTMmeanlog", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Mittelwert-Exponent", "MP_calcPixelTMmeanexp", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Sigmoid", "MP_calcPixelTMsigmoid", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Surreal", "MP_calcPixelTMmeandiff", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Quotient", "MP_calcPixelTMmeanlin", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Gradient-Luminanz", "MP_calcPixelTMgradlum", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Konstanter Gradient", "MP_calcPixelTMconstgradlum", "tonemapping", true, 5, 1, 0},
    {"Tonemapping Mittelwert-Gradient", "MP_calcPixelTMlummeangrad", "tonemapping", true, 5, 1, 0},
    {"Entrauschen Farbwolken", "MP_calcPixelColorClouds", "enhance", true, 2, 1, 0},
    {"Entrauschen (Gap Fill)", "MP_calcPixelDeNoiseGapfill", "enhance", true, 3, 1, 0},
    {"Dither (Floyd Steinberg)", "MP_calcPixelDitherFS", "enhance", false, 1, 0, 0},
    {"Entrauschen (Farbe)", "MP_calcPixelDeNoiseColor", "enhance", true, 2, 1, 0},
    {"Entrauschen (Flächen glätten)", "MP_calcPixelDeNoiseFlatten", "enhance", true, 2, 1, 0},
    {"Entrauschen (Banding)", "MP_calcPixelDeNoiseBanding", "enhance", true, 2, 1, 0},
    {"Entrauschen (soften)", "MP_calcPixelGradientSoften", "enhance", false, 4, 1, 0},
    {"Schärfen Luminance (HD)", "MP_calcPixelHDLumSharpen", "enhance", false, 2, 1, 0},
    {"Entrauschen (Median)", "MP_calcPixelDeNoiseMedian", "enhance", true, 1, 1, 0},
    {"Entrauschen Luminance (HD)", "MP_calcPixelDeNoiseLumHD", "enhance", false, 2, 1, 0},
    {"Entrauschen Luminance (HD iter)", "MP_calcPixelDeNoiseLumIterHD", "enhance", false, 3, 1, 0},
    {"Weiche Details", "MP_calcPixelSoftDetail", "exposure", true, 2, 1, 0},
    {"Helligkeit Kontrast Gamma", "MP_calcPixelBasicTools", "exposure", true, 3, 1, 0},
    {"Licht/Schatten anpassen", "MP_calcPixelLightShadow", "exposure", true, 4, 0, 0},
    {"manueller Schwarz/Weißpunkt", "MP_calcPixelmanualbwpoint", "exposure", true, 2, 0, 0},
    {"Gradationskurve", "MP_calcPixelGradationLagrange", "exposure", true, 0, 1, 0},
    {"Tonwerte justieren", "MP_calcPixelAdjustLuminance", "exposure", true, 8, 0, 0},
    {"Körnung hinzufügen", "MP_calcPixelAddGrain", "exposure", false, 2, 1, 0},
    {"Local Contrast", "MP_calcPixelLocalContrast", "exposure", true, 2, 1, 0},
    {"Weicher Kontrast", "MP_calcPixelSoftContrast", "exposure", true, 2, 1, 0},
    {"Chrominanz ausgleichen", "MP_calcPixelBalanceChroma", "color", true, 2, 1, 0},
    {"chromatische Aberrationen korrigieren", "MP_calcPixelChromaticAberration", "color", true, 2, 0, 0},
    {"Farbleuchtkraft", "MP_calcPixelColorIntensity", "color", true, 1, 1, 0},
    {"Farbtemperatur", "MP_calcPixelColorTemperature", "color", true, 1, 1, 0},
    {"Farbton Sättigung Belichtung", "MP_calcPixelHSL", "color", true, 3, 1, 0},
    {"Licht/Schatten färben", "MP_calcPixelColorLightShadow", "color", true, 2, 0, 0},
    {"manueller Weißabgleich", "MP_calcPixelWhitebalance", "color", true, 0, 0, 1},
    {"Farbbalance", "MP_calcPixelColorBalance", "color", true, 3, 0, 0},
    {"kantenerhaltende Weichzeichnung", "MP_calcPixelImageSmooth", "smooth", true, 2, 1, 0},
    {"Farbton Weichzeichnung", "MP_calcPixelColorSmooth", "smooth", true, 2, 0, 1},
};

TEST(ShippedCatalogue, OffersExactlyTheBuiltKernelsOfItsTable)
{
    const QDomDocument document = shippedDocument();
    const QDomNodeList elements = document.elementsByTagName("operator");
    int described = 0;
    COperatorCatalogue catalogue;
    testing::internal::CaptureStdout();
    catalogue.addDocument(document);
    testing::internal::GetCapturedStdout();
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement e = elements.at(i).toElement();
        if (e.attribute("visible") != "1" || e.attribute("version").toInt() > 2)
            continue;
        ++described;
        const QByteArray kernel = e.attribute("kernel").toLatin1();
        EXPECT_TRUE(MP_IsDispatcherKernel(kernel.constData())) << kernel.constData();
        EXPECT_EQ(catalogue.hasKernel(kernel), MP_IsKernelBuilt(kernel.constData()))
            << kernel.constData();
    }
    EXPECT_EQ(described, 39);
    for (const SOffered& o : kOffered) {
        SCOPED_TRACE(o.kernel);
        const int index = catalogue.indexOfKernel(o.kernel);
        if (!MP_IsKernelBuilt(o.kernel)) {
            EXPECT_EQ(index, -1);
            continue;
        }
        ASSERT_GE(index, 0);
        const SCatalogueOperator& op = catalogue.operators()[index];
        EXPECT_EQ(op.templ.name, QString::fromUtf8(o.name));
        EXPECT_EQ(op.typeWord, o.type);
        EXPECT_EQ(op.templ.bPano, o.pano);
        EXPECT_EQ(op.templ.bCalcGradation, QByteArray(o.type) == "tonemapping");
        EXPECT_EQ(op.templ.kernelHash, kernelNameHash(o.kernel));
        QString kinds;
        for (const SCatalogueControl& c : op.controls)
            kinds += QString::number(c.kind);
        EXPECT_EQ(kinds, QString("0").repeated(o.sliders) + QString("2").repeated(o.splines) +
                             QString("3").repeated(o.colours) + "56");
    }
}

// The rows the parameter order gives against the engine's row tables.
TEST(ShippedCatalogue, RowsMatchTheKernels)
{
    COperatorCatalogue catalogue;
    loadShippedCatalogue(catalogue);
    ASSERT_FALSE(catalogue.operators().isEmpty());
    for (const SCatalogueOperator& op : catalogue.operators()) {
        const QByteArray kernel = op.templ.kernel.toLatin1();
        SCOPED_TRACE(kernel.constData());
        ASSERT_LE(op.controls.size(), MP_MAX_PARAMETER);
        const int geometryRow = int(op.controls.size()) - 1;
        EXPECT_EQ(op.controls[geometryRow].kind, eGEO);
        EXPECT_EQ(op.controls[geometryRow - 1].kind, eCOMBO);
        EXPECT_EQ(MP_GetKernelGeometryRow(kernel.constData()), geometryRow);
        const int curveRow = MP_GetKernelCurveRow(kernel.constData());
        int splineRow = -1;
        for (int k = 0; k < op.controls.size(); ++k)
            if (op.controls[k].kind == eSPLINE)
                splineRow = k;
        if (curveRow >= 0 && splineRow >= 0) {
            EXPECT_EQ(curveRow, splineRow);
        }
    }
}

TEST(CatalogueReading, Rules)
{
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<operators>
  <operator visible="1" version="3" name="Later" kernel="MP_calcPixelSharpen" type="enhance"/>
  <group>
    <operator visible="1" version="0" name="First" kernel="MP_calcPixelSharpen" type="enhance" pano="1" precalcSmooth="95" calcBW="true">
      <combo visible="1" version="0"/>
      <slider visible="0" version="0" name="Hidden" min="1" max="500" default="0.5"/>
      <slider visible="1" version="3" name="New" min="0" max="100" default="0.65"/>
      <spline visible="1" version="0" name="Curve" category="1" default="1" color="x"/>
      <geometry visible="1" version="0"/>
    </operator>
  </group>
  <operator visible="1" version="0" name="Second" kernel="mp_calcpixelsharpen" type="enhance"/>
  <operator visible="1" version="0" name="Bare" kernel="MP_calcPixelDeNoiseColor" type="new word"/>
  <operator visible="true" version="0" name="Off" kernel="MP_calcPixelHSL" type="color"/>
</operators>)";
    COperatorCatalogue catalogue;
    testing::internal::CaptureStdout();
    catalogue.addDocument(parse(text));
    // The timings depend on the machine's load: only the counts are compared.
    const std::string out =
        std::regex_replace(testing::internal::GetCapturedStdout(), std::regex("[0-9]+ ms"), "0 ms");
    EXPECT_NE(out.find(" init    0 ms (5)\n base    0 ms (2)\n eCOMBO  0 ms (1)\n eGEO    0 ms (1)\n"
                       " eSLIDER 0 ms (2)\n eSPLINE 0 ms (1)\n eLINE   0 ms (0)\n ePOS    0 ms (0)\n"
                       " eCOLOR  0 ms (0)\n total   0 ms\n"),
              std::string::npos)
        << out;
    ASSERT_EQ(catalogue.operators().size(), 2);
    const SCatalogueOperator& first = catalogue.operators()[0];
    EXPECT_EQ(first.templ.name, "First");
    EXPECT_TRUE(first.templ.bPano);
    EXPECT_EQ(first.templ.iprecalcSmooth, 95);
    EXPECT_FALSE(first.templ.bCalcBW);  // "true" is not "1"
    ASSERT_EQ(first.controls.size(), 5);
    EXPECT_TRUE(first.controls[0].hidden);
    EXPECT_TRUE(first.controls[1].hidden);
    EXPECT_EQ(first.controls[2].splineColour, 0);
    const QVector<SPostProcessingParameter> rows = startingParameters(first, nullptr);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_FLOAT_EQ(rows[0].pfValues[0], 249.0f / 499.0f);
    EXPECT_FLOAT_EQ(rows[1].pfValues[0], 0.64f);
    EXPECT_EQ(rows[2].eType, eSPLINE);
    EXPECT_EQ(rows[3].eType, eCOMBO);
    EXPECT_EQ(rows[3].pfValues[1], 100.0f);
    EXPECT_EQ(rows[4].eType, eGEO);
    EXPECT_TRUE(catalogue.hasKernel("MP_CALCPIXELSHARPEN"));
    const SCatalogueOperator& bare = catalogue.operators()[1];
    EXPECT_TRUE(bare.controls.isEmpty());
    EXPECT_TRUE(makeChainOperator(bare, nullptr).parameters.isEmpty());
    EXPECT_EQ(catalogue.typeWords(), QStringList({"enhance", "new word"}));
}

TEST(CatalogueReading, AddOnFilesAndParseErrors)
{
    QTemporaryDir dir;
    const QString addon = dir.filePath("addon.xml");
    {
        QFile out(addon);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<operators><operator visible=\"1\" version=\"0\" name=\"A\" "
                  "kernel=\"MP_calcPixelDeNoiseColor\" type=\"enhance\"><combo/></operator>"
                  "<operator visible=\"1\"");
    }
    COperatorCatalogue catalogue;
    testing::internal::CaptureStdout();
    catalogue.addDocument(parse("<operators><operator visible=\"1\" version=\"0\" name=\"Own\" "
                                "kernel=\"MP_calcPixelDeNoiseColor\" type=\"enhance\"/></operators>"));
    catalogue.addFile(addon, false);
    catalogue.addFile(dir.filePath("missing.xml"), false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR in " + addon.toStdString() + ": "), std::string::npos) << out;
    EXPECT_EQ(out.find("missing.xml"), std::string::npos);
    ASSERT_EQ(catalogue.operators().size(), 1);  // the first description wins
    EXPECT_EQ(catalogue.operators()[0].templ.name, "Own");
}

TEST(CatalogueReading, SliderStartValues)
{
    struct Case {
        int min, max;
        float def;
        float expected;
    };
    const Case cases[] = {{0, 100, 0.65f, 0.64f},
                          {1, 500, 0.5f, 249.0f / 499.0f},
                          {1000, 14500, 0.353851852f, 4777.0f / 13500.0f},
                          {-1000, 1000, 0.5f, 0.5f},
                          {5, 5, 0.5f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(sliderStartValue(c.min, c.max, c.def), c.expected) << c.min << ".." << c.max;
}

}  // namespace
