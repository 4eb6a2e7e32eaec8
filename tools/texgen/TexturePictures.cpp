#include "TexturePictures.h"

#include <algorithm>
#include <string>

namespace {

uint32_t hashName(const std::string& name)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

uint32_t mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A lattice value 0..65535 at integer point (x, y) of one octave.
uint32_t lattice(uint32_t seed, int x, int y)
{
    return mix(seed ^ mix(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u)) & 0xFFFFu;
}

// Bilinear value noise with a cell of `cell` pixels, 0..65535, integers only.
uint32_t valueNoise(uint32_t seed, int x, int y, int cell)
{
    const int cx = x / cell;
    const int cy = y / cell;
    const uint32_t fx = uint32_t((x % cell) * 256 / cell);
    const uint32_t fy = uint32_t((y % cell) * 256 / cell);
    const uint32_t a = lattice(seed, cx, cy);
    const uint32_t b = lattice(seed, cx + 1, cy);
    const uint32_t c = lattice(seed, cx, cy + 1);
    const uint32_t d = lattice(seed, cx + 1, cy + 1);
    const uint32_t top = (a * (256 - fx) + b * fx) >> 8;
    const uint32_t bottom = (c * (256 - fx) + d * fx) >> 8;
    return (top * (256 - fy) + bottom * fy) >> 8;
}

// Three octaves summed with weights 4:2:1, 0..65535.
uint32_t fractalNoise(uint32_t seed, int x, int y, int cell)
{
    const uint32_t n = 4 * valueNoise(seed, x, y, cell) + 2 * valueNoise(seed + 1, x, y, std::max(1, cell / 2)) +
                       valueNoise(seed + 2, x, y, std::max(1, cell / 4));
    return n / 7;
}

uint16_t clamp16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, 65535)); }

struct SCanvas
{
    const STextureEntry& e;
    std::vector<uint16_t>& px;
    uint32_t seed;

    void set(int x, int y, int64_t r, int64_t g, int64_t b)
    {
        uint16_t* p = &px[(size_t(y) * size_t(e.width) + size_t(x)) * 3];
        p[0] = clamp16(r);
        p[1] = clamp16(g);
        p[2] = clamp16(b);
    }
    // Squared distance from the centre, in units where the shorter half side is 1024.
    int64_t radius2(int x, int y) const
    {
        const int64_t half = std::max(1, std::min(e.width, e.height) / 2);
        const int64_t dx = (int64_t(2 * x + 1 - e.width) * 512) / half;
        const int64_t dy = (int64_t(2 * y + 1 - e.height) * 512) / half;
        return dx * dx + dy * dy;
    }
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Surfaces (paper, fabric, stone, metal ...): mid-grey noise, slightly tinted.
void drawSurface(SCanvas& c, int cell)
{
    const int64_t tint = int64_t(c.seed % 4000) - 2000;
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t v = 16384 + fractalNoise(c.seed, x, y, cell) / 2;
            c.set(x, y, v + tint, v, v - tint);
        }
    }
}

// Height-field normals around the neutral half scale (32768).
void drawNormals(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t dx = int64_t(fractalNoise(c.seed, x + 1, y, 24)) - fractalNoise(c.seed, x, y, 24);
            const int64_t dy = int64_t(fractalNoise(c.seed, x, y + 1, 24)) - fractalNoise(c.seed, x, y, 24);
            c.set(x, y, 32768 + dx * 8, 32768 + dy * 8, 32768);
        }
    }
}

// Eight bands of 64 rows, band s - 1 holding the cube of size s at its top
// left: three shaded faces over the 50 x 50 square the cube kernel reads
// (first channel not 0 inside the cube), black elsewhere.
void drawCubeBands(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        const int band = y / 64, v = y % 64;
        const int side = std::min(50, 2 * (2 * (band + 1) + 1) + 16);
        for (int x = 0; x < c.e.width; ++x) {
            if (band >= 8 || x >= side || v >= side) {
                c.set(x, y, 0, 0, 0);
                continue;
            }
            const int64_t shade = v < side / 3 ? 65535 : (x < side / 2 ? 43690 : 26214);
            c.set(x, y, shade, shade, shade);
        }
    }
}

// Bright shapes on black: discs (bokeh, bubbles, moon) with a soft rim.
void drawDisc(SCanvas& c, bool ring)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t r2 = c.radius2(x, y);
            int64_t v = r2 < 900 * 900 ? 65535 : (r2 < 1000 * 1000 ? (1000 * 1000 - r2) * 65535 / (1000 * 1000 - 900 * 900) : 0);
            if (ring && r2 < 700 * 700) {
                v = v / 3;
            }
            c.set(x, y, v, v, v);
        }
    }
}

// Brush stamps: coverage in green, red and blue empty.
void drawBrush(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t r2 = c.radius2(x, y);
            const int64_t noise = fractalNoise(c.seed, x, y, 8);
            const int64_t v = r2 < 1000 * 1000 ? (1000 * 1000 - r2) * noise / (1000 * 1000) : 0;
            c.set(x, y, 0, v * 2, 0);
        }
    }
}

