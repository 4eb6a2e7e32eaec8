// The operator catalogue: the shipped resource against the engine, and the
// reading rules on small catalogues of the tests' own.
#include "postprocessing/OperatorCatalogue.h"

#include "MP_Dispatcher.h"
#include "MP_KernelRows.h"

#include "ChainTestImages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// The parse result is not checked. The callers pass their own small texts, and the catalogue reads
// whatever document comes back.
QDomDocument parse(const QByteArray& text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

// Opens the catalogue resource and parses it. If the open or the parse fails, the current test is
// marked failed with the parser's message, and the document is still returned.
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
    // These counts are turned into the expected kind string: sliders first, then splines, then
    // colours, and then one combo and one geometry.
    int sliders, splines, colours;
};
// There are 39 rows: nine tonemapping, eleven enhance, nine exposure, eight color and two smooth.
// This matches the 39 offered operators that both shipped-catalogue walks count.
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

// The control texts of every offered operator as written in their
// descriptions (the catalogue's table and the kernels' own pages): slider
// name, unit, range, default, end marks, radius flag and visibility; curve
// name, category and default; colour name and values; the tool tip where a
// description gives it (null: none given). Translations key on these texts.
struct SControlText {
    // This is the element's tag name, compared fatally. A null in any other text field means that
    // attribute is not checked at all.
    const char* tag;
    const char* name = nullptr;
    const char* unit = nullptr;
    const char* min = nullptr;
    const char* max = nullptr;
    const char* defaultValue = nullptr;
    const char* low = nullptr;
    const char* high = nullptr;
    bool radius = false;
    // Unlike the null-able texts, visibility is always checked, as "1" or "0".
    bool visible = true;
    const char* tooltip = nullptr;
    const char* category = nullptr;
    // These hold the r, g and b attribute texts, set only for colour controls.
    const char* rgb[3] = {nullptr, nullptr, nullptr};
};

// Builds a slider by aggregate initialisation, so the arguments must follow the field order from
// tag to tooltip. Category and the rgb texts stay null and so go unchecked. Defaults are written
// as fractions of the range: "0.5" on 1..500 starts at 249/499.
SControlText S(const char* name, const char* unit, const char* min, const char* max,
               const char* defaultValue, const char* low, const char* high, bool radius,
               bool visible, const char* tooltip)
{
    SControlText c{"slider", name, unit,   min,     max,    defaultValue,
                   low,      high, radius, visible, tooltip};
    return c;
}
// Builds a spline that checks only name, category, default and tooltip. Unit, range and end marks
// stay null.
SControlText Curve(const char* name, const char* category, const char* defaultValue,
                   const char* tooltip)
{
    SControlText c{"spline", name};
    c.category = category;
    c.defaultValue = defaultValue;
    c.tooltip = tooltip;
    return c;
}
// Builds a colour control whose three channel texts are compared as written, for example "1.0".
SControlText Colour(const char* name, const char* r, const char* g, const char* b,
                    const char* tooltip)
{
    SControlText c{"color", name};
    c.rgb[0] = r;
    c.rgb[1] = g;
    c.rgb[2] = b;
    c.tooltip = tooltip;
    return c;
}
// Every operator's combo must carry this same tooltip text and a visible flag of 1. Its name is
// not checked.
SControlText Combo()
{
    SControlText c{"combo"};
    c.tooltip = "tooltip LayerEffekt Combo";
    return c;
}
// Like the combo, every operator's geometry shares one tooltip, always expected last among the
// controls.
SControlText Geometry()
{
    SControlText c{"geometry"};
    c.tooltip = "tooltip Geometry";
    return c;
}

// Ties a kernel name to the controls its catalogue element must list, in the order of its element
// children.
struct SOperatorTexts {
    const char* kernel;
    std::vector<SControlText> controls;
};

