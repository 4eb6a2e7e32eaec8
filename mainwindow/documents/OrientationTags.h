// The orientation a photo file stores in its own forms: the EXIF block as
// the file carries it and the XMP packet. A picture that was turned upright
// keeps its metadata only with these set to "upright", or a viewer (and this
// program, when it reads the file again) would turn it a second time.
#pragma once

#include <QByteArray>

#include <cstdint>

// Sets the "Orientation" entry (tag 0x0112, a short) of the first image
// directory of an EXIF block ("Exif\0\0" and a TIFF structure in either byte
// order, or the TIFF structure alone) to the value. False, and the block
// unchanged, when the block holds no such entry or is cut short.
bool setExifBlockOrientation(QByteArray& block, uint16_t orientation);

// The XMP packet with every tiff:Orientation value, as an attribute or as an
// element, set to 1. The length stays the same (the values are one digit).
QByteArray uprightXmpPacket(const QByteArray& packet);
