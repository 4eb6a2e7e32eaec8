/*
 * Describes every texture file in compact rows, where a row is either one file or a numbered run
 * on consecutive slots. expandRows turns them into one entry per file, which textureList builds
 * once and keeps. CTextureLoader walks that list by group. Group names and their settings keys
 * come from textureGroupName and textureGroupKey. fixedTextureSlots names the slots a group
 * switches on before loading. A slot can appear in more than one group: slot 18 is used for both
 * "2d_paper01" and "an_paper01", and 680 for both "li_lierr01" and "an_lierr01".
 */
#include "TextureList.h"

#include <cstdio>

namespace {

// One row of the list: a file name, or a numbered run "<prefix><first>" to
// "<prefix><last>" written with `digits` digits, on consecutive slots.
struct SRow
{
    ETextureGroup group;
    const char* prefix;
    // first and last are inclusive bounds of the run.
    int first;  // -1: a single file named prefix + ".dat"
    int last;
    // The zero-padded width of the number: 1 gives "2d_bubble1", 2 gives "2d_Fabric01".
    int digits;
    // The slot of the first file. The file numbered n takes slot + (n - first).
    int slot;
    // The size stored in the file, before any halving.
    int width;
    int height;
    // Handed unchanged to the engine's slot allocation.
    int displayMode;
    // Halve the 16-bit data on load (sides divided by 2, rounded down).
    bool halved;
    // Keep only the high byte of each 16-bit sample.
    bool toRGB24;
};

using G = ETextureGroup;

// clang-format off
constexpr SRow kRows[] = {
    {G::Tex2d, "2d_structure", -1, -1, 0,   2,  993,  993, 0, true,  false},
    {G::Tex2d, "2d_cubes",     -1, -1, 0,   3,  512,  512, 0, false, false},
    {G::Tex2d, "2d_Fabric",     1,  7, 2,   4,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_crack",      1,  7, 2,  11,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_paper",      1,  7, 2,  18,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_metal",      1,  7, 2,  25,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_puzzle1",   -1, -1, 0,  33, 1024,  768, 0, true,  true},
    {G::Tex2d, "2d_puzzle2",   -1, -1, 0,  34,  768, 1024, 0, true,  true},
    {G::Tex2d, "2d_puzzle3",   -1, -1, 0,  35,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_puzzle4",   -1, -1, 0,  36, 1024, 1024, 0, true,  true},
    {G::Tex2d, "2d_puzzle5",   -1, -1, 0,  37, 1024,  768, 0, true,  true},
    {G::Tex2d, "2d_puzzle6",   -1, -1, 0,  38,  768, 1024, 0, true,  true},
    {G::Tex2d, "2d_puzzle7",   -1, -1, 0,  39,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_bubble",     1,  6, 1,  40,  128,  128, 0, false, false},
    {G::Tex2d, "2d_linen",      1,  7, 2,  46,  512,  512, 0, true,  true},
    {G::Tex2d, "2d_wave",       1,  4, 2, 400, 1024, 1024, 0, true,  true},
    {G::Tex2d, "2d_pbrush",     1, 32, 2, 440,   64,   64, 0, false, false},
    {G::Tex2d, "2d_chalk",      1,  4, 2, 510,  512,  512, 1, true,  true},
    {G::Tex2d, "2d_theme",      1,  4, 2, 540,  384,  384, 1, true,  false},
    {G::Cd0,   "cd0_flag",      1, 32, 2, 360, 1024,  768, 1, true,  true},
    {G::Cd0,   "cd0_motiv_",    1, 10, 2, 420, 1024,  768, 1, true,  true},
    {G::Cd2,   "cd2_hwmotiv",   1, 18, 2, 480, 1024, 1024, 1, true,  true},
    {G::An,    "an_paper",      1,  7, 2,  18,  512,  512, 0, true,  true},
    {G::An,    "an_lierr",      1, 10, 2, 680, 1024, 1024, 1, true,  true},
    {G::An,    "an_stone",      1, 28, 2, 200,  512,  512, 0, true,  true},
    {G::An,    "an_Staub",      1,  7, 2,  61,  512,  512, 0, false, false},
    {G::An,    "an_Bokeh",      1, 32, 2,  68,   64,   64, 0, false, false},
    {G::An,    "an_light",      1, 30, 2, 110,  512,  512, 1, true,  false},
    {G::An,    "an_tone",       1, 32, 2, 140,  128,  128, 1, false, false},
    {G::An,    "an_vignette",   1, 21, 2, 240,  320,  320, 1, true,  true},
    {G::An,    "an_double",     1, 12, 2, 280,  768,  768, 2, true,  true},
    {G::An,    "an_frame",      1, 30, 2, 300, 1024, 1024, 1, true,  true},
    {G::An,    "an_obscura",    1,  6, 2, 340, 1024, 1024, 3, false, true},
    {G::Nat,   "nat_snow",     -1, -1, 0,  32,  576,  640, 1, false, false},
    {G::Nat,   "nat_moon",     -1, -1, 0,   1, 1000, 1000, 0, true,  true},
    {G::Nat,   "nat_fog",       1,  8, 2, 520,  512,  512, 1, true,  true},
    {G::Li,    "li_glow01",    -1, -1, 0, 600, 1400, 1400, 1, true,  true},
    {G::Li,    "li_glow02",    -1, -1, 0, 601, 1200, 1200, 1, true,  true},
    {G::Li,    "li_glow03",    -1, -1, 0, 602, 1000, 1000, 1, true,  true},
    {G::Li,    "li_glow",       4,  5, 2, 603, 1200, 1200, 1, true,  true},
    {G::Li,    "li_glow06",    -1, -1, 0, 605,  900,  900, 1, true,  true},
    {G::Li,    "li_glow07",    -1, -1, 0, 606, 1100, 1100, 1, true,  true},
    {G::Li,    "li_glow08",    -1, -1, 0, 607,  900,  900, 1, true,  true},
    {G::Li,    "li_glow09",    -1, -1, 0, 608, 1200, 1200, 1, true,  true},
    {G::Li,    "li_glow10",    -1, -1, 0, 609, 1100, 1100, 1, true,  true},
    {G::Li,    "li_glow11",    -1, -1, 0, 610, 1300, 1300, 1, true,  true},
    {G::Li,    "li_glow12",    -1, -1, 0, 611,  600,  600, 1, true,  true},
    {G::Li,    "li_border",     1, 10, 2, 630, 1000, 1000, 1, true,  true},
    {G::Li,    "li_bokeh",      1, 18, 2, 660,   64,   64, 0, false, false},
    {G::Li,    "li_lierr",      1, 10, 2, 680, 1024, 1024, 1, true,  true},
    {G::Li,    "li_firework",   1, 18, 2, 720,  512,  512, 1, true,  true},
    {G::Li,    "li_spot",       1,  8, 2, 760,  600,  600, 1, false, true},
};
// clang-format on

std::vector<STextureEntry> expandRows()
{
    std::vector<STextureEntry> entries;
    for (const SRow& row : kRows) {
        // A single row keeps its slot: "2d_cubes" becomes "2d_cubes.dat" on slot 3.
        if (row.first < 0) {
            entries.push_back({std::string(row.prefix) + ".dat", row.group, row.slot, row.width,
                               row.height, row.displayMode, row.halved, row.toRGB24});
            continue;
        }
        // "2d_Fabric" 1..7 on slot 4 gives "2d_Fabric01.dat" on slot 4 through "2d_Fabric07.dat"
        // on slot 10. "li_glow" 4..5 gives "li_glow04.dat" on 603 and "li_glow05.dat" on 604.
        for (int n = row.first; n <= row.last; ++n) {
            char number[16];
            // "%0*d" takes the pad width from digits. 16 characters hold any int.
            std::snprintf(number, sizeof number, "%0*d", row.digits, n);
            entries.push_back({std::string(row.prefix) + number + ".dat", row.group,
                               row.slot + (n - row.first), row.width, row.height, row.displayMode,
                               row.halved, row.toRGB24});
        }
    }
    return entries;
}

}  // namespace

const char* textureGroupName(ETextureGroup group)
{
    static const char* const kNames[kTextureGroupCount] = {
        "textures_2d", "textures_cd0", "textures_cd2", "textures_an", "textures_nat", "textures_li"};
    const int index = static_cast<int>(group);
    // The names are indexed by the enum's integer value. A value outside the table gives "".
    return index >= 0 && index < kTextureGroupCount ? kNames[index] : "";
}

// The group named "textures_li" gets "Addon/textures_li".
std::string textureGroupKey(ETextureGroup group) { return std::string("Addon/") + textureGroupName(group); }

const std::vector<STextureEntry>& textureList()
{
    // Built on the first call; later calls return the same vector, so references to it stay valid.
    static const std::vector<STextureEntry> entries = expandRows();
    return entries;
}

std::vector<int> fixedTextureSlots(ETextureGroup group)
{
    switch (group) {
    case ETextureGroup::Tex2d:
        // These are the slots of "2d_structure", "2d_cubes" and the six "2d_bubble" files (40 to
        // 45).
        return {2, 3, 40, 41, 42, 43, 44, 45};
    case ETextureGroup::Nat:
        // These are the slots of "nat_snow" and "nat_moon".
        return {32, 1};
    default:
        // For these groups no flag is switched on, so their entries load only into slots already
        // marked as needed.
        return {};
    }
}
