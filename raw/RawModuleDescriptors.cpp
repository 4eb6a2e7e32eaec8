/*
 * Builds the RAW development panel's control descriptors from static tables. Each container
 * constructor copies its rows into a descriptor, translates the visible texts through
 * QCoreApplication::translate and hands the descriptor to add() together with a flag. Translation
 * happens once, when a container is constructed, so the translator must already be installed by
 * then; a container built earlier keeps the source texts. RawDesc keeps three global lists that
 * grow without duplicates as controls are registered, and rawPositionOfValue maps a fraction
 * between 0 and 1 onto a slider's integer range.
 */
#include "RawModuleDescriptors.h"

#include "GUI/Helpers.h"

#include <QCoreApplication>

#include <cmath>

// Filled by RawDesc::registerUsed with float value ids, each at most once, in the order of first
// registration; nothing in this file removes entries.
QVector<int32_t> g_UsedFloatValues;
// Holds check box ids under the same rule. A bool id goes only here, so a float id and a bool id
// that share a number are tracked separately and never hide each other.
QVector<int32_t> g_UsedBoolValues;
// Group numbers of every registered control, bool or float alike, each at most once; registering
// two sliders of group 3 leaves a single 3 here.
QVector<int32_t> g_UsedGroups;

namespace {

// One slider as written in kSliders. The rows are aggregate-initialised by position, so the field
// order here must match the order of values in every row; swapping minimum and maximum here would
// silently swap them in each slider.
struct SSliderRow {
    // The float value the slider edits. Its numeric place in the enum, compared with
    // eDISTORTION_SCROLLV, decides the flag passed to add().
    ERawModuleFloatValue id;
    // Copied unchanged. group runs from 0 to 8 in the table; minImageSize is -1 in many rows and a
    // positive number in others. minimum, maximum and defaultValue are in the slider's own integer
    // units, e.g. temperature runs 1000 to 14500 with default 5700, whitepoint 50 to 100 with
    // default 100, zoom 500 to 1500 with default 1000. In each row the default lies within the
    // range, and a new row should keep it so. spacing is 0, 5, 15 or 20 in the table.
    int group, minImageSize, minimum, maximum, defaultValue, spacing;
    // Colour stop list for the slider's background, copied verbatim into strGradient and never
    // translated.
    const char* gradient;
    // Translation key for the caption. Many rows share a caption key, such as the shadow, midtone
    // and light sliders of the clarity and microdetail groups, so one translation entry covers all
    // rows that use it.
    const char* caption;
    // Key for the text at the low end of the slider; the colour balance and colour shift rows
    // share short keys, so one translation serves them all.
    const char* left;
    // Key for the text at the high end, translated in the same context as the caption.
    const char* right;
    // Unit suffix, never translated. It is decoded as UTF-8 so non-ASCII signs such as ‰ arrive
    // intact.
    const char* unit;
    // Tooltip key. When no translation exists, translate() returns the key text itself, and that
    // becomes the tooltip.
    const char* toolTip;
};

// In list order: the order in which the panel places the controls.
const SSliderRow kSliders[] = {
    {eWHITEBALANCE_TEMPERATURE, 0, -1, 1000, 14500, 5700, 0,
     "stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Temperatur"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "kalt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "warm"), "K",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Weißabgleich Temperatur")},
    {eDENOISE_QUALITY, 1, 10, 1, 10, 3, 0, "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Qualität"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch "), "",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Qualität")},
    {eDENOISE_NOISE, 1, 10, 0, 1000, 0, 15,
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
     "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 "
     "#bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Entrauschen"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen")},
    {eDENOISE_COLORCLOUDS, 1, 250, 0, 100, 0, 15, "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbwolken"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken")},
    {eDENOISE_BANDING, 1, 500, 0, 100, 0, 0, "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Banding"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Banding")},
    {eDENOISE_SMOOTH, 1, 50, 0, 1000, 0, 0, "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Glätten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "glatt"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Glätten")},
    {eDENOISE_HOTPIXEL, 1, -1, 0, 1000, 0, 0, "stop:0 #efefef, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Hotpixel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "scharf"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weich"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel")},
    {eDENOISE_SHARPEN, 1, 10, 0, 1000, 0, 15,
     "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, "
     "stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 "
     "#bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schärfen"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window EntrauschenSchärfen Schärfen")},
    {eCOLORBALANCE_CR, 2, -1, -100, 100, 0, 0, "stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Rot"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance CyanRot")},
    {eCOLORBALANCE_MG, 2, -1, -100, 100, 0, 0, "stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Grün"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance MagentaGrün")},
    {eCOLORBALANCE_YB, 2, -1, -100, 100, 0, 0, "stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Blau"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance GelbBlau")},
    {eCOLORBALANCE_WHITE, 2, -1, -100, 100, 0, 15, "stop:0 #9f9f9f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Weiß"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Weiß")},
    {eCOLORBALANCE_WHITE_CR, 2, -1, -100, 100, 0, 0, "stop:0 #7fdfdf, stop:1 #df7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Weiß CyanRot")},
    {eCOLORBALANCE_WHITE_MG, 2, -1, -100, 100, 0, 0, "stop:0 #df7fdf, stop:1 #7fdf7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün")},
    {eCOLORBALANCE_WHITE_YB, 2, -1, -100, 100, 0, 0, "stop:0 #dfdf7f, stop:1 #7f7fdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Weiß GelbBlau")},
    {eCOLORBALANCE_BLACK, 2, -1, -100, 100, 0, 15, "stop:0 #000000, stop:1 #5f5f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schwarz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Schwarz")},
    {eCOLORBALANCE_BLACK_CR, 2, -1, -100, 100, 0, 0, "stop:0 #1f5f5f, stop:1 #5f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Schwarz CyanRot")},
    {eCOLORBALANCE_BLACK_MG, 2, -1, -100, 100, 0, 0, "stop:0 #5f1f5f, stop:1 #1f5f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün")},
    {eCOLORBALANCE_BLACK_YB, 2, -1, -100, 100, 0, 0, "stop:0 #5f5f1f, stop:1 #1f1f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau")},
    {eEXPOSE_BRILLIANCE, 3, -1, 0, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Brillianz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "normal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "brilliant"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Brillianz")},
    {eEXPOSE_GAMMA, 3, -1, -100, 100, 0, 0, "stop:0 #0f0f0f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Helligkeit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Helligkeit")},
    {eEXPOSE_DYN_BRIGHTNESS, 3, -1, -100, 100, 0, 0, "stop:0 #2f2f2f, stop:1 #cfcfcf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Dynamische Helligkeit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Dynamische Helligkeit")},
    {eEXPOSE_CONTRAST, 3, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Kontrast"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Kontrast")},
    {eEXPOSE_SHADOWS, 3, -1, -100, 100, 0, 15, "stop:0 #000000, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkler"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "heller"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Schatten")},
    {eEXPOSE_LIGHTS, 3, -1, -100, 100, 0, 0, "stop:0 #404040, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkler"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "heller"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Lichter")},
    {eEXPOSE_BLACKPOINT, 3, -1, 0, 50, 0, 15, "stop:0 #000000, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schwarzpunkt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwarz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "grau"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Schwarzpunkt")},
    {eEXPOSE_WHITEPOINT, 3, -1, 50, 100, 100, 0, "stop:0 #808080, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Weißpunkt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "grau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weiß"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Belichtung Weißpunkt")},
    {eDETAIL_CLARITY, 4, 500, -100, 300, 0, 0,
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, "
     "stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Klarheit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weich"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "klar"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Klarheit")},
    {eDETAIL_CLARITY_SHADOWS, 4, 500, 0, 200, 100, 5, "stop:0 #1f1f1f, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Klarheit Schatten")},
    {eDETAIL_CLARITY_MIDTONES, 4, 500, 0, 200, 100, 0, "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mitteltöne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Klarheit Mitteltöne")},
    {eDETAIL_CLARITY_LIGHTS, 4, 500, 0, 200, 100, 0, "stop:0 #bfbfbf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Klarheit Lichter")},
    {eDETAIL_MICRODETAIL, 4, 50, -100, 300, 0, 20,
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 "
     "#8f8f8f, stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, "
     "stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 "
     "#afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mikrodetails"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Mikrodetails")},
    {eDETAIL_MICRODETAIL_SHADOWS, 4, 50, 0, 200, 100, 5, "stop:0 #1f1f1f, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Mikrodetails Schatten")},
    {eDETAIL_MICRODETAIL_MIDTONES, 4, 50, 0, 200, 100, 0, "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mitteltöne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne")},
    {eDETAIL_MICRODETAIL_LIGHTS, 4, 50, 0, 200, 100, 0, "stop:0 #bfbfbf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Detail Mikrodetails Lichter")},
    {eCOLOR_CA_GREEN, 5, -1, -1000, 1000, 0, 0, "stop:0 #bf3fbf, stop:0.5 #7f7f7f, stop:1 #3fbf3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Beugung Grün")},
    {eCOLOR_CA_BLUE, 5, -1, -1000, 1000, 0, 0, "stop:0 #bfbf3f, stop:0.5 #7f7f7f, stop:1 #3f3fbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Beugung Blau")},
    {eCOLOR_CA_RED, 5, -1, -1000, 1000, 0, 0, "stop:0 #3fbfbf, stop:0.5 #7f7f7f, stop:1 #bf3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Beugung Rot")},
    {eCOLOR_ABERRATION, 5, 30, 0, 100, 0, 0,
     "stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Aberrationsk."),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Aberrationskorrektur")},
    {eCOLOR_DYNAMIC, 5, -1, -100, 100, 0, 15,
     "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbdynamik"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Farbdynamik")},
    {eCOLOR_INTENSITY, 5, -1, -100, 300, 100, 0,
     "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Leuchtkraft"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Leuchtkraft")},
    {eCOLOR_SHADOWS, 5, -1, -100, 100, 0, 0,
     "stop:0 #3f3f3f, stop:0.5 #3f3f7f, stop:0.75 #3f7f3f, stop:1 #7f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farblos"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farbig"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Farbe Schatten")},
    {eCOLOR_LIGHTS, 5, -1, -100, 100, 0, 0,
     "stop:0 #ffffff, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farblos"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farbig"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Lichter")},
    {ePALETTE_RED, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Rot")},
    {ePALETTE_ORANGE, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ff7f00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Orange"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Palette Orange")},
    {ePALETTE_YELLOW, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ffff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Gelb")},
    {ePALETTE_GREEN, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #00ff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Grün")},
    {ePALETTE_CYAN, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #007fff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Himmelblau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Palette Himmelblau")},
    {ePALETTE_BLUE, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #0000ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Königsblau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Palette Königsblau")},
    {ePALETTE_PURPLE, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #7f00ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Violett"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Palette Violett")},
    {ePALETTE_MAGENTA, 6, -1, -100, 100, 0, 0, "stop:0 #7f7f7f, stop:1 #ff00ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Palette Magenta")},
    {eDISTORTION_VIGNETTE, 7, -1, -1000, 1000, 0, 0, "stop:0 #0f0f0f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Randlicht"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Randlicht")},
    {eDISTORTION_LENS, 7, -1, -1000, 1000, 0, 15,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Linsenkorrektur"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Tonne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Kissen"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Linsenkorrektur")},
    {eDISTORTION_ROTATE, 7, -1, -600, 600, 0, 0, "stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Drehung"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "'",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Drehung")},
    {eDISTORTION_VERTICAL, 7, -1, -1000, 1000, 0, 0,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Vertikal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "vorn"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hinten"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Vertikal")},
    {eDISTORTION_HORIZONTAL, 7, -1, -1000, 1000, 0, 0,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Horizontal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Horizontal")},
    {eDISTORTION_ZOOM, 7, -1, 500, 1500, 1000, 0,
     "stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Zoom"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "kleiner"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "größer"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Zoom")},
    {eDISTORTION_TRAPEZV, 7, -1, -1000, 1000, 0, 15,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Trapez L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Trapez Vertikal")},
    {eDISTORTION_TRAPEZH, 7, -1, -1000, 1000, 0, 0,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Trapez O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Trapez Horizontal")},
    {eDISTORTION_STRETCHH, 7, -1, -1000, 1000, 0, 0, "stop:0 #2f2f2f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Strecken L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Strecken Horizontal")},
    {eDISTORTION_STRETCHV, 7, -1, -1000, 1000, 0, 0, "stop:0 #2f2f2f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Strecken O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Strecken Vertikal")},
    {eDISTORTION_ASPECT, 7, -1, -1000, 1000, 0, 15, "stop:0 #7f7f7f, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Aspekt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schmal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "breit"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Aspekt")},
    {eDISTORTION_SCROLLH, 7, -1, -1000, 1000, 0, 15,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verschiebung L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts "), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Verschiebung L-R")},
    {eDISTORTION_SCROLLV, 7, -1, -1000, 1000, 0, 0,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verschiebung O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window Verzeichnung Verschiebung O-U")},
    {eFX_FOG, 8, 250, 0, 100, 0, 0, "stop:0 #8f8f8f, stop:1 #5f5f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Dunst & Nebel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX DunstNebel")},
    {eFX_HIGHLIGHTS, 8, 20, 0, 100, 0, 0, "stop:0 #dfdfdf, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Spitzlichter retten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window FX Spitzlichter Retten")},
    {eFX_SEPIA, 8, -1, 0, 100, 0, 15, "stop:0 #7f7f7f, stop:1 #9f8f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Sepia"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Sepia")},
    {eFX_GRAIN, 8, 20, 0, 100, 0, 0,
     "stop:0 #7f7f7f, stop:0.18 #8f8f8f, stop:0.32 #6f6f6f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, "
     "stop:0.65 #afafaf, stop:0.74 #4f4f4f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 "
     "#cfcfcf, stop:1 #2f2f2f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Filmkorn"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Filmkorn")},
    {eFX_ND_TOP, 8, -1, -100, 100, 0, 15, "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window FX Verlauf Oben")},
    {eFX_ND_BOTTOM, 8, -1, -100, 100, 0, 0, "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf unten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window FX Verlauf Unten")},
    {eFX_ND_LEFT, 8, -1, -100, 100, 0, 0, "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window FX Verlauf Links")},
    {eFX_ND_RIGHT, 8, -1, -100, 100, 0, 0, "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf rechts"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer",
                       "tooltip Raw Adjust Window FX Verlauf Rechts")},
};

// One white-balance channel spin box. Only the id and the style sheet differ between rows; range,
// default, group and tooltip are set alike in the constructor.
struct SSpinRow {
    ERawModuleFloatValue id;
    // Qt style sheet text for the box. It is read with fromLatin1, which suits the plain ASCII
    // here; non-ASCII text would need fromUtf8 as the slider units use.
    const char* styleSheet;
};

// Three rows, one per channel; each gets a solid 2px border in its channel's colour.
const SSpinRow kSpinBoxes[] = {
    {eWHITEBALANCE_RED, "QSpinBox { border-style: solid; border-width: 2px; border-color: red; }"},
    {eWHITEBALANCE_GREEN,
     "QSpinBox { border-style: solid; border-width: 2px; border-color: green; }"},
    {eWHITEBALANCE_BLUE,
     "QSpinBox { border-style: solid; border-width: 2px; border-color: blue; }"},
};

// Translates a table key in the given context. QCoreApplication::translate returns the source text
// when no installed translator has an entry, so a missing translation shows the key rather than an
// empty string.
QString translated(const char* context, const char* text)
{
    // The context passed here must equal the one in the matching QT_TRANSLATE_NOOP, since
    // QT_TRANSLATE_NOOP only marks the text for extraction and leaves the pointer unchanged.
    return QCoreApplication::translate(context, text);
}

}  // namespace

namespace RawDesc {

// Appends value unless it is present already, keeping the order of first insertion. contains()
// scans the whole list, so each call costs time linear in its length; the lists stay short because
// each id enters once.
void appendOnce(QVector<int32_t>& list, int32_t value)
{
    if (!list.contains(value))
        list.append(value);
}

// Records a control as used. Calling it again for the same id and group changes nothing, because
// both lists go through appendOnce.
void registerUsed(int32_t valueId, int32_t group, bool flag)
{
    // A true flag files the id in g_UsedBoolValues, false in g_UsedFloatValues; the wrong flag
    // puts the id in the other list without any error.
    appendOnce(flag ? g_UsedBoolValues : g_UsedFloatValues, valueId);
    // Runs whatever the flag is, so a group reached only through check boxes still appears in
    // g_UsedGroups.
    appendOnce(g_UsedGroups, group);
}

}  // namespace RawDesc

// Builds one descriptor per kSliders row in table order, so descriptors reach add() in the order
// the panel lays them out.
CRawModuleSliderDescContainer::CRawModuleSliderDescContainer()
{
    // Must equal the context in every QT_TRANSLATE_NOOP of kSliders; a mismatch leaves each slider
    // text untranslated.
    const char* context = "CRawModuleSliderDescContainer";
    for (const SSliderRow& r : kSliders) {
        // Declared inside the loop, so no field value carries over from the previous row.
        SRawModuleSliderDesc d;
        d.iValueId = r.id;
        d.iGroup = r.group;
        d.iMinImageSize = r.minImageSize;
        d.iMinimum = r.minimum;
        d.iMaximum = r.maximum;
        // Defaults stay in slider units, not fractions: the whitepoint default 100 is the top of
        // its range and the zoom default 1000 its middle.
        d.iDefault = r.defaultValue;
        d.iSpacing = r.spacing;
        // Gradient and unit are decoded as UTF-8 and not translated; caption, end texts and
        // tooltip go through translated() in this context.
        d.strGradient = QString::fromUtf8(r.gradient);
        d.strCaption = translated(context, r.caption);
        // The end texts are looked up separately from the caption, so a shared key such as "-" or
        // "+" resolves once for each row that uses it.
        d.strLeftText = translated(context, r.left);
        d.strRightText = translated(context, r.right);
        d.strUnit = QString::fromUtf8(r.unit);
        // The flag below depends on numeric enum order: any value id declared after
        // eDISTORTION_SCROLLV gets false, whatever its group, so moving an enum entry changes the
        // result.
        d.strToolTip = translated(context, r.toolTip);
        // The effect values have descriptors but no chain step: never offered.
        add(d, r.id <= eDISTORTION_SCROLLV);
    }
}

// Builds the three white-balance channel spin boxes. They share group 0 with the temperature
// slider, and each is added with flag true.
CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    for (const SSpinRow& r : kSpinBoxes) {
        SRawModuleSpinBoxDesc d;
        d.iValueId = r.id;
        d.iGroup = 0;
        // -1 matches the value most slider rows use for minImageSize.
        d.iMinImageSize = -1;
        d.iMinimum = 0;
        d.iMaximum = 255;
        // Range 0 to 255 with the default at the top, so each channel starts at 255.
        d.iDefault = 255;
        // Only the border colour differs between the three style sheets.
        d.strStyleSheet = QString::fromLatin1(r.styleSheet);
        // One key serves all three channels, so they show the same tooltip. Its context is the
        // spin box container's, separate from the slider context, so it needs its own translation
        // entry.
        d.strToolTip = QCoreApplication::translate("CRawModuleSpinBoxDescContainer",
                                                   "tooltip Raw Adjust Window Weißabgleich Farbe");
        // Flag true for each channel, as for the two check boxes.
        add(d, true);
    }
}

