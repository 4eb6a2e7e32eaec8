// Writes a FreeImage bitmap to a file atomically: the encoder writes into a
// QSaveFile, so a failed write leaves any previous file untouched.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// False when the target is an existing link (QSaveFile would write through
// it), when encoding fails or the file cannot be written and committed.
bool saveBitmapToFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags, const QString& path);
// The same for bytes already in memory.
bool saveBytesToFile(const QByteArray& bytes, const QString& path);
// A binary 16-bit PPM straight from an RGB48 image (top row first), the
// same bytes as through a bitmap; rowDone is called before each row.
bool savePpm16ToFile(const uint16_t* image, int width, int height, const QString& path,
                     const std::function<void(int row)>& rowDone = {});
