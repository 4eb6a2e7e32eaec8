// Printing the current image: the picture fitted into the page with its
// aspect kept, inside a narrow margin, landscape when wider than tall.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

class QPrinter;
class QWidget;

// The rectangle the picture fills on a page whose painter viewport is
// viewport: the picture size scaled into it with its aspect, from
// (left + 15, top + 15) to (left + width - 16, top + height - 16).
QRect printTargetRect(const QRect& viewport, const QSize& picture);

// Asks whether to print on the printer (true: go ahead). Tests answer it.
using PrintDialogSeam = std::function<bool(QPrinter& printer)>;
void setPrintDialogSeam(PrintDialogSeam seam);

enum class EPrintResult { ePrinted, eCancelled, eNoImage, eNoMemory };

// Prints an RGB48 image on the printer after the print dialog; nothing for
// no image (before the dialog) or a cancelled dialog.
EPrintResult printRgb48Image(QPrinter& printer, const uint16_t* image, int width, int height);

// The whole command: a printer at its own resolution, the dialog, the
// picture, and the box for no image or no memory.
void printImageCommand(QWidget* parent, const uint16_t* image, int width, int height);
