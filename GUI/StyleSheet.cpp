/*
 * Expands placeholder tokens in Qt style-sheet templates into colours, corner radii and font
 * sizes, and reads and writes the style settings in an INI file. The base colour is one of seven
 * fixed colours chosen by style code, or a packed 0xRRGGBB user colour for code 99. The average of
 * its channels picks each rule's light or dark factor. That factor scales every channel, clamped
 * to 0..255, into a six-digit hex code. The settings live in a file-scope global that saving
 * updates and the mask-taking expandStyleSheet reads; an optional sink receives colours derived
 * during replacement.
 */
#include "StyleSheet.h"

#include "engine/MP_WholeFile.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstdio>

namespace {

// Shared by currentStyleSettings, the mask-taking expandStyleSheet and saveStyleCodeToFile.
SStyleSettings g_settings;
// Called during colour replacement only when set.
StyleEngineColorSink g_engineSink = nullptr;

struct SRgb
{
    int r, g, b;
};

// Base colours of the fixed styles 0..6.
const SRgb kFixedBase[7] = {{88, 85, 101},  {100, 97, 75}, {101, 101, 101}, {191, 191, 191},
                            {79, 79, 100},  {100, 69, 69}, {100, 84, 70}};

// One colour placeholder: its name, whether it derives from the grey of the
// base average, and its factors for a dark and a light base.
struct SColorRule
{
    const char* name;
    bool grey;
    float dark;
    float light;
};

// Replacement order matters: longer placeholders come before their prefixes.
const SColorRule kBackgroundRules[] = {
    {"STYLE_BACKGROUND+9", false, 1.00f, 0.89f}, {"STYLE_BACKGROUND+6", false, 0.80f, 0.86f},
    {"STYLE_BACKGROUND+5", false, 0.65f, 0.85f}, {"STYLE_BACKGROUND+4", false, 0.60f, 0.84f},
    {"STYLE_BACKGROUND+3", false, 0.55f, 0.83f}, {"STYLE_BACKGROUND+2", false, 0.50f, 0.82f},
    {"STYLE_BACKGROUND+1", false, 0.45f, 0.81f}, {"STYLE_BACKGROUND", false, 0.40f, 0.80f},
    {"STYLE_BORDERCOLOR+3", false, 0.38f, 0.73f}, {"STYLE_BORDERCOLOR+2", false, 0.37f, 0.72f},
    {"STYLE_BORDERCOLOR+1", false, 0.36f, 0.71f}, {"STYLE_BORDERCOLOR", false, 0.25f, 0.70f},
};

// "+1" and "-1" precede the plain name; otherwise "STYLE_BOXCOLOR+1" would become a hex code
// followed by a stray "+1".
const SColorRule kBoxRules[] = {
    {"STYLE_BOXCOLOR+1", false, 0.51f, 0.91f},
    {"STYLE_BOXCOLOR-1", false, 0.49f, 0.89f},
    {"STYLE_BOXCOLOR", false, 0.50f, 0.90f},
};

// These derive from the grey average. Dark bases use factors near 2 so that text is lighter than
// the background. For example, average 101 with factor 2.00 gives 202, "cacaca".
const SColorRule kTextRules[] = {
    {"STYLE_TEXTCOLOR-9", true, 1.55f, 0.31f}, {"STYLE_TEXTCOLOR-8", true, 1.60f, 0.32f},
    {"STYLE_TEXTCOLOR-4", true, 1.80f, 0.36f}, {"STYLE_TEXTCOLOR-1", true, 1.95f, 0.39f},
    {"STYLE_TEXTCOLOR+1", true, 2.05f, 0.41f}, {"STYLE_TEXTCOLOR+2", true, 2.10f, 0.42f},
    {"STYLE_TEXTCOLOR", true, 2.00f, 0.40f},
};

const SColorRule kMainRules[] = {
    {"STYLE_MAINCOLOR-2", false, 0.78f, 0.98f}, {"STYLE_MAINCOLOR-1", false, 0.79f, 0.99f},
    {"STYLE_MAINCOLOR+1", false, 0.81f, 1.01f}, {"STYLE_MAINCOLOR+2", false, 0.82f, 1.02f},
    {"STYLE_MAINCOLOR+3", false, 0.83f, 1.03f}, {"STYLE_MAINCOLOR+5", false, 0.93f, 1.15f},
    {"STYLE_MAINCOLOR", false, 0.80f, 1.00f},
};

struct SRadiusRule
{
    const char* name;
    const char* rounded;
    const char* square;
};

// The rounded column applies only to code 99 with the border flag set; the fixed styles always use
// the square column.
const SRadiusRule kRadiusRules[] = {
    {"STYLE_BORDERRADIUS-3", "4px", "0px"}, {"STYLE_BORDERRADIUS-2", "5px", "0px"},
    {"STYLE_BORDERRADIUS-1", "5px", "1px"}, {"STYLE_BORDERRADIUS+1", "6px", "6px"},
    {"STYLE_BORDERRADIUS", "6px", "1px"},
};

struct SFontRule
{
    const char* name;
    const char* sizes[3];
};

// Each rule's three sizes are indexed by fontMode 0..2.
const SFontRule kFontRules[] = {
    {"STYLE_FONTSIZEMENU", {"11px", "13px", "16px"}},
    {"STYLE_FONTSIZETOOLTIP", {"10px", "11px", "13px"}},
    {"STYLE_FONTSIZEHEADLINE", {"10px", "11px", "13px"}},
    {"STYLE_FONTSIZESPINBOX", {"11px", "11px", "13px"}},
};

int scaleChannel(int channel, float factor)
{
    // Truncates before clamping, so 101 * 0.4 gives 40, and 191 * 2.0 is capped at 255.
    return std::clamp(int(double(channel) * double(factor)), 0, 255);
}

int packScaled(int r, int g, int b, float factor)
{
    return (scaleChannel(r, factor) << 16) | (scaleChannel(g, factor) << 8) | scaleChannel(b, factor);
}

// The template keeps each table's size, so every table can be passed without a count.
template <size_t N>
void applyColorRules(QString& sheet, const SColorRule (&rules)[N], const SRgb& base, int average,
                     bool light)
{
    for (const SColorRule& rule : rules) {
        const SRgb& from = rule.grey ? SRgb{average, average, average} : base;
        sheet.replace(QLatin1String(rule.name),
                      colorHexCode(from.r, from.g, from.b, light ? rule.light : rule.dark));
    }
}

SRgb baseColorOf(const SStyleSettings& s, bool* rounded)
{
    *rounded = false;
    // Code 99 unpacks the stored 0xRRGGBB colour, and only this case can give rounded corners.
    if (s.code == 99) {
        *rounded = s.border;
        return SRgb{(s.color >> 16) & 0xff, (s.color >> 8) & 0xff, s.color & 0xff};
    }
    // A stored index outside the known styles falls back to the default style.
    const int index = (s.code >= 0 && s.code <= 6) ? s.code : 2;
    // Among these bases only style 3 (average 191) counts as light; the others average 79 to 101.
    return kFixedBase[index];
}

bool settingsFileExists(const QString& path) { return QFileInfo::exists(path); }

}  // namespace