// Light pictures: glows and streaks on black, black around the border.
void drawLight(SCanvas& c)
{
    const int64_t hue = c.seed % 3;
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t r2 = c.radius2(x, y);
            int64_t v = r2 < 900 * 900 ? (900 * 900 - r2) / 12 : 0;
            v = v * int64_t(fractalNoise(c.seed, x, y, 32)) / 65535;
            c.set(x, y, hue == 0 ? v : v * 3 / 4, hue == 1 ? v : v * 3 / 4, hue == 2 ? v : v / 2);
        }
    }
}

// Dust and scratches: white (empty, >= 65000) with a few dark specks.
void drawDust(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const uint32_t n = mix(c.seed ^ uint32_t(y * c.e.width + x));
            const int64_t v = (n % 997) == 0 ? int64_t(n >> 20) % 30000 : 65535;
            c.set(x, y, v, v, v);
        }
    }
}

// The snow atlas: flakes of growing size in a grid of cells on black.
void drawSnow(SCanvas& c)
{
    const int cell = 64;
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int size = 4 + ((y / cell) * (c.e.width / cell) + x / cell) % 28;
            const int dx = x % cell - cell / 2;
            const int dy = y % cell - cell / 2;
            const int64_t d2 = int64_t(dx) * dx + int64_t(dy) * dy;
            const int64_t s2 = int64_t(size) * size;
            const int64_t v = d2 < s2 ? (s2 - d2) * 65535 / s2 : 0;
            c.set(x, y, v, v, v);
        }
    }
}

// Flags and motifs: coloured stripes; frames: a patterned border around magenta.
void drawStripes(SCanvas& c)
{
    const int bands = 2 + int(c.seed % 5);
    for (int y = 0; y < c.e.height; ++y) {
        const uint32_t colour = mix(c.seed + uint32_t(y * bands / c.e.height));
        for (int x = 0; x < c.e.width; ++x) {
            c.set(x, y, (colour & 0xFF) * 257, ((colour >> 8) & 0xFF) * 257, ((colour >> 16) & 0xFF) * 257);
        }
    }
}

void drawFrame(SCanvas& c)
{
    const int border = std::max(4, std::min(c.e.width, c.e.height) / 12);
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const bool inside = x >= border && y >= border && x < c.e.width - border && y < c.e.height - border;
            if (inside) {
                c.set(x, y, 65535, 0, 65535);
            } else {
                const int64_t v = 8192 + fractalNoise(c.seed, x, y, 16) / 2;
                c.set(x, y, v, v * 7 / 8, v * 3 / 4);
            }
        }
    }
}

// Camera obscura scenes: surface brightness in red, depth in green (nearer
// at the bottom), blue unused.
void drawObscura(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t n = 16384 + fractalNoise(c.seed, x, y, 64) / 2;
            c.set(x, y, n, 65535 - int64_t(y) * 65535 / std::max(1, c.e.height - 1), 0);
        }
    }
}

// Vignettes: radial darkening towards the corners.
void drawVignette(SCanvas& c)
{
    for (int y = 0; y < c.e.height; ++y) {
        for (int x = 0; x < c.e.width; ++x) {
            const int64_t r2 = std::min<int64_t>(c.radius2(x, y), 2 * 1024 * 1024);
            const int64_t v = 65535 - r2 * 65535 / (2 * 1024 * 1024);
            c.set(x, y, v, v, v);
        }
    }
}

}  // namespace

void drawTexturePicture(const STextureEntry& entry, std::vector<uint16_t>& pixels)
{
    pixels.assign(size_t(entry.width) * size_t(entry.height) * 3, 0);
    SCanvas c{entry, pixels, hashName(entry.fileName)};
    const std::string& n = entry.fileName;
    if (startsWith(n, "2d_structure")) {
        drawNormals(c);
    } else if (startsWith(n, "2d_cubes")) {
        drawCubeBands(c);
    } else if (startsWith(n, "2d_bubble")) {
        drawDisc(c, true);
    } else if (startsWith(n, "an_Bokeh") || startsWith(n, "li_bokeh") || startsWith(n, "nat_moon")) {
        drawDisc(c, false);
    } else if (startsWith(n, "2d_pbrush")) {
        drawBrush(c);
    } else if (startsWith(n, "nat_snow")) {
        drawSnow(c);
    } else if (startsWith(n, "an_Staub")) {
        drawDust(c);
    } else if (startsWith(n, "an_obscura")) {
        drawObscura(c);
    } else if (startsWith(n, "an_vignette")) {
        drawVignette(c);
    } else if (startsWith(n, "an_frame")) {
        drawFrame(c);
    } else if (startsWith(n, "cd0_") || startsWith(n, "cd2_") || startsWith(n, "2d_theme")) {
        drawStripes(c);
    } else if (startsWith(n, "an_light") || startsWith(n, "li_") || startsWith(n, "an_lierr")) {
        drawLight(c);
    } else {
        drawSurface(c, startsWith(n, "2d_crack") || startsWith(n, "an_stone") ? 48 : 16);
    }
}
