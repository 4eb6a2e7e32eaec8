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

// The largest a side file of a buffer of `bytes` bytes can be: the buffer
// as it is, or its compressed form, which zlib may make a little larger
// than the buffer. A larger file is not read (engine/MP_NamedFile.h).
int64_t sideFileBound(int64_t bytes);

// Fills the buffer with exactly size bytes from the file: 0 on success, 1
// when the file is missing, unreadable or not to be read (sideFileBound),
// does not decompress, or holds another number of bytes; the buffer is then
// left untouched.
int readCompressedFile(void* buffer, int64_t size, const QString& path);

// Whether the file is there and holds a side file of exactly `bytes` bytes,
// judged as the readers above would without reading it whole: by its size
// while compression is off, else by the count its header announces. A
// compressed stream damaged behind its header still passes.
bool sideFileAnnounces(const QString& path, int64_t bytes);

// An exposure image (width x height pixels of three 16-bit values) as a side
// file. While compression is on, the image passes the side-file filter of
// `flags` before it is compressed, and the reader undoes the filter after
// decompressing. Both return 0 on success and 1 otherwise. When the filter
// cannot run (no memory for its work buffer) nothing is written and the
// image is as before; after a successful write the image holds exactly what
// a later read gives back. A failed read leaves the image untouched.
int writeSideFileImage(uint16_t* image, int width, int height, int flags, const QString& path);
int readSideFileImage(uint16_t* image, int width, int height, int flags, const QString& path);
