// The result handed back to the filter plug-in keeps the size of the
// exchange image the plug-in gave: the import scaling may have enlarged or
// reduced the document, and the plug-in reads back only the size it wrote.
#pragma once

#include "ResultImageCrop.h"

#include <QString>

#include <cstdint>

// Width and height from the image file's header; false when it cannot be read.
bool imageFileSize(const QString& path, int* width, int* height);

// The image scaled to targetWidth x targetHeight with the import filter;
// empty when it already has that size or when the scaling fails.
SCroppedImage fitToExchangeSize(const uint16_t* image, int width, int height, int targetWidth,
                                int targetHeight);
