/*
 * Prints an RGB48 image. The page orientation is chosen from the aspect, the print dialog runs
 * (replaceable through a process-wide seam), and the image is converted to ARGB32. The painter's
 * viewport is set to the fitted rectangle and its window to the pixmap's rectangle, so the pixmap
 * scales into place. printImageCommand turns the no-image and no-memory results into warning
 * boxes.
 */
#include "PrintImage.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Dialogs.h"
#include "engine/analysis/views/MP_Display.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The function-local static keeps a seam set by setPrintDialogSeam for every later print until it
// is replaced.
PrintDialogSeam& dialogSeam()
{
    static PrintDialogSeam seam;
    return seam;
}

bool askPrintDialog(QPrinter& printer)
{
    // An empty function converts to false, so the real dialog runs.
    if (dialogSeam())
        return dialogSeam()(printer);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void warn(QWidget* parent, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Warning, SMainWindowText::tr("Warnung"), text, QString(),
                      SMainWindowText::tr("Ok"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
}

}  // namespace

void setPrintDialogSeam(PrintDialogSeam seam) { dialogSeam() = std::move(seam); }

QRect printTargetRect(const QRect& viewport, const QSize& picture)
{
    // For a 1000x800 viewport at the origin and a 2000x1000 picture, the fitted size is 1000x500.
    // The rectangle then runs from (15,15) to (984,484), which is 970x470.
    const QSize fitted = picture.scaled(viewport.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(viewport.left() + 15, viewport.top() + 15),
                 QPoint(viewport.left() + fitted.width() - 16, viewport.top() + fitted.height() - 16));
}

EPrintResult printRgb48Image(QPrinter& printer, const uint16_t* image, int width, int height)
{
    if (!image || width < 1 || height < 1)
        return EPrintResult::eNoImage;
    // The orientation is set before the dialog so that the dialog shows it; a square picture
    // prints in portrait.
    printer.setPageOrientation(width > height ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!askPrintDialog(printer))
        return EPrintResult::eCancelled;
    QImage argb(width, height, QImage::Format_ARGB32);
    // A failed allocation is noticed only after the dialog was accepted.
    if (argb.isNull())
        return EPrintResult::eNoMemory;
    // ARGB32 rows are width*4 bytes with no padding, so the image's bits take the converted pixels
    // as one contiguous array.
    MP_RGB48ToARGB32(width, height, image, reinterpret_cast<uint32_t*>(argb.bits()));
    const CThreadSafePixmap picture(&argb);
    QPainter painter(&printer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setViewport(printTargetRect(painter.viewport(), picture.pixmap.size()));
    // With the window set to the pixmap's rectangle, drawing at (0,0) in pixmap coordinates fills
    // the viewport rectangle.
    painter.setWindow(picture.pixmap.rect());
    painter.drawPixmap(0, 0, picture.pixmap);
    painter.end();
    return EPrintResult::ePrinted;
}

void printImageCommand(QWidget* parent, const uint16_t* image, int width, int height)
{
    QPrinter printer(QPrinter::HighResolution);
    switch (printRgb48Image(printer, image, width, height)) {
    case EPrintResult::eNoImage:
        warn(parent, SMainWindowText::tr("Es ist kein Bild zum Drucken vorhanden."));
        break;
    case EPrintResult::eNoMemory:
        warn(parent, SMainWindowText::tr("Nicht genug Arbeitsspeicher vorhanden."));
        break;
    // A cancelled dialog and a finished print show no box.
    default:
        break;
    }
}