const SStyleSettings& currentStyleSettings() { return g_settings; }
void setCurrentStyleSettings(const SStyleSettings& settings) { g_settings = settings; }
void setStyleEngineColorSink(StyleEngineColorSink sink) { g_engineSink = sink; }

QString colorHexCode(int r, int g, int b, float factor)
{
    // For example, (88, 85, 101) at 0.4 packs 35, 34, 40 into "232228"; small values are padded,
    // so 0x001a2b gives "001a2b".
    return QString::number(packScaled(r, g, b, factor), 16).rightJustified(6, QLatin1Char('0'));
}

QString replaceStyleColors(QString sheet, int r, int g, int b, bool rounded)
{
    const SRgb base{r, g, b};
    // Integer average; 128 and above chooses the light factors.
    const int average = (r + g + b) / 3;
    const bool light = average >= 128;

    applyColorRules(sheet, kBackgroundRules, base, average, light);
    if (g_engineSink)
        g_engineSink(packScaled(r, g, b, light ? 0.8f : 0.4f), light ? 0x5f5f5f : 0xafafaf);
    applyColorRules(sheet, kBoxRules, base, average, light);
    // Fixed colours picked only by brightness, not derived from the base.
    sheet.replace(QLatin1String("STYLE_PROBARTEXTCOL"), QLatin1String(light ? "212121" : "f1e7df"));
    applyColorRules(sheet, kTextRules, base, average, light);
    sheet.replace(QLatin1String("STYLE_SELECTCOLOR"), QLatin1String(light ? "7fff7f" : "57af57"));
    applyColorRules(sheet, kMainRules, base, average, light);
    for (const SRadiusRule& rule : kRadiusRules)
        sheet.replace(QLatin1String(rule.name), QLatin1String(rounded ? rule.rounded : rule.square));
    return sheet;
}

