// Writes a FreeImage bitmap to a file whole or not at all: the encoder
// writes into an MP_WholeFile, so a failed write leaves any previous file
// untouched and is reported as a failure.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// False when the target is an existing link, when encoding fails or when
// the file cannot be written whole. The encoder is never told of a failed
// write: it finishes as on a good disk (the image libraries' error paths
// after a failed write are not safe), and the file is then not committed.
bool saveBitmapToFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags, const QString& path);
// The same for bytes already in memory.
bool saveBytesToFile(const QByteArray& bytes, const QString& path);
// A binary 16-bit PPM straight from an RGB48 image (top row first), the
// same bytes as through a bitmap; rowDone is called before each row.
bool savePpm16ToFile(const uint16_t* image, int width, int height, const QString& path,
                     const std::function<void(int row)>& rowDone = {});
