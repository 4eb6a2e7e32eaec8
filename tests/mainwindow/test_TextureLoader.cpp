/*
 * Checks the static texture list and how CTextureLoader puts texture files into the engine's
 * global slots. Each test writes files whose every 16-bit sample is one known value. It marks the
 * slots it wants as needed, calls LoadAllTextures with a group mask, and then reads the first
 * sample of a slot back to see which file landed there. The fixture resets the global texture
 * table before and after each test, so slots, needed marks and memory counts never carry over
 * between tests.
 */
#include "mainwindow/textures/CTextureLoader.h"

#include "engine/MP_State.h"
#include "engine/MP_Textures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <sstream>
#include <gtest/gtest.h>

namespace {

// Linear search by file name. It throws instead of returning, so a misspelt name fails the test
// rather than leaving a reference to nothing.
const STextureEntry& entryNamed(const std::string& name)
{
    for (const STextureEntry& e : textureList()) {
        if (e.fileName == name) {
            return e;
        }
    }
    throw std::runtime_error("no entry " + name);
}

// A file of the entry's full size, every sample `value`, or `bytes` long.
void writeTexture(const QString& folder, const STextureEntry& e, uint16_t value, int64_t bytes = -1)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QString::fromStdString(e.fileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A negative length means the entry's full file size; an explicit length writes short files.
    const int64_t size = bytes < 0 ? e.fileBytes() : bytes;
    QByteArray data(size, '\0');
    // Each sample is written low byte first: 0x4000 becomes 0x00, 0x40. The i + 1 < size bound
    // leaves a final odd byte at zero.
    for (int64_t i = 0; i + 1 < size; i += 2) {
        data[i] = char(value & 0xFF);
        data[i + 1] = char(value >> 8);
    }
    ASSERT_EQ(file.write(data), size);
}

// Turns a list of groups into a mask. An empty list gives a mask with every group off.
STextureGroups groups(std::initializer_list<ETextureGroup> list)
{
    STextureGroups requested{};
    for (ETextureGroup g : list) {
        requested[size_t(g)] = true;
    }
    return requested;
}

// Returns -1 for an empty slot. For 3-byte pixels it returns only the first byte, which the tests
// expect to be the high byte of the written sample: 0xABCD reads back as 0xAB. Otherwise it reads
// the first two bytes as little-endian 16 bits.
int slotSample(int slot)
{
    const uint8_t* data = MP_GetTextureData(uint32_t(slot));
    if (!data) {
        return -1;
    }
    if (MP_GetTextureBytesPerPixel(uint32_t(slot)) == 3) {
        return data[0];
    }
    return data[0] | (data[1] << 8);
}

// Members are built in declaration order. The temporary home exists before the paths are derived
// from it, and the loader is built last from the settings and program paths.
struct TextureLoaderTest : ::testing::Test
{
    QTemporaryDir home;
    QString settings = home.path() + "/settings/";
    QString program = home.path() + "/program";
    QString programTextures = program + "/textures";
    QString addonTextures = settings + "Addons/textures";
    std::ostringstream log;
    CTextureLoader loader{settings, program};

    TextureLoaderTest()
    {
        MP_ResetTextureTable();
        loader.setLogStream(&log);
    }
    // Also switches the timing log off, because one test turns it on.
    ~TextureLoaderTest() override
    {
        MP_ResetTextureTable();
        MP_SetTimingLog(0);
    }
};

}  // namespace

