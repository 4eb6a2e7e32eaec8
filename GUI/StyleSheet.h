// Interface styles: the four style settings, "stylecode.ini", and the
// expansion of the STYLE_ placeholders of style-sheet templates into the
// chosen style's colours, corner radii and font sizes.
#pragma once

#include <QString>

struct SStyleSettings
{
    int code = 2;            // 0..6 fixed styles, 99 custom colour
    int color = 0x3f3f3f;    // custom colour 0xRRGGBB
    bool border = false;     // rounded corners (custom colour only)
    int fontMode = 1;        // 0 small, 1 normal, 2 large
};

// The style in force for every expansion; the main window sets it.
const SStyleSettings& currentStyleSettings();
void setCurrentStyleSettings(const SStyleSettings& settings);

// Receives the engine colours every expansion derives (view background and
// frame colour, 0xRRGGBB). Installed by the program; null by default.
using StyleEngineColorSink = void (*)(int viewBackground, int frameColor);
void setStyleEngineColorSink(StyleEngineColorSink sink);

// Six lower-case hexadecimal digits of (r, g, b) scaled by factor.
QString colorHexCode(int r, int g, int b, float factor);

// The colour and radius part of the expansion for one base colour.
QString replaceStyleColors(QString sheet, int r, int g, int b, bool rounded);

// Expands every placeholder for the given (or the current) style. The mask
// is accepted for compatibility and has no effect.
QString expandStyleSheet(const QString& sheet, const SStyleSettings& settings);
QString expandStyleSheet(const QString& sheet, int mask = 2147483647);

// "stylecode.ini" readers and writer (path of the file).
int styleCodeFromFile(const QString& path);
int styleColorFromFile(const QString& path);
bool styleBorderFromFile(const QString& path);
// The settings become the current ones; false (with the reason) when the
// file could not be written whole, which then keeps its previous contents.
bool saveStyleCodeToFile(const QString& path, const SStyleSettings& settings, QString* error = nullptr);
