// The largest picture the program works on: the engine's maximum picture
// size of the CPU mode (one allocation's bytes at 12 bytes per pixel, about
// 89 megapixels with the 1 GiB start-up sets). Import reduces larger
// pictures to it and tells the user; exposures refuse what is still larger.
#pragma once

#include <QString>

#include <cstdint>

// The limit in pixels; the largest int64_t while the engine holds no limit
// (before start-up), so that nothing is reduced or refused then.
int64_t maxPicturePixels();
bool exceedsPictureLimit(int64_t width, int64_t height);

// A picture the limit reduced while it was imported: its size in the file
// and the size it is worked on at.
struct SPictureReduction
{
    int width = 0, height = 0;
    int reducedWidth = 0, reducedHeight = 0;
    bool isSet() const { return width > 0 && height > 0; }
};

// The user's note on a reduced picture, with both sizes and the limit.
QString pictureReductionText(const SPictureReduction& reduction);
// The refusal of a picture above the limit, naming the limit.
QString pictureTooLargeText();