TEST(TextureList, GroupsSizesAndSlotsAsListed)
{
    const std::vector<STextureEntry>& list = textureList();
    // The six group counts below add up to this total: 94 + 42 + 18 + 215 + 10 + 76 = 455.
    ASSERT_EQ(list.size(), 455u);
    std::map<ETextureGroup, int> counts;
    for (const STextureEntry& e : list) {
        ++counts[e.group];
        EXPECT_GE(e.slot, 0);
        EXPECT_LT(e.slot, MP_MAX_TEXTURES);
    }
    EXPECT_EQ(counts[ETextureGroup::Tex2d], 94);
    EXPECT_EQ(counts[ETextureGroup::Cd0], 42);
    EXPECT_EQ(counts[ETextureGroup::Cd2], 18);
    EXPECT_EQ(counts[ETextureGroup::An], 215);
    EXPECT_EQ(counts[ETextureGroup::Nat], 10);
    EXPECT_EQ(counts[ETextureGroup::Li], 76);
    // The last two flags are compared with the entry's halved and toRGB24 fields.
    struct Case { const char* name; int slot, width, height, mode; bool halved, to8; };
    const Case cases[] = {
        {"2d_structure.dat", 2, 993, 993, 0, true, false},
        {"2d_Fabric07.dat", 10, 512, 512, 0, true, true},
        {"2d_bubble6.dat", 45, 128, 128, 0, false, false},
        {"2d_pbrush32.dat", 471, 64, 64, 0, false, false},
        {"cd0_motiv_10.dat", 429, 1024, 768, 1, true, true},
        {"an_Staub07.dat", 67, 512, 512, 0, false, false},
        {"an_obscura06.dat", 345, 1024, 1024, 3, false, true},
        {"nat_moon.dat", 1, 1000, 1000, 0, true, true},
        {"li_glow05.dat", 604, 1200, 1200, 1, true, true},
        {"li_spot08.dat", 767, 600, 600, 1, false, true},
    };
    for (const Case& c : cases) {
        const STextureEntry& e = entryNamed(c.name);
        EXPECT_EQ(e.slot, c.slot) << c.name;
        EXPECT_EQ(e.width, c.width) << c.name;
        EXPECT_EQ(e.height, c.height) << c.name;
        EXPECT_EQ(e.displayMode, c.mode) << c.name;
        EXPECT_EQ(e.halved, c.halved) << c.name;
        EXPECT_EQ(e.toRGB24, c.to8) << c.name;
    }
    EXPECT_EQ(textureGroupKey(ETextureGroup::Nat), "Addon/textures_nat");
}

TEST_F(TextureLoaderTest, NoGroupLoadsNothingAndStillCountsAsLoaded)
{
    // With the timing log on, LoadAllTextures writes its timing line. Even with no group
    // requested, the loader must report itself loaded and a memory of 0 MB.
    MP_SetTimingLog(1);
    loader.LoadAllTextures(groups({}));
    EXPECT_TRUE(loader.m_bTexturesLoaded);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    EXPECT_NE(log.str().find(" ms - LoadAllTextures - Texture Memory: 0 MB\n"), std::string::npos) << log.str();
}

// Four files are written, but only slots 2, 3 and 40 load. Slot 4 (2d_Fabric01) was never marked
// as needed and stays empty. Slot 45 is expected to be marked as needed after the load.
TEST_F(TextureLoaderTest, FixedSlotsOnlyWhenNoSliderMarksMore)
{
    for (const char* name : {"2d_structure.dat", "2d_cubes.dat", "2d_bubble1.dat", "2d_Fabric01.dat"}) {
        writeTexture(programTextures, entryNamed(name), 0x4000);
    }
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d}));
    EXPECT_EQ(slotSample(2), 0x4000);
    EXPECT_EQ(slotSample(3), 0x4000);
    EXPECT_EQ(slotSample(40), 0x4000);
    EXPECT_EQ(slotSample(4), -1);  // not needed: no operator offers that slot
    EXPECT_EQ(MP_GetTextureNeeded(45), 1);
}

// 993 halved gives 496 by integer division, and nat_moon goes from 1000 to 500. A bytes value of 3
// means the 16-bit RGB of 6 bytes was reduced to 8 bits per channel.
TEST_F(TextureLoaderTest, SizesAfterHalvingAndReduction)
{
    struct Case { const char* name; ETextureGroup group; int width, height, bytes, flag; };
    const Case cases[] = {
        {"2d_structure.dat", ETextureGroup::Tex2d, 496, 496, 6, 0},
        {"nat_snow.dat", ETextureGroup::Nat, 576, 640, 6, 1},
        {"an_obscura01.dat", ETextureGroup::An, 1024, 1024, 3, 3},
        {"nat_moon.dat", ETextureGroup::Nat, 500, 500, 3, 0},
    };
    // Each case marks its own slot as needed before loading, and each call loads again, so the
    // cases do not depend on one another.
    for (const Case& c : cases) {
        const STextureEntry& e = entryNamed(c.name);
        writeTexture(programTextures, e, 0xABCD);
        MP_SetTextureNeeded(uint32_t(e.slot), 1);
        loader.LoadAllTextures(groups({c.group}));
        EXPECT_EQ(MP_GetTextureWidth(uint32_t(e.slot)), c.width) << c.name;
        EXPECT_EQ(MP_GetTextureHeight(uint32_t(e.slot)), c.height) << c.name;
        EXPECT_EQ(MP_GetTextureBytesPerPixel(uint32_t(e.slot)), c.bytes) << c.name;
        EXPECT_EQ(MP_GetTextureFlag(uint32_t(e.slot)), c.flag) << c.name;
        EXPECT_EQ(slotSample(e.slot), c.bytes == 3 ? 0xAB : 0xABCD) << c.name;
    }
}

