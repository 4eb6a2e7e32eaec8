// Photos with EXIF data made in the test: a JPEG whose stored picture has a
// red block in its top-left and a green block in its top-right corner, with
// an EXIF block that names the camera maker, the orientation and an exposure
// time; and the corners where a picture shows the two marks.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace ExifPhotos {

// The EXIF block of a JPEG's APP1 segment ("Exif\0\0", then a little-endian
// TIFF structure): the first directory holds "Make" = "Testkamera",
// "Orientation" and the pointer to a directory with "ExposureTime" = 1/125.
inline QByteArray exifBlock(uint16_t orientation)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    auto put16 = [&](uint16_t v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xffff)), put16(uint16_t(v >> 16)); };
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        put16(tag), put16(type), put32(count), put32(value);
    };
    // Directory 0 at 8 (3 entries: 2 + 36 + 4 bytes), the maker's name at 50,
    // the EXIF directory at 62 (1 entry: 18 bytes), its fraction at 80.
    put16(3);
    entry(0x010f, 2, 11, 50);          // Make, ASCII
    entry(0x0112, 3, 1, orientation);  // Orientation, SHORT
    entry(0x8769, 4, 1, 62);           // the EXIF directory
    put32(0);
    tiff.append("Testkamera", 11).append('\0');  // padded to an even offset
    put16(1);
    entry(0x829a, 5, 1, 80);  // ExposureTime, RATIONAL
    put32(0);
    put32(1), put32(125);
    return QByteArray("Exif\0\0", 6) + tiff;
}

// The JPEG with the block as its APP1 segment, placed after the JFIF
// segment when there is one.
inline QByteArray withExif(const QByteArray& jpeg, const QByteArray& block)
{
    const int length = int(block.size()) + 2;
    const QByteArray segment =
        QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + block;
    int at = 2;
    if (jpeg.mid(2, 2) == QByteArray("\xff\xe0", 2))
        at = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    return jpeg.left(at) + segment + jpeg.mid(at);
}

// The stored picture: grey, a red block in the top-left and a green block in
// the top-right corner, each a quarter of the width and of the height.
inline FIBITMAP* markedPicture(int width, int height)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);  // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 4;
            const bool red = top && x < width / 4, green = top && x >= width - width / 4;
            row[x * 3 + FI_RGBA_RED] = red ? 230 : 90;
            row[x * 3 + FI_RGBA_GREEN] = green ? 230 : 90;
            row[x * 3 + FI_RGBA_BLUE] = 90;
        }
    }
    return bitmap;
}

// The marked picture as a JPEG file; with an EXIF block carrying the
// orientation unless it is 0.
inline bool writeMarkedJpeg(const QString& path, uint16_t orientation, int width = 300,
                            int height = 200)
{
    FIBITMAP* bitmap = markedPicture(width, height);
    FIMEMORY* memory = FreeImage_OpenMemory();
    const bool encoded = FreeImage_SaveToMemory(FIF_JPEG, bitmap, memory, 95);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    QByteArray jpeg(reinterpret_cast<const char*>(data), int(size));
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    if (orientation != 0)
        jpeg = withExif(jpeg, exifBlock(orientation));
    QFile file(path);
    return encoded && file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}

enum ECorner { eTopLeft, eTopRight, eBottomRight, eBottomLeft, eNone };

inline const char* cornerName(ECorner corner)
{
    static const char* const names[] = {"top left", "top right", "bottom right", "bottom left",
                                        "none"};
    return names[corner];
}

// Where a viewer shows the stored top-left (red) and top-right (green)
// corners of a picture of each EXIF orientation, and whether it shows the
// picture in the other format (portrait for the landscape photos here).
struct SUprightView {
    ECorner red;
    ECorner green;
    bool portrait;
};

inline SUprightView uprightView(int orientation)
{
    static const SUprightView views[] = {
        {eTopLeft, eTopRight, false},        // 1 as stored
        {eTopRight, eTopLeft, false},        // 2 mirrored left to right
        {eBottomRight, eBottomLeft, false},  // 3 half a turn
        {eBottomLeft, eBottomRight, false},  // 4 mirrored top to bottom
        {eTopLeft, eBottomLeft, true},       // 5 mirrored along the diagonal
        {eTopRight, eBottomRight, true},     // 6 a quarter turn clockwise
        {eBottomRight, eTopRight, true},     // 7 mirrored along the other diagonal
        {eBottomLeft, eTopLeft, true},       // 8 a quarter turn anticlockwise
    };
    return views[orientation >= 1 && orientation <= 8 ? orientation - 1 : 0];
}

// The corners where an RGB48 picture (rows top to bottom) shows the red and
// the green block: each corner is sampled an eighth of the sides inside.
struct SMarks {
    ECorner red = eNone;
    ECorner green = eNone;
};

inline SMarks findMarks(const uint16_t* image, int width, int height)
{
    SMarks marks;
    const int inX = width / 8, inY = height / 8;
    const int xs[] = {inX, width - 1 - inX, width - 1 - inX, inX};
    const int ys[] = {inY, inY, height - 1 - inY, height - 1 - inY};
    for (int c = 0; c < 4; ++c) {
        const uint16_t* p = image + (size_t(ys[c]) * size_t(width) + size_t(xs[c])) * 3;
        if (p[0] > 2 * p[1] && p[0] > 2 * p[2])
            marks.red = ECorner(c);
        if (p[1] > 2 * p[0] && p[1] > 2 * p[2])
            marks.green = ECorner(c);
    }
    return marks;
}

// A FreeImage bitmap as an RGB48 picture, rows top to bottom.
inline std::vector<uint16_t> rgb48(FIBITMAP* bitmap)
{
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(bitmap);
    const int width = int(FreeImage_GetWidth(rgb)), height = int(FreeImage_GetHeight(rgb));
    std::vector<uint16_t> image(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(rgb, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint16_t* p = &image[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint16_t(row[x * 3 + FI_RGBA_RED] * 257);
            p[1] = uint16_t(row[x * 3 + FI_RGBA_GREEN] * 257);
            p[2] = uint16_t(row[x * 3 + FI_RGBA_BLUE] * 257);
        }
    }
    FreeImage_Unload(rgb);
    return image;
}

inline SMarks findMarks(FIBITMAP* bitmap)
{
    return findMarks(rgb48(bitmap).data(), int(FreeImage_GetWidth(bitmap)),
                     int(FreeImage_GetHeight(bitmap)));
}

// The EXIF orientation of a bitmap; 0 without one.
inline int exifOrientation(FIBITMAP* bitmap)
{
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag)
        return 0;
    return *static_cast<const WORD*>(FreeImage_GetTagValue(tag));
}

}  // namespace ExifPhotos