QString expandStyleSheet(const QString& sheet, const SStyleSettings& settings)
{
    bool rounded = false;
    const SRgb base = baseColorOf(settings, &rounded);
    QString out = replaceStyleColors(sheet, base.r, base.g, base.b, rounded);
    // A fontMode outside 0..2 leaves the font placeholders in the text unreplaced.
    if (settings.fontMode >= 0 && settings.fontMode <= 2) {
        for (const SFontRule& rule : kFontRules)
            out.replace(QLatin1String(rule.name), QLatin1String(rule.sizes[settings.fontMode]));
    }
    return out;
}

QString expandStyleSheet(const QString& sheet, int /*mask*/)
{
    // The mask is ignored; the stored global settings decide everything.
    return expandStyleSheet(sheet, g_settings);
}

int styleCodeFromFile(const QString& path)
{
    // A missing file gives style 2, but an existing file without the key gives 0.
    int code = 2;
    if (settingsFileExists(path))
        code = QSettings(path, QSettings::IniFormat).value(QStringLiteral("stylecode"), 0).toInt();
    std::printf("StyleCodeFromFolderSettings: %d\n", code);
    std::fflush(stdout);
    return code;
}

int styleColorFromFile(const QString& path)
{
    // Likewise, a missing file gives 0x3f3f3f and a file without the key gives 0.
    int color = 0x3f3f3f;
    if (settingsFileExists(path))
        color = QSettings(path, QSettings::IniFormat).value(QStringLiteral("stylecolor"), 0).toInt();
    std::printf("StyleColorFromFolderSettings: %x\n", unsigned(color));
    std::fflush(stdout);
    return color;
}

bool styleBorderFromFile(const QString& path)
{
    bool border = false;
    if (settingsFileExists(path))
        border = QSettings(path, QSettings::IniFormat).value(QStringLiteral("styleborder"), false).toBool();
    std::printf("StyleBorderFromFolderSettings: %d\n", border ? 1 : 0);
    std::fflush(stdout);
    return border;
}

bool saveStyleCodeToFile(const QString& path, const SStyleSettings& settings, QString* error)
{
    // The global settings change before the write and stay changed whatever the write returns.
    g_settings = settings;
    return MP_WriteIniWhole(
        path,
        [&settings](QSettings& file) {
            file.setValue(QStringLiteral("stylecode"), settings.code);
            file.setValue(QStringLiteral("stylecolor"), settings.color);
            file.setValue(QStringLiteral("styleborder"), settings.border);
            file.setValue(QStringLiteral("stylefontsize"), settings.fontMode);
        },
        MP_IniKeep, error);
}