// The same file is in both folders; the add-on copy's value must win.
TEST_F(TextureLoaderTest, AddonFolderWinsOverTheProgramFolder)
{
    const STextureEntry& e = entryNamed("2d_cubes.dat");
    writeTexture(programTextures, e, 0x1111);
    writeTexture(addonTextures, e, 0x2222);
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d}));
    EXPECT_EQ(slotSample(3), 0x2222);
}

// The paper files share slot 18 and the lierr files share slot 680. The later group's file must
// remain. 0x2000 and 0x4000 are stored reduced to 8 bits, so they read back as 0x20 and 0x40.
TEST_F(TextureLoaderTest, SharedSlotsTakeTheLaterGroup)
{
    writeTexture(programTextures, entryNamed("2d_paper01.dat"), 0x1000);
    writeTexture(programTextures, entryNamed("an_paper01.dat"), 0x2000);
    writeTexture(programTextures, entryNamed("an_lierr01.dat"), 0x3000);
    writeTexture(programTextures, entryNamed("li_lierr01.dat"), 0x4000);
    MP_SetTextureNeeded(18, 1);
    MP_SetTextureNeeded(680, 1);
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d, ETextureGroup::An, ETextureGroup::Li}));
    EXPECT_EQ(slotSample(18), 0x20);
    EXPECT_EQ(slotSample(680), 0x40);
}

// Six bytes is one 16-bit RGB pixel, so the an_paper01 file is rejected. Slot 18 keeps the 2d
// value 0x1000, read back as 0x10. Slot 19 has no file in either group, so its width stays -1 and
// the log names both files.
TEST_F(TextureLoaderTest, MissingOrShortFileKeepsTheSlotAndSaysSo)
{
    const STextureEntry& paper2d = entryNamed("2d_paper01.dat");
    const STextureEntry& paperAn = entryNamed("an_paper01.dat");
    writeTexture(programTextures, paper2d, 0x1000);
    writeTexture(programTextures, paperAn, 0x2000, paperAn.fileBytes() - 6);  // one pixel short
    MP_SetTextureNeeded(18, 1);
    MP_SetTextureNeeded(19, 1);
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d, ETextureGroup::An}));
    EXPECT_EQ(slotSample(18), 0x10);  // the earlier group's texture stays
    EXPECT_EQ(slotSample(19), -1);    // neither group's file exists: still empty
    EXPECT_EQ(MP_GetTextureWidth(19), -1);
    EXPECT_NE(log.str().find("an_paper01.dat"), std::string::npos);
    EXPECT_NE(log.str().find("Texture not found: 2d_paper02.dat"), std::string::npos);
}

TEST_F(TextureLoaderTest, LoadingAgainReloadsAndFreeingEmpties)
{
    writeTexture(programTextures, entryNamed("2d_cubes.dat"), 0x0102);
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d}));
    const double memory = MP_GetTextureMemory();
    // 2d_cubes is 512 by 512 pixels at 6 bytes per pixel: 1,572,864 bytes. Loading again must give
    // the same total, so a reload replaces data rather than adding to it.
    EXPECT_EQ(memory, 512.0 * 512 * 6);
    loader.LoadAllTextures(groups({ETextureGroup::Tex2d}));
    EXPECT_EQ(MP_GetTextureMemory(), memory);
    EXPECT_EQ(slotSample(3), 0x0102);
    // Freeing clears the data and the loaded flag but keeps the needed mark. A second free must
    // still log 0 MB.
    loader.FreeAllTextures();
    EXPECT_FALSE(loader.m_bTexturesLoaded);
    EXPECT_EQ(MP_GetTextureData(3), nullptr);
    EXPECT_EQ(MP_GetTextureNeeded(3), 1);
    loader.FreeAllTextures();
    EXPECT_NE(log.str().find("FreeAllTextures - Texture Memory: 0 MB\n"), std::string::npos);
}