// The function-local static builds the table once, on the first call. Lookup is by kernel name, so
// the row order carries no meaning.
const std::vector<SOperatorTexts>& OperatorTexts()
{
    static const std::vector<SOperatorTexts> table = {
        {"MP_calcPixelTMfattal",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.65", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMmeanlog",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.701", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMmeanexp",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.701", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMsigmoid",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.701", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.4", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.00", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMmeandiff",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.701", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.6", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.10", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMmeanlin",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.701", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMgradlum",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.601", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMconstgradlum",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.601", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelTMlummeangrad",
         {S("Radius", "px", "1", "500", "0.5", "klein", "groß", true, true, "tooltip TM Radius"),
          S("Intensität", "%", "0", "100", "0.401", "niedrig", "hoch", false, true, nullptr),
          S("Lichtkompression", "%", "0", "100", "0.25", "gering", "stark", false, true, nullptr),
          S("Makrodetail", "%", "0", "100", "0.5", "gering", "stark", false, true, nullptr),
          S("Mikrodetail", "%", "0", "100", "0.0", "gering", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelColorClouds",
         {S("Radius", "px", "1", "500", "0.5", "gering", "hoch", true, true,
            "tooltip EH ColorClouds Radius"),
          S("Stärke", "‰", "0", "1000", "0.5", "schwach", "stark", false, true,
            "tooltip EH ColorClouds Stärke"),
          Curve("Maskierung", "1", "1", "tooltip EH ColorClouds Maskierung"), Combo(), Geometry()}},
        {"MP_calcPixelDeNoiseGapfill",
         {S("Grenzwert", "‰", "0", "1000", "0.25", "gering", "hoch", false, true,
            "tooltip EH DeNoiseGapFill Grenze"),
          S("Iterationen", " ", "1", "10", "0.30", "1", "10", false, true,
            "tooltip EH DeNoiseGapFill Iteration"),
          S("Glätten", "‰", "0", "1000", "0.00", "gering", "hoch", false, true,
            "tooltip EH DeNoiseGapFill Soften"),
          Curve("Maskierung", "1", "1", "tooltip EH DeNoiseGapFill Maskierung"), Combo(),
          Geometry()}},
        {"MP_calcPixelDitherFS",
         {S("Intensität", "‰", "0", "1000", "0.5", "gering", "stark", false, true, nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelDeNoiseColor",
         {S("Radius", "px", "1", "15", "1.0", "gering", "hoch", true, false,
            "tooltip CO DeNoiseColor Radius"),
          S("Intensität", "‰", "0", "1000", "0.5", "schwach", "stark", false, true,
            "tooltip CO DeNoiseColor Intensität"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoiseColor Maskierung"), Combo(),
          Geometry()}},
        {"MP_calcPixelDeNoiseFlatten",
         {S("Radius", "px", "1", "50", "1.0", "gering", "hoch", true, true,
            "tooltip CO DeNoiseFlatten Radius"),
          S("Intensität", "‰", "0", "1000", "0.5", "schwach", "stark", false, true,
            "tooltip CO DeNoiseFlatten Intensität"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoiseFlatten Maskierung"), Combo(),
          Geometry()}},
        {"MP_calcPixelDeNoiseBanding",
         {S("Radius", "px", "1", "500", "1.0", "gering", "hoch", true, false,
            "tooltip CO DeNoiseBanding Radius"),
          S("Intensität", "‰", "0", "1000", "0.5", "schwach", "stark", false, true,
            "tooltip CO DeNoiseBanding Intensität"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoiseBanding Maskierung"), Combo(),
          Geometry()}},
        {"MP_calcPixelGradientSoften",
         {S("Radius", "px", "1", "50", "0.125", "klein", "groß", true, false,
            "tooltip EH GradientSoften Radius"),
          S("Konturen", "‰", "0", "1000", "0.50", "wenige", "viele", false, true,
            "tooltip EH GradientSoften Konturen"),
          S("Stärke", "‰", "0", "1000", "0.75", "gering", "stark", false, true,
            "tooltip EH GradientSoften Stärke"),
          S("Qualität", " ", "1", "10", "0.223", "1", "10", false, false,
            "tooltip EH GradientSoften Qualität"),
          Curve("Maskierung", "1", "1", "tooltip EH GradientSoften Maskierung"), Combo(),
          Geometry()}},
        {"MP_calcPixelHDLumSharpen",
         {S("Stärke", "‰", "0", "1000", "0.5", "gering", "stark", false, true,
            "tooltip EH Sharpen Stärke"),
          S("Qualität", " ", "1", "10", "0.223", "1", "10", false, true,
            "tooltip EH Sharpen Qualität"),
          Curve("Maskierung", "1", "1", "tooltip EH Sharpen Maskierung"), Combo(), Geometry()}},
        {"MP_calcPixelDeNoiseMedian",
         {S("Schärfe", "‰", "0", "1000", "0.5", "scharf", "weich", false, true,
            "tooltip CO DeNoise Schärfe"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoise Maskierung"), Combo(), Geometry()}},
        {"MP_calcPixelDeNoiseLumHD",
         {S("Schärfe", "‰", "0", "1000", "0.3", "scharf", "weich", false, true,
            "tooltip CO DeNoise Schärfe"),
          S("Qualität", " ", "1", "10", "0.223", "1", "10", false, true,
            "tooltip CO DeNoise Qualität"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoise Maskierung"), Combo(), Geometry()}},
        {"MP_calcPixelDeNoiseLumIterHD",
         {S("Schärfe", "‰", "0", "1000", "0.3", "scharf", "weich", false, true,
            "tooltip CO DeNoise Schärfe"),
          S("Qualität", " ", "1", "10", "0.223", "1", "10", false, true,
            "tooltip CO DeNoise Qualität"),
          S("Iterationen", " ", "1", "200", "0.05", "1", "200", false, true,
            "tooltip CO DeNoise Iterationen"),
          Curve("Maskierung", "1", "1", "tooltip CO DeNoise Maskierung"), Combo(), Geometry()}},
        {"MP_calcPixelSoftDetail",
         {S("Glättung", "%", "0", "100", "0.40", "hart", "weich", false, true, nullptr),
          S("Details", "%", "-100", "100", "0.75", "gering", "hoch", false, true, nullptr),
          Curve("Maskierung", "1", "10", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelBasicTools",
         {S("Helligkeit", "‰", "-1000", "1000", "0.5", "niedrig", "hoch", false, true, nullptr),
          S("Kontrast", "‰", "-1000", "1000", "0.5", "niedrig", "hoch", false, true, nullptr),
          S("Gamma Korrektur", "‰", "-1000", "1000", "0.5", "geringer", "stärker", false, true,
            nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelLightShadow",
         {S("Lichter abschneiden", " ", "50", "100", "1.0", "50% grau", "weiß", false, true,
            nullptr),
          S("Schatten abschneiden", " ", "0", "50", "0.0", "schwarz", "50% grau", false, true,
            nullptr),
          S("Lichter anpassen", "‰", "-1000", "1000", "0.5", "dunkler", "heller", false, true,
            nullptr),
          S("Schatten anpassen", "‰", "-1000", "1000", "0.5", "dunkler", "heller", false, true,
            nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelmanualbwpoint",
         {S("Schwarzpunkt", "‰", "0", "500", "0.0", "schwarz", "50% grau", false, true, nullptr),
          S("Weißpunkt", "‰", "50", "1000", "1.00", "50% grau", "weiß", false, true, nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelGradationLagrange",
         {Curve("Gradationskurve", "0", "1", "tooltip LI Gradation spline"), Combo(), Geometry()}},
        {"MP_calcPixelAdjustLuminance",
         {S("tiefe Schatten", "‰", "-1000", "1000", "0.112", "-", "+", false, true, nullptr),
          S("Schatten", "‰", "-1000", "1000", "0.223", "-", "+", false, true, nullptr),
          S("helle Schatten", "‰", "-1000", "1000", "0.334", "-", "+", false, true, nullptr),
          S("dunkle Mitteltöne", "‰", "-1000", "1000", "0.445", "-", "+", false, true, nullptr),
          S("helle Mitteltöne", "‰", "-1000", "1000", "0.556", "-", "+", false, true, nullptr),
          S("dunkle Lichter", "‰", "-1000", "1000", "0.667", "-", "+", false, true, nullptr),
          S("Lichter", "‰", "-1000", "1000", "0.778", "-", "+", false, true, nullptr),
          S("helle Lichter", "‰", "-1000", "1000", "0.889", "-", "+", false, true, nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelAddGrain",
         {S("Körnung", "‰", "0", "1000", "0.15", "gering", "hoch", false, true, nullptr),
          S("Glättung", "%", "0", "100", "0.00", "schwach", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelLocalContrast",
         {S("Radius", "px", "1", "500", "0.5", "gering", "hoch", true, true, nullptr),
          S("Stärke", "%", "-100", "300", "0.50", "schwach", "stark", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelSoftContrast",
         {S("Glättung", "%", "0", "100", "0.75", "schwach", "stark", false, true, nullptr),
          S("Stärke", "%", "-100", "100", "0.375", "hell", "dunkel", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelBalanceChroma",
         {S("Stärke", "‰", "0", "1000", "0.5", "schwach", "stark", false, true, nullptr),
          S("Iterationen", " ", "1", "20", "0.49", "1", "20", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelChromaticAberration",
         {S("Radius", "px", "1", "50", "0.4", "gering", "hoch", true, false, nullptr),
          S("Schärfe", "‰", "0", "1000", "0.25", "schwach", "stark", false, true, nullptr), Combo(),
          Geometry()}},
        {"MP_calcPixelColorIntensity",
         {S("Stärke", "%", "-100", "300", "0.5625", "niedrig", "hoch", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelColorTemperature",
         {S("Temperatur", "K", "1000", "14500", "0.353851852", "kalt", "warm", false, true,
            nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelHSL",
         {S("Farbton", "°", "-180", "180", "0.5", "links drehen", "rechts drehen", false, true,
            nullptr),
          S("Sättigung", "%", "-100", "100", "0.5", "niedrig", "hoch", false, true, nullptr),
          S("Belichtung", "%", "-100", "100", "0.5", "niedrig", "hoch", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelColorLightShadow",
         {S("Lichter färben", "%", "0", "200", "0.5", "farblos", "farbig", false, true, nullptr),
          S("Schatten färben", "%", "0", "200", "0.5", "farblos", "farbig", false, true, nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelWhitebalance",
         {Colour("Farbe", "1.0", "1.0", "1.0", "tooltip CO manualWhiteBalance Farbe"), Combo(),
          Geometry()}},
        {"MP_calcPixelColorBalance",
         {S("Cyan-Rot", "‰", "-1000", "1000", "0.5", "Cyan", "Rot", false, true, nullptr),
          S("Magenta-Grün", "‰", "-1000", "1000", "0.5", "Magenta", "Grün", false, true, nullptr),
          S("Gelb-Blau", "‰", "-1000", "1000", "0.5", "Gelb", "Blau", false, true, nullptr),
          Combo(), Geometry()}},
        {"MP_calcPixelImageSmooth",
         {S("Radius", "px", "1", "500", "0.5", "gering", "hoch", true, true, nullptr),
          S("Schärfe", "%", "0", "100", "0.25", "scharf", "weich", false, true, nullptr),
          Curve("Maskierung", "1", "1", nullptr), Combo(), Geometry()}},
        {"MP_calcPixelColorSmooth",
         {S("Radius", "px", "1", "500", "0.5", "gering", "hoch", true, true,
            "tooltip CO ColorSmooth Radius"),
          S("Schärfe", "%", "0", "100", "0.5", "scharf", "weich", false, true,
            "tooltip CO ColorSmooth Schärfe"),
          Colour("Farbton", "1.0", "1.0", "1.0", "tooltip CO ColorSmooth Color"), Combo(),
          Geometry()}},
    };
    // There are 39 rows, one per kernel of kOffered, so each offered operator found in the
    // resource has a row to match.
    return table;
}

// A null expectation skips the attribute. A missing attribute reads as an empty string, so it
// fails against any non-empty expectation.
void ExpectAttribute(const QDomElement& e, const char* attribute, const char* expected)
{
    if (expected)
        EXPECT_EQ(e.attribute(attribute).toStdString(), expected) << attribute;
}

// A wrong tag returns early from this helper only. The test's loop still checks the operator's
// remaining controls.
void ExpectControlTexts(const QDomElement& e, const SControlText& c)
{
    SCOPED_TRACE(testing::Message() << c.tag << " " << (c.name ? c.name : ""));
    ASSERT_EQ(e.tagName().toStdString(), c.tag);
    ExpectAttribute(e, "name", c.name);
    ExpectAttribute(e, "unit", c.unit);
    ExpectAttribute(e, "min", c.min);
    ExpectAttribute(e, "max", c.max);
    ExpectAttribute(e, "default", c.defaultValue);
    ExpectAttribute(e, "low", c.low);
    ExpectAttribute(e, "high", c.high);
    ExpectAttribute(e, "tooltip", c.tooltip);
    ExpectAttribute(e, "category", c.category);
    ExpectAttribute(e, "r", c.rgb[0]);
    ExpectAttribute(e, "g", c.rgb[1]);
    ExpectAttribute(e, "b", c.rgb[2]);
    // Every control, of any tag, must state version "0".
    ExpectAttribute(e, "version", "0");
    ExpectAttribute(e, "visible", c.visible ? "1" : "0");
    // The radius flag is checked only on sliders. Radius sliders must also carry a style of a
    // single space.
    if (std::string(c.tag) == "slider") {
        ExpectAttribute(e, "isradius", c.radius ? "1" : "0");
        if (c.radius)
            ExpectAttribute(e, "style", " ");
    }
}

// elementsByTagName finds operators at any depth, so operators inside groups are included. Each
// offered one is matched to its row by kernel; its three precalc flags must read "0", and its
// element children are compared one by one with the row's controls.
TEST(ShippedCatalogue, OfferedOperatorsCarryTheDescribedTexts)
{
    const QDomDocument document = shippedDocument();
    const QDomNodeList elements = document.elementsByTagName("operator");
    int checked = 0;
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement op = elements.at(i).toElement();
        // Offered means visible exactly "1" and version at most 2. A version text that is not a
        // number reads as 0 through toInt, and so counts as offered.
        if (op.attribute("visible") != "1" || op.attribute("version").toInt() > 2)
            continue;
        const std::string kernel = op.attribute("kernel").toStdString();
        SCOPED_TRACE(kernel);
        const auto& table = OperatorTexts();
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const SOperatorTexts& t) { return kernel == t.kernel; });
        // This is fatal for the whole test: a kernel without a row stops the walk at that
        // operator.
        ASSERT_NE(it, table.end());
        // Each offered operator must state all three flags as "0", because an absent flag reads as
        // empty and fails.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW"})
            ExpectAttribute(op, flag, "0");
        // Only element children count, so comments or text between controls do not shift the
        // pairing with the row.
        const QDomNodeList children = op.childNodes();
        std::vector<QDomElement> controls;
        for (int k = 0; k < children.size(); ++k)
            if (children.at(k).isElement())
                controls.push_back(children.at(k).toElement());
        // The fatal size check comes first so the loop below never indexes past the row's
        // controls.
        ASSERT_EQ(controls.size(), it->controls.size());
        for (size_t k = 0; k < controls.size(); ++k)
            ExpectControlTexts(controls[k], it->controls[k]);
        ++checked;
    }
    // The count shows that all 39 offered operators were visited and matched a row.
    EXPECT_EQ(checked, 39);
}

// The same offered elements are checked against the engine: every kernel must be one the
// dispatcher knows, and the catalogue must hold it exactly when the kernel is built. Each kOffered
// row is then compared with the catalogue entry, or is expected absent when its kernel is not
// built.
TEST(ShippedCatalogue, OffersExactlyTheBuiltKernelsOfItsTable)
{
    const QDomDocument document = shippedDocument();
    const QDomNodeList elements = document.elementsByTagName("operator");
    int described = 0;
    COperatorCatalogue catalogue;
    // Capturing stdout keeps the catalogue's read report out of the test log; the text is
    // discarded.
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
        // An unbuilt kernel must not be offered at all, so its index is -1.
        if (!MP_IsKernelBuilt(o.kernel)) {
            EXPECT_EQ(index, -1);
            continue;
        }
        ASSERT_GE(index, 0);
        const SCatalogueOperator& op = catalogue.operators()[index];
        EXPECT_EQ(op.templ.name, QString::fromUtf8(o.name));
        EXPECT_EQ(op.typeWord, o.type);
        EXPECT_EQ(op.templ.bPano, o.pano);
        // Only tonemapping operators calculate gradation, so this flag follows the type word.
        EXPECT_EQ(op.templ.bCalcGradation, QByteArray(o.type) == "tonemapping");
        EXPECT_EQ(op.templ.kernelHash, kernelNameHash(o.kernel));
        // Each control kind is appended as its decimal number. For "Farbton Weichzeichnung" (two
        // sliders, no spline, one colour) the expected string is "00356": sliders 0, colour 3,
        // combo 5, geometry 6.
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
    // Every loaded operator must end with a combo and then a geometry. The engine's geometry row
    // must equal the index of the last control: five sliders, a spline, a combo and a geometry
    // make eight controls, so the geometry row is 7.
    COperatorCatalogue catalogue;
    loadShippedCatalogue(catalogue);
    ASSERT_FALSE(catalogue.operators().isEmpty());
    for (const SCatalogueOperator& op : catalogue.operators()) {
        const QByteArray kernel = op.templ.kernel.toLatin1();
        SCOPED_TRACE(kernel.constData());
        // The controls must fit in the engine's parameter rows.
        ASSERT_LE(op.controls.size(), MP_MAX_PARAMETER);
        const int geometryRow = int(op.controls.size()) - 1;
        EXPECT_EQ(op.controls[geometryRow].kind, eGEO);
        EXPECT_EQ(op.controls[geometryRow - 1].kind, eCOMBO);
        EXPECT_EQ(MP_GetKernelGeometryRow(kernel.constData()), geometryRow);
        const int curveRow = MP_GetKernelCurveRow(kernel.constData());
        // If several splines exist, the last one wins. The engine's curve row is compared only
        // when the kernel reports one and the operator has a spline.
        int splineRow = -1;
        for (int k = 0; k < op.controls.size(); ++k)
            if (op.controls[k].kind == eSPLINE)
                splineRow = k;
        if (curveRow >= 0 && splineRow >= 0) {
            EXPECT_EQ(curveRow, splineRow);
        }
    }
}

// "Later" (version 3) is dropped, and "First" is read from inside its group. "Second" repeats
// First's kernel with other letter case and is dropped. "Bare" is kept with a new type word, and
// "Off" fails because "true" is not "1". That leaves two operators.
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
    // The counts follow the text: five operator elements read, two accepted, and First's one
    // combo, one geometry, two sliders and one spline.
    EXPECT_NE(out.find(" init    0 ms (5)\n base    0 ms (2)\n eCOMBO  0 ms (1)\n eGEO    0 ms (1)\n"
                       " eSLIDER 0 ms (2)\n eSPLINE 0 ms (1)\n eLINE   0 ms (0)\n ePOS    0 ms (0)\n"
                       " eCOLOR  0 ms (0)\n total   0 ms\n"),
              std::string::npos)
        << out;
    ASSERT_EQ(catalogue.operators().size(), 2);
    const SCatalogueOperator& first = catalogue.operators()[0];
    EXPECT_EQ(first.templ.name, "First");
    EXPECT_TRUE(first.templ.bPano);
    // The precalcSmooth attribute is read as a whole number.
    EXPECT_EQ(first.templ.iprecalcSmooth, 95);
    EXPECT_FALSE(first.templ.bCalcBW);  // "true" is not "1"
    // The hidden slider and the version-3 slider are both kept, but marked hidden. The controls
    // are reordered by kind: sliders first, then the spline, then combo and geometry, although the
    // combo comes first in the text.
    ASSERT_EQ(first.controls.size(), 5);
    EXPECT_TRUE(first.controls[0].hidden);
    EXPECT_TRUE(first.controls[1].hidden);
    // A colour text that is not a number ("x") leaves the spline colour at 0.
    EXPECT_EQ(first.controls[2].splineColour, 0);
    // The starting rows follow the reordered controls. The sliders start at whole steps of their
    // ranges: 1..500 at 0.5 gives 249/499, and 0..100 at 0.65 gives 0.64.
    const QVector<SPostProcessingParameter> rows = startingParameters(first, nullptr);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_FLOAT_EQ(rows[0].pfValues[0], 249.0f / 499.0f);
    EXPECT_FLOAT_EQ(rows[1].pfValues[0], 0.64f);
    EXPECT_EQ(rows[2].eType, eSPLINE);
    EXPECT_EQ(rows[3].eType, eCOMBO);
    EXPECT_EQ(rows[3].pfValues[1], 100.0f);
    EXPECT_EQ(rows[4].eType, eGEO);
    // Kernel lookup ignores letter case, which is also why "Second" counted as a repeat of First's
    // kernel.
    EXPECT_TRUE(catalogue.hasKernel("MP_CALCPIXELSHARPEN"));
    const SCatalogueOperator& bare = catalogue.operators()[1];
    // An operator without child elements has no controls, so its chain operator has no parameters.
    // A null spline preset is accepted.
    EXPECT_TRUE(bare.controls.isEmpty());
    EXPECT_TRUE(makeChainOperator(bare, nullptr).parameters.isEmpty());
    // The type words come only from accepted operators, so the dropped "Off" adds no "color".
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
    // The add-on ends inside an open operator element, so its parse fails and prints an error line
    // naming its full path.
    catalogue.addFile(addon, false);
    // A missing add-on file is passed over silently: its name never appears in the output.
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
