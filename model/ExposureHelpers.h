// Small helpers of the exposure module that other parts of the program use:
// file names, fitting a picture into a target, thumbnail sizes and the
// case-insensitive order of names.
#pragma once

#include <QString>

// The last component of a path whose separators may be "/" or "\".
QString fileNameFromPath(const QString& path);

// Narrows a target no larger than the image to the image's aspect ratio;
// any other target (none given, or larger than the image in one direction)
// becomes the image size, so pictures are never enlarged. Returns whether a
// target was given.
bool fitSizeKeepingAspect(int& targetWidth, int& targetHeight, int imageWidth, int imageHeight);

// The smallest size of the 0.999 reduction sequence that stays above
// 160 x 120 in the limiting direction; widths of 160 or less are unchanged.
void reduceToThumbnailSize(int& width, int& height);

bool lessCaseInsensitive(const QString& a, const QString& b);
