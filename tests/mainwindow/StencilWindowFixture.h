// The real window for the stencil corrections: a photo shown in the
// post-processing stage's expert view, the painter opened from the dock,
// units placed on a spot as a user places them, and the 16-bit TIFFs the
// window saves read back.
#pragma once

#include "MainWindowFixture.h"

#include "GUI/OpacityWidgets.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"

#include <QTest>

#include <FreeImage.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

class CStencilWindow : public CTestMainWindow {
public:
    using HDRMainWindow::imageCropAct;
    using HDRMainWindow::m_pCropWindowSeries;
    using HDRMainWindow::m_pStencilPainter;
};

using Pixel = std::array<int, 3>;

// A 16-bit TIFF's pixels, top row first; empty when it cannot be read.
struct STiff {
    int width = 0;
    int height = 0;
    std::vector<int> values;  // r, g, b per pixel
    Pixel at(QPoint p) const
    {
        const size_t i = (size_t(p.y()) * size_t(width) + size_t(p.x())) * 3u;
        return {values[i], values[i + 1], values[i + 2]};
    }
};

inline STiff readTiff(const QString& path)
{
    STiff tiff;
    FIBITMAP* bitmap = FreeImage_Load(FIF_TIFF, path.toLocal8Bit().constData());
    if (!bitmap)
        return tiff;
    if (FreeImage_GetBPP(bitmap) == 48) {
        tiff.width = int(FreeImage_GetWidth(bitmap));
        tiff.height = int(FreeImage_GetHeight(bitmap));
        for (int y = 0; y < tiff.height; ++y) {
            const auto* row = reinterpret_cast<const FIRGB16*>(
                FreeImage_GetScanLine(bitmap, tiff.height - 1 - y));
            for (int x = 0; x < tiff.width; ++x)
                tiff.values.insert(tiff.values.end(), {row[x].red, row[x].green, row[x].blue});
        }
    }
    FreeImage_Unload(bitmap);
    return tiff;
}

// Every question answered "Nein", no safety prompts, corrections switched on.
class StencilWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        MP_SetStencilActive(1);
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_window.show();
        m_window.m_pOptionsWindow->setSafetyPromptsEnabled(false);
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        MP_SetStencilActive(1);
        for (int i = 0; i < 4; ++i)
            removeDir(userUndoFolder(i));
    }
    // The photo as a new document, its chain result of `size` in the preview.
    void openPhoto(const QString& photo, QSize size)
    {
        documents().loadImage(photo, true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
        if (!m_window.postProcessingAct->isChecked())
            m_window.postProcessingAct->trigger();
        int width = 0, height = 0;
        ASSERT_NE(m_window.resultImageBuffer(width, height), nullptr);
        ASSERT_EQ(QSize(width, height), size);
    }
    // The dock's expert view, where the painter's button is.
    void showExpertView()
    {
        QTest::mouseClick(dock()->m_pExpertModeButton, Qt::LeftButton);
        ASSERT_TRUE(dock()->m_pStencilOpenButton->isVisible());
    }
    CDocuments& documents() { return *m_window.documents(); }
    HDRPostProcessingDockWidget* dock() { return m_window.m_pPostProcessingDockWidget; }
    CStencilTable& table() { return m_window.m_pStencilPainter->imageLabel()->table(); }
    void toggleStencils() { QTest::mouseClick(dock()->m_pStencilActiveButton, Qt::LeftButton); }

    // Opens the painter from the dock, runs `inside` while it is shown and
    // closes it with "Beenden"; true when it was shown.
    bool withPainter(const std::function<void(CStencilPainter*)>& inside)
    {
        CStencilPainter* painter = m_window.m_pStencilPainter;
        return whileShown(
            painter, [&] { QTest::mouseClick(dock()->m_pStencilOpenButton, Qt::LeftButton); },
            [&] {
                inside(painter);
                QTest::mouseClick(painter->finishButton(), Qt::LeftButton);
            });
    }
    // As a user does, for each spot (a position in the picture): centre the
    // large view on it, press "new unit" and click it.
    void placeUnitsOn(const std::vector<QPointF>& spots)
    {
        ASSERT_TRUE(withPainter([&](CStencilPainter* painter) {
            CStencilLabel* label = painter->imageLabel();
            for (const QPointF& spot : spots) {
                label->OnSetZoomCenter(spot);
                painter->refresh();
                ASSERT_TRUE(label->canEdit());
                QTest::mouseClick(painter->newStencilButton(), Qt::LeftButton);
                const QPoint at = label->toView(spot).toPoint();
                QTest::mousePress(label, Qt::LeftButton, {}, at);
                QTest::mouseRelease(label, Qt::LeftButton, {}, at);
            }
        }));
    }

    QTemporaryDir m_folder;
    CContinueClicker m_clicker;
    CCapturedOutput m_quiet;
    CStencilWindow m_window;
};
