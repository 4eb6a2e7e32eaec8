// The picture currently shown in the post-processing stages, its pixmap, the
// hover preview size, and dragged files.
#include "HDRMainWindow.h"

#include "documents/CDocuments.h"

#include "model/DisplayPictures.h"
#include "views/HDRExposureDockWidget.h"
#include "postprocessing/CPostProcessing.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

// Returns null with a 0×0 size when there is no series or no current post-processing stage, or
// while the exposure series dock is visible. Otherwise it returns the shared CPostProcessing
// buffer and its size.
const uint16_t* HDRMainWindow::resultImageBuffer(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (!m_pExposureSeries || !m_pCurrentPostProcessing || m_pExposureSeriesDock->isVisible())
        return nullptr;
    const QSize size = CPostProcessing::bufferSize();
    width = size.width();
    height = size.height();
    return CPostProcessing::buffer();
}

// For a null buffer or a non-positive size, out is left as it was.
void HDRMainWindow::bufferPixmap(QPixmap& out, const uint16_t* buffer, int width, int height) const
{
    if (buffer && width > 0 && height > 0)
        out = rgb48ToPixmap(buffer, width, height, width, height);
}

// One fifth of the primary screen width at 4:3. For example, 1920 gives 384 by 288; without a
// screen the size is 0 by 0.
void HDRMainWindow::hoverPreviewSize(int& width, int& height) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    width = screen ? screen->geometry().width() / 5 : 0;
    height = width * 3 / 4;
}

// Any drag carrying URLs is accepted; no file type is checked here.
void HDRMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}
