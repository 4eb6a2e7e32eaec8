/*
 * Tests expandStyleSheet, which replaces STYLE_ placeholders, with optional +n or -n suffixes, by
 * colours, radii and font sizes. These are derived from SStyleSettings: a fixed style code or a
 * custom colour, a border flag and a font mode. During expansion, the view background and frame
 * colours are also passed to a registered sink. Other tests cover colorHexCode scaling, the use of
 * the current style by default, and storing the style code, colour and border flag in an INI file.
 */
#include "GUI/StyleSheet.h"

#include "GuiTestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Filled by the sink during expansion; -1 means it has not been called yet.
int g_viewBackground = -1;
int g_frameColor = -1;
void captureEngineColors(int background, int frame)
{
    g_viewBackground = background;
    g_frameColor = frame;
}

// Builds settings with a colour of 0, no border and font mode 1 unless the caller gives other
// values.
SStyleSettings style(int code, int color = 0, bool border = false, int fontMode = 1)
{
    SStyleSettings s;
    s.code = code;
    s.color = color;
    s.border = border;
    s.fontMode = fontMode;
    return s;
}

}  // namespace

TEST(StyleSheet, ColorHexCodeTruncates)
{
    // Each channel is scaled and truncated: 0.45f lies just below 0.45, so 100 × 0.45f truncates
    // to 44, which is 0x2c. 250 × 1.15 exceeds 255 and is clamped to ff.
    EXPECT_EQ(colorHexCode(100, 100, 100, 0.45f), QString("2c2c2c"));
    EXPECT_EQ(colorHexCode(100, 100, 100, 0.65f), QString("404040"));
    EXPECT_EQ(colorHexCode(0, 0, 10, 1.0f), QString("00000a"));
    EXPECT_EQ(colorHexCode(250, 250, 250, 1.15f), QString("ffffff"));
}

TEST(StyleSheet, PlaceholderTable)
{
    setStyleEngineColorSink(&captureEngineColors);
    struct Case
    {
        SStyleSettings settings;
        const char* sheet;
        const char* expected;
    };
    const Case cases[] = {
        // Fixed style 2: (101, 101, 101), dark column.
        {style(2), "#STYLE_BACKGROUND", "#282828"},
        {style(2), "#STYLE_BACKGROUND+9", "#656565"},
        {style(2), "#STYLE_BORDERCOLOR+1;#STYLE_BORDERCOLOR", "#242424;#191919"},
        {style(2), "STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", "f1e7df 57af57"},
        {style(2), "STYLE_TEXTCOLOR-4", "b5b5b5"},
        {style(2), "STYLE_BOXCOLOR-1 STYLE_BOXCOLOR", "313131 323232"},
        // Fixed style 3: (191, 191, 191), light column.
        {style(3), "#STYLE_BACKGROUND", "#989898"},
        {style(3), "STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", "212121 7fff7f"},
        // Custom colours: the average decides the column.
        {style(99, 0x7f8081), "STYLE_BACKGROUND", "656667"},
        {style(99, 0x7f7f80), "STYLE_BACKGROUND", "323233"},
        {style(99, 0xfafafa), "STYLE_MAINCOLOR+5", "ffffff"},
        // Radii: rounded only for the custom colour with its border flag.
        {style(2, 0, true), "STYLE_BORDERRADIUS STYLE_BORDERRADIUS-2", "1px 0px"},
        {style(99, 0x646464, true), "STYLE_BORDERRADIUS STYLE_BORDERRADIUS-3", "6px 4px"},
        {style(99, 0x646464, false), "STYLE_BORDERRADIUS+1", "6px"},
        // Font sizes by mode; a mode outside 0..2 leaves them.
        {style(2, 0, false, 0), "STYLE_FONTSIZEMENU STYLE_FONTSIZESPINBOX", "11px 11px"},
        {style(2, 0, false, 2), "STYLE_FONTSIZEMENU STYLE_FONTSIZETOOLTIP", "16px 13px"},
        {style(2, 0, false, 5), "STYLE_FONTSIZEMENU", "STYLE_FONTSIZEMENU"},
        // An unknown suffix keeps its tail after the shorter placeholder.
        {style(2), "STYLE_BACKGROUND+7", "282828+7"},
        {style(2), "no placeholders here", "no placeholders here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandStyleSheet(QString(c.sheet), c.settings), QString(c.expected)) << c.sheet;

    // Each expansion passes the view background and the frame colour to the sink; for style 2 the
    // background matches STYLE_BACKGROUND, 0x282828.
    expandStyleSheet(QString("x"), style(2));
    EXPECT_EQ(g_viewBackground, 0x282828);
    EXPECT_EQ(g_frameColor, 0xafafaf);
    expandStyleSheet(QString("x"), style(3));
    EXPECT_EQ(g_viewBackground, 0x989898);
    EXPECT_EQ(g_frameColor, 0x5f5f5f);
    // The sink is cleared so that later expansions no longer write into these globals.
    setStyleEngineColorSink(nullptr);
}

TEST(StyleSheet, CurrentStyleIsUsedByDefault)
{
    // The global style is saved and restored so that other tests see it unchanged.
    const SStyleSettings saved = currentStyleSettings();
    setCurrentStyleSettings(style(3));
    EXPECT_EQ(expandStyleSheet(QString("STYLE_BACKGROUND")), QString("989898"));
    EXPECT_EQ(expandStyleSheet(QString("STYLE_BACKGROUND"), 3), QString("989898"));
    setCurrentStyleSettings(saved);
}

TEST(StyleSheet, StyleCodeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stylecode.ini");
    // A missing file gives code 2, colour 0x3f3f3f and no border. A file without those keys gives
    // 0 for both code and colour.
    EXPECT_EQ(styleCodeFromFile(path), 2);
    EXPECT_EQ(styleColorFromFile(path), 0x3f3f3f);
    EXPECT_FALSE(styleBorderFromFile(path));

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nother=1\n");
    }
    EXPECT_EQ(styleCodeFromFile(path), 0);
    EXPECT_EQ(styleColorFromFile(path), 0);

    const SStyleSettings saved = currentStyleSettings();
    // 4144959 equals 0x3f3f3f. Saving also sets the current font mode to 2, which is why the saved
    // style is restored afterwards.
    saveStyleCodeToFile(path, style(99, 4144959, true, 2));
    EXPECT_EQ(styleCodeFromFile(path), 99);
    EXPECT_EQ(styleColorFromFile(path), 4144959);
    EXPECT_TRUE(styleBorderFromFile(path));
    EXPECT_EQ(currentStyleSettings().fontMode, 2);
    setCurrentStyleSettings(saved);
}
