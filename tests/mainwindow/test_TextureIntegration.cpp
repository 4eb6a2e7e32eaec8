// The generated texture files, loaded by the loader, read by their kernels.
#include "mainwindow/textures/CTextureLoader.h"

#include "engine/MP_Dispatcher.h"
#include "engine/MP_Random.h"
#include "engine/MP_State.h"
#include "engine/MP_Textures.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <sstream>
#include <vector>
#include <gtest/gtest.h>

namespace {

using Image = std::vector<uint16_t>;

// Interleaved 3-sample image: a column ramp of 9000 + x * 200 plus 12-bit noise. For x = 1 that is
// 9000 + 200 + up to 4095. The seed is reset on every call, so each call returns the same image.
// At w = 160 the peak is 9000 + 159 * 200 + 4095 = 44895, which fits in uint16_t.
Image Picture(int32_t w, int32_t h)
{
    Image img(size_t(w) * size_t(h) * 3);
    MP_SetRandomSeed(0x5eed);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint16_t(9000 + (i / 3) % size_t(w) * 200 + (MP_Random() & 4095));
    return img;
}

// Zeroes the whole struct first, then sets the luminance weights, the scaling factor and every
// slider to the middle value 0.5.
MP_Params Mid()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    for (auto& row : p.p)
        for (float& v : row)
            v = 0.5f;
    return p;
}

// Runs the kernel on a copy of src into a zero-filled buffer of equal size and passes back the
// dispatcher's result code. The thread count is set back to 1 so that later runs start from one
// thread.
Image RunReader(const char* name, const Image& src, int32_t w, int32_t h, MP_Params p, int32_t threads, int32_t* result)
{
    MP_SetThreadCountInternal(threads);
    Image in = src, out(src.size());
    *result = MP_DispatchKernel(name, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f);
    MP_SetThreadCountInternal(1);
    return out;
}

}  // namespace

TEST(TextureIntegration, GeneratedFilesLoadAndEveryReaderRuns)
{
    QTemporaryDir home;
    const QString program = home.path() + "/program";
    const QStringList files = {"nat_moon.dat", "2d_structure.dat", "2d_cubes.dat", "2d_Fabric01.dat", "nat_snow.dat",
                               "2d_bubble1.dat", "2d_bubble2.dat", "2d_bubble3.dat", "2d_bubble4.dat",
                               "2d_bubble5.dat", "2d_bubble6.dat", "an_Staub01.dat", "an_obscura01.dat",
                               "cd0_flag01.dat", "li_spot01.dat"};
    // The generator must exit with 0 and writes only the listed files into program/textures.
    ASSERT_EQ(QProcess::execute(MP_TEXGEN, {"--out", program + "/textures", "--only", files.join(",")}), 0);
    MP_BuildGlobalTables();
    MP_ResetTextureTable();
    // These slots are marked as needed before loading, because the loader leaves unneeded slots
    // empty.
    for (int32_t slot : {4, 61, 340, 360, 760})
        MP_SetTextureNeeded(uint32_t(slot), 1);
    std::ostringstream log;
    CTextureLoader loader(home.path() + "/settings/", program);
    loader.setLogStream(&log);
    STextureGroups all;
    all.fill(true);
    loader.LoadAllTextures(all);
    struct Reader { const char* name; int32_t slot; };
    const Reader readers[] = {
        {"MP_calcPixelMoon", 1},           {"MP_calcPixelGlasStruct", 2},   {"MP_calcPixelCubify", 3},
        {"MP_calcPixelStructureCloth", 4},
        {"MP_calcPixelSnow", 32},          {"MP_calcPixelAirBubbles", 40},  {"MP_calcPixelStructureDust", 61},
        {"MP_calcPixelStructureProjection", 340}, {"MP_calcPixelFlags", 360}, {"MP_calcPixelStructureSpot", 760},
    };
    const int32_t w = 160, h = 120;
    const Image src = Picture(w, h);
    // Each reader needs its texture loaded. It must return 0 with 1 and with 8 threads, change the
    // image, and give identical output whatever the thread count.
    for (const Reader& r : readers) {
        ASSERT_NE(MP_GetTextureData(uint32_t(r.slot)), nullptr) << r.name;
        MP_Params p = Mid();
        p.p[0][0] = 0.0f;  // "Typ": the first slot of each range
        int32_t one = -1, eight = -1;
        const Image a = RunReader(r.name, src, w, h, p, 1, &one);
        const Image b = RunReader(r.name, src, w, h, p, 8, &eight);
        EXPECT_EQ(one, 0) << r.name;
        EXPECT_EQ(eight, 0) << r.name;
        EXPECT_NE(a, src) << r.name;
        EXPECT_EQ(a, b) << r.name;
    }
    // Leaves the global table empty for tests that run later.
    MP_ResetTextureTable();
}