// Builds the two check boxes by hand rather than from a table. Both are added with flag true, so
// unlike the slider rows neither depends on enum order.
CRawModuleCheckBoxDescContainer::CRawModuleCheckBoxDescContainer()
{
    const char* context = "CRawModuleCheckBoxDescContainer";
    // Autofit joins group 7 with the distortion sliders, starts checked and uses spacing 20.
    SRawModuleCheckBoxDesc autofit;
    autofit.iValueId = eDISTORTION_AUTOFIT;
    autofit.iGroup = 7;
    autofit.bDefault = true;
    autofit.iSpacing = 20;
    // The literal context in each translate() call is what lupdate extracts, so caption and
    // tooltip keys must keep this exact context string to find their translations.
    autofit.strCaption =
        QCoreApplication::translate("CRawModuleCheckBoxDescContainer", "Automatisch einpassen");
    // Tooltip key in the same context; without a translation the key text is shown.
    autofit.strToolTip = QCoreApplication::translate("CRawModuleCheckBoxDescContainer",
                                                     "tooltip Raw Adjust Window DistortionAutofit");
    add(autofit, true);

    // Panorama mode uses group 9, which no slider or spin box in this file uses; it starts
    // unchecked and uses spacing 15.
    SRawModuleCheckBoxDesc panorama;
    panorama.iValueId = ePANORAMA_MODE;
    panorama.iGroup = 9;
    panorama.bDefault = false;
    panorama.iSpacing = 15;
    panorama.strCaption =
        QCoreApplication::translate("CRawModuleCheckBoxDescContainer", "360-Grad Panorama-Modus");
    panorama.strToolTip = QCoreApplication::translate("CRawModuleCheckBoxDescContainer",
                                                      "tooltip Raw Adjust Window PanoramaMode");
    add(panorama, true);
}

// Maps a fraction onto the integer range minimum..maximum. Example: minimum -100, maximum 100,
// value 0.25 gives p = -100 + 200 * 0.25 = -50, so the result is -50.
int rawPositionOfValue(int minimum, int maximum, float value)
{
    // value passes through clampFloat with the bounds 0 and 1 before scaling, so the interpolation
    // below works on a fraction.
    const float v = clampFloat(value, 0.0f, 1.0f);
    // The bounds convert to float; whole numbers up to 2^24 convert exactly, far above the largest
    // bound of 14500 in the tables.
    const float a = float(minimum);
    // Linear interpolation in float; for temperature with value 0.5, 1000 + 13500 * 0.5 = 7750.
    const float p = a + float(float(maximum) - a) * v;
    // Rounds half away from zero, because the int cast truncates toward zero: p = 49.5 becomes
    // int(50.0) = 50 and p = -49.5 becomes int(-50.0) = -50.
    const int rounded = int(p >= 0.0f ? p + 0.5f : p - 0.5f);
    // An inverted range returns minimum and discards p; otherwise clampInt keeps the rounded
    // position inside minimum..maximum.
    return maximum < minimum ? minimum : clampInt(rounded, minimum, maximum);
}
