// Side files of a project: one buffer per file, compressed with qCompress
// (a 32-bit big-endian count of the bytes, then a zlib stream) while the
// engine's side-file compression switch is on, else stored as it is. The
// reader applies the switch that is current when it reads.
#pragma once

#include <QString>

#include <cstdint>

// Writes through a temporary file renamed into place: 0 on success, 1 when
// the file cannot be written completely (the previous file then stays).
int writeCompressedFile(const void* buffer, int64_t size, const QString& path);

// Fills the buffer with exactly size bytes from the file: 0 on success, 1
// when the file is missing or unreadable, does not decompress, or holds
// another number of bytes; the buffer is then left untouched.
int readCompressedFile(void* buffer, int64_t size, const QString& path);
