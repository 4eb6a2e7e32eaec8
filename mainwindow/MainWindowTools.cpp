// The RAW module and the crop of the series (the stencil corrections moved
// with it) behind their actions, and the messages and drops that wait while
// the RAW module is open.
#include "HDRMainWindow.h"

#include "documents/CDocuments.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "model/ImageLoader.h"
#include "raw/CRawModule.h"
#include "views/CCropWindow.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/StencilGeometry.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whether one of the loaded (not synthetic) exposures comes from a RAW file.
bool holdsRawExposure(const CExposureSeries* series)
{
    if (!series)
        return false;
    return std::any_of(series->m_Exposures.begin(), series->m_Exposures.end(),
                       [](const CExposure* e) {
                           return !e->Synthetic && !e->FilePath().isEmpty() &&
                                  readableImageType(QFile::encodeName(e->FilePath())) == FIF_RAW;
                       });
}

// The pixel rectangle of a crop frame on an image of width x height, each
// side inside the image and at least one pixel wide; false when none is left.
bool cropRectangle(const SRangedRect& frame, int width, int height, int rect[4])
{
    auto pixel = [](float fraction, int size) {
        return std::clamp(int(std::lround(double(fraction) * size)), 0, size);
    };
    rect[0] = pixel(frame.p1.x.value, width);
    rect[1] = pixel(frame.p1.y.value, height);
    rect[2] = pixel(frame.p2.x.value, width);
    rect[3] = pixel(frame.p2.y.value, height);
    return rect[2] > rect[0] && rect[3] > rect[1] &&
           (rect[2] - rect[0] < width || rect[3] - rect[1] < height);
}

}  // namespace

void HDRMainWindow::createToolActions()
{
    rawModuleAct =
        new QAction(QIcon::fromTheme(QStringLiteral("RawModule")), tr("RAW-Modul..."), this);
    rawModuleAct->setEnabled(false);
    connect(rawModuleAct, &QAction::triggered, this, &HDRMainWindow::rawModule);
    imageCropAct =
        new QAction(QIcon::fromTheme(QStringLiteral("ImageCrop")), tr("Bild zuschneiden..."), this);
    imageCropAct->setEnabled(false);
    connect(imageCropAct, &QAction::triggered, this, &HDRMainWindow::OnImageCrop);
}

void HDRMainWindow::updateToolActions()
{
    rawModuleAct->setEnabled(holdsRawExposure(m_pExposureSeries));
    imageCropAct->setEnabled(m_pExposureSeries != nullptr);
    sequencePlayerAct->setEnabled(CSequencePlayer::canPlay(m_pExposureSeries));
}

void HDRMainWindow::rawModule()
{
    if (!m_pExposureSeries)
        return;
    countUse("m_iRawWindowOpened");
    stopThumbnails();
    m_pRawModule->Show();
    restartThumbnails();
    runDeferredInput();
}

void HDRMainWindow::OnImageCrop()
{
    if (isFilterPluginMode()) {
        showPluginModeMessage(0);
        return;
    }
    if (!m_pExposureSeries)
        return;
    stopThumbnails();
    const SCropResult result = m_pCropWindowSeries->Show();
    int rect[4];
    if (result.iResult != 0 || !result.data.bCropUsed ||
        !cropRectangle(result.data.rFrame, m_pExposureSeries->m_iWidth,
                       m_pExposureSeries->m_iHeight, rect)) {
        restartThumbnails();
        return;
    }
    const QSize before(m_pExposureSeries->m_iWidth, m_pExposureSeries->m_iHeight);
    m_pExposureSeries->Resize(rect[0], rect[1], rect[2], rect[3], true);
    // The stencil corrections stay on what they correct.
    cropStencils(m_pStencilPainter->imageLabel()->table(), before,
                 QRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]));
    countUse("m_iOriginalImageCropOpened");
    // Both stages again, as after a turn of the series (the previews of the
    // presets included).
    geometryClicked();
}

// In filter-plug-in mode the drop is refused (the documents say so).
void HDRMainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasUrls())
        return;
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (!isFilterPluginMode())
        event->acceptProposedAction();
    runOrDefer([this, paths] { m_pDocuments->dropPaths(paths); });
}

void HDRMainWindow::runOrDefer(std::function<void()> input)
{
    if (CRawModule::isActive() || !m_DeferredInput.isEmpty()) {
        m_DeferredInput.append(std::move(input));
        return;
    }
    input();
}

// The RAW module may still finish a calculation after it closed: then the
// input waits a little longer.
void HDRMainWindow::runDeferredInput()
{
    if (m_DeferredInput.isEmpty())
        return;
    if (CRawModule::isActive()) {
        QTimer::singleShot(100, this, &HDRMainWindow::runDeferredInput);
        return;
    }
    const QList<std::function<void()>> waiting = std::exchange(m_DeferredInput, {});
    for (const std::function<void()>& input : waiting)
        input();
}
