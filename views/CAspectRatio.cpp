/*
 * Maps each of the 72 aspect presets to a width and a height through g_presets, a table indexed by
 * preset value, so its rows must stay in the enum's order. SetPreset reads a row, or for eIMAGE
 * the A and B that SetImageSize derived from the image, and stores the pair through Set; Ratio
 * then turns width and height into one number. ItemText and Items build the combo's texts from the
 * same table, and g_separators marks where each group of rows begins. LimitValues keeps two typed
 * sides within a given ratio range.
 */
#include "CAspectRatio.h"

#include "GUI/Helpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// Bounds applied by Set to every stored side, whichever preset or typed value it comes from.
constexpr float kMinimumSide = 1.0f;
constexpr float kMaximumSide = 999.99f;

struct SPreset {
    const char* key;
    // An empty string means no suffix; ItemText tests only its first character.
    const char* suffix;  // empty: none
    bool portrait;       // QT_TRANSLATE_NOOP("CCropWindow", "(hoch)") twin
    float width;
    float height;
};

// Indexed directly by preset value. Row 0 (Free) holds -1, -1, row 1 (eIMAGE) holds 0, 0 and is
// never read because SetPreset uses A and B instead, and row 2 starts typed values at 1, 1.
const SPreset g_presets[CAspectRatio::eCOUNT] = {
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Free"), "", false, -1, -1},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Free_AB_Fixed"), "", false, 0, 0},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Free_AB"), "", false, 1, 1},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(10 x 7)", false, 10, 7},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(7 x 10)", false, 7, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(13 x 9)", false, 13, 9},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(9 x 13)", false, 9, 13},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(13 x 10)", false, 13, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(10 x 13)", false, 10, 13},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(15 x 10)", false, 15, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(10 x 15)", false, 10, 15},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(18 x 13)", false, 18, 13},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(13 x 18)", false, 13, 18},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(19 x 13)", false, 19, 13},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(13 x 19)", false, 13, 19},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(24 x 18)", false, 24, 18},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(18 x 24)", false, 18, 24},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(30 x 20)", false, 30, 20},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(20 x 30)", false, 20, 30},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Kleinst"), "", false, 4, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Kleinst"), "", true, 3, 4},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Klassisch"), "", false, 6, 6},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Rechteckig"), "", false, 7, 6},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Rechteckig"), "", true, 6, 7},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Gross"), "", false, 9, 6},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Gross"), "", true, 6, 9},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Pocket_Film"), "", false, 17, 13},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Pocket_Film"), "", true, 13, 17},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Instamatic_Filme"), "", false, 28, 28},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Kleinbild_Halbformate"), "", false, 24, 24},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Minox_Filme"), "", false, 11, 8},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Minox_Filme"), "", true, 8, 11},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "2:1", false, 2, 1},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "1:2", false, 1, 2},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "3:2", false, 3, 2},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "2:3", false, 2, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "4:3", false, 4, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "3:4", false, 3, 4},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_A4"), "", false, 29.7f, 21},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_A4"), "", true, 21, 29.7f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_B4"), "", false, 35.3f, 25},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_B4"), "", true, 25, 35.3f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_C4"), "", false, 32.4f, 22.9f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_C4"), "", true, 22.9f, 32.4f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_D4"), "", false, 27.2f, 19.2f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_D4"), "", true, 19.2f, 27.2f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Goldener_Schnitt"), "", false, 16.18f, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Goldener_Schnitt"), "", true, 10, 16.18f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte"), "", false, 14.8f, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte"), "", true, 10, 14.8f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_Gross"), "", false, 23.5f, 12.5f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_Gross"), "", true, 12.5f, 23.5f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US"), "", false, 15.24f, 10.16f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US"), "", true, 10.16f, 15.24f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US_Gross"), "", false, 17.78f,
     12.7f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US_Gross"), "", true, 12.7f,
     17.78f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "3:2", false, 3, 2},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "2:3", true, 2, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "4:3", false, 4, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "3:4", true, 3, 4},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "5:3", false, 5, 3},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "3:5", true, 3, 5},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "5:4", false, 5, 4},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "4:5", true, 4, 5},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "16:9", false, 16, 9},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "9:16", true, 9, 16},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "16:10", false, 16, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "10:16", true, 10, 16},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "17:10", false, 17, 10},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "10:17", true, 10, 17},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "25:16", false, 25, 16},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "16:25", true, 16, 25},
};

