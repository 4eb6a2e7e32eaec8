// The checkerboard fill of the RGB48 buffer: drawn with the widget library's
// painter helpers, so it lives here rather than in the engine.
#include "Helper/HelperBuffers.h"

#include "GUI/Helpers.h"

#include <QImage>

#include <cstdio>

bool Helper::CRGB48Buffer::SetCheckerboard()
{
    std::printf("CRGB48Buffer::SetCheckerboard()\n");
    std::fflush(stdout);
    QImage image(Width(), Height(), QImage::Format_ARGB32);
    if (!paintCheckerboard(image, 24, QColor("#585858"), QColor("#A8A8A8")))
        return false;
    convertArgb32ToRgb48(QSize(Width(), Height()), Data(), image.constBits());
    return true;
}
