// Pictures of engine images for the windows. All drawing goes through one
// display scratch buffer, grown to what each picture needs and locked while
// a picture is drawn, so pictures may be made on worker threads; the pixmap
// itself is made on the GUI thread.
#pragma once

#include "IExposure.h"

#include <QPixmap>

#include <cstdint>

// The whole image scaled into the target (limited by the engine's preview
// size rules), with display gamma while the options ask for it and the
// engine's edit flag is set.
QPixmap rgb48ToPixmap(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                      int targetHeight);
// The same drawing, with the backdrop colour taken from the picture.
QPixmap rgb48ToPixmapWithBackdrop(const uint16_t* image, int imageWidth, int imageHeight,
                                  int targetWidth, int targetHeight);
// The weight map with its correction map, as a grey picture.
QPixmap planesToPixmap(const uint16_t* weight, const int16_t* correction, int imageWidth,
                       int imageHeight, int targetWidth, int targetHeight, bool takeBackdrop);
// Histogram of the image; sets the backdrop colour to 46, 46, 46.
QPixmap histogramPixmap(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                        int targetHeight, const SHistogramChannels& channels);

// Makes sure the scratch buffer holds at least the given pixels (the first
// exposure's allocation); false when it cannot be had.
bool reserveDisplayScratch(int64_t pixels);
void releaseDisplayScratch();
int64_t displayScratchPixels();

// The colour around the picture in the central preview.
void displayBackdrop(uint8_t* red, uint8_t* green, uint8_t* blue);
void setDisplayBackdrop(uint8_t red, uint8_t green, uint8_t blue);