// Preset values before which Items inserts a separator, so each group in the combo begins at one
// of these values; a value outside 0 .. 71 would simply never match.
const int g_separators[] = {3, 19, 26, 32, 38, 46, 48, 56};

// Keys marked with QT_TRANSLATE_NOOP in the tables are looked up here at run time, in the same
// "CCropWindow" context they were marked in.
QString translated(const char* key) { return QCoreApplication::translate("CCropWindow", key); }

}  // namespace

void CAspectRatio::Set(float w, float h, int value)
{
    // Because both sides are clamped, the Free row's -1, -1 is stored as 1 and 1; Ratio still
    // reports -1 for Free through its preset test.
    width = clampFloat(w, kMinimumSide, kMaximumSide);
    height = clampFloat(h, kMinimumSide, kMaximumSide);
    preset = value;
}

void CAspectRatio::SetPreset(int value)
{
    // Cleared first, so an out-of-range value returns with -1, -1 while preset keeps its old
    // value.
    width = height = -1.0f;
    if (value < 0 || value >= eCOUNT)
        return;
    // eIMAGE takes the image's own ratio; e.g. after SetImageSize(3000, 2000) it stores 1.5 and 1.
    if (value == eIMAGE)
        Set(A, B, value);
    else
        Set(g_presets[value].width, g_presets[value].height, value);
}

float CAspectRatio::Ratio() const
{
    // The negated comparisons also reject NaN. Otherwise, e.g., 16:9 gives about 1.778 and 21 x
    // 29.7 about 0.707.
    if (preset == eFREE || !(width > 0.0f) || !(height > 0.0f))
        return -1.0f;
    return width / height;
}

void CAspectRatio::SetImageSize(int w, int h)
{
    A = B = 1.0f;
    // No image, or a size below 1, leaves the neutral 1 : 1.
    if (w < 1 || h < 1)
        return;
    // The longer side over the shorter goes into A or B and the other stays 1, so both stay within
    // Set's range: 3000 x 2000 gives A 1.5, B 1; 2000 x 3000 gives A 1, B 1.5.
    const float q = float(w) / float(h);
    if (q >= 1.0f)
        A = q;
    else
        B = float(h) / float(w);
}

QString CAspectRatio::ItemText(int value)
{
    if (value < 0 || value >= eCOUNT)
        return QString();
    const SPreset& p = g_presets[value];
    QString text = translated(p.key);
    // E.g. value 3 yields the translated key followed by " (10 x 7)".
    if (*p.suffix)
        text += " " + QString::fromUtf8(p.suffix);
    // Portrait rows get the translated marker appended after any suffix.
    if (p.portrait)
        text += " " + translated(QT_TRANSLATE_NOOP("CCropWindow", "(hoch)"));
    return text;
}

QList<CAspectRatio::SItem> CAspectRatio::Items(bool enabled)
{
    QList<SItem> items;
    // When disabled only value 0 is listed, and since 0 is not a separator value the list holds a
    // single item.
    const int count = enabled ? eCOUNT : 1;
    for (int value = 0; value < count; ++value) {
        // The separator goes in before its value: the enabled list has 72 presets plus 8
        // separators, 80 items, the first separator standing between values 2 and 3.
        if (std::find(std::begin(g_separators), std::end(g_separators), value) !=
            std::end(g_separators))
            items << SItem{true, 0, QString()};
        items << SItem{false, value, ItemText(value)};
    }
    return items;
}

bool CAspectRatio::LimitValues(int which, float& a, float& b, float minimumRatio,
                               float maximumRatio)
{
    // which 1 clamps a between minimumRatio * b and maximumRatio * b: with b 10 and range 0.5 ..
    // 2, a 25 becomes 20. which 0 clamps b between a / maximumRatio and a / minimumRatio: a 10
    // gives 5 .. 20. Rounding follows the clamp, and true is returned even when nothing moved.
    if (which == 1)
        a = roundToDecimals(clampFloat(a, minimumRatio * b, maximumRatio * b), 2);
    else if (which == 0)
        b = roundToDecimals(clampFloat(b, a / maximumRatio, a / minimumRatio), 2);
    else
        return false;
    return true;
}
