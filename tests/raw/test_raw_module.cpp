// The RAW development dialog as a whole: the profile row, the preview's zoom
// and pipette, the exposure strip, and openings that end with "Anwenden",
// "Schließen" or Escape.
#include "RawModuleFixture.h"

#include "raw/CRawModuleExposureSeries.h"
#include "raw/CRawModuleOptions.h"
#include "raw/CRawModuleProfileControls.h"
#include "raw/CRawModuleValueContainer.h"
#include "raw/RawViewGeometry.h"

#include "GUI/StyleSheet.h"
#include "model/ExposureHelpers.h"
#include "model/ImageLoader.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace RawTest;

namespace {

// Fixture for the dialog tests. Show() runs the dialog's own modal loop, so each test's checks
// have to run from inside that loop, driven by a timer.
struct RawModule : RawModuleFixture {
    // Runs Show() and calls `inside` once the dialog is on screen and idle
    // (polled, so that boxes opened before it can be answered meanwhile).
    void showAndRun(const std::function<void()>& inside)
    {
        // The timer is started before Show() because `inside` can only run from the event loop
        // that Show() spins. Show() returns only after the dialog has been closed.
        QTimer poll;
        // Set before `inside` runs, so nested event loops inside it (waitIdle, clicks) cannot
        // start it a second time. It is read again after Show() returns.
        bool done = false;
        // Using the dialog as the context object drops the connection if the dialog is destroyed
        // first.
        QObject::connect(&poll, &QTimer::timeout, dialog.get(), [&] {
            // The dialog counts as idle only while it is visible and g_pRawModuleCalcThread is
            // null. Until then the timer keeps firing without doing anything.
            if (done || !dialog->isVisible() || g_pRawModuleCalcThread)
                return;
            done = true;
            poll.stop();
            inside();
            // A failed expectation inside must not leave the dialog open.
            if (dialog->isVisible()) {
                // Busy mode ignores reject() (see BusyModeSwallowsInputAndKeepsTheDialogOpen), so
                // busy mode is left before the dialog is closed.
                dialog->leaveBusy();
                dialog->done(QDialog::Rejected);
            }
        });
        // A 5 ms poll keeps the wait short while still letting message boxes that open during
        // Show() be handled first.
        poll.start(5);
        dialog->Show();
        // Reached only after the modal loop has ended. If done is still false here, the idle
        // condition never held while the dialog was open.
        EXPECT_TRUE(done) << "the dialog never became idle";
    }
};

// The sizes the chain was given, in order.
std::vector<QSize>& chainSizes()
{
    // This function-local static outlives each test. ExposureStrip clears it before it counts
    // calls.
    static std::vector<QSize> sizes;
    return sizes;
}

// The chain as a plain copy, so that the tests see which buffers it got.
void copyChain(const SRawValueBlock&, const CExposureSeries*, int width, int height,
               const uint16_t* source, uint16_t* target)
{
    // Every call is recorded in call order, including in-place calls, so the tests can count calls
    // and compare their sizes.
    chainSizes().push_back(QSize(width, height));
    // When the chain is called in place there is nothing to copy. Otherwise three uint16_t values
    // per pixel are copied; for example, 300×260 gives 234000 values.
    if (source != target)
        std::copy(source, source + size_t(width) * size_t(height) * 3, target);
}

}  // namespace

// Checks the profile row's state when the dialog opens, then after a change, a reset and a save.
// The dialog is then closed without applying.
TEST_F(RawModule, ProfileRowAppliesTheCameraProfile)
{
    makeSeries(1);
    makeDialog();
    setRawModuleChain(&copyChain);
    CRawModuleProfileControls* row = nullptr;
    showAndRun([&] {
        row = dialog->m_pProfileControls;
        // When the dialog opens, the combo shows the row of the automatically chosen profile.
        EXPECT_EQ(row->m_pCombo->currentIndex(), row->m_iAutoProfileRow);
        EXPECT_EQ(row->m_pLabel->text(), "Profile (1):");
        // The values start equal to the panel's defaults, so every button that acts on a
        // difference starts out disabled.
        EXPECT_TRUE(dialog->m_Values.isEqual(dialog->m_pControls->m_DefaultValues));
        EXPECT_FALSE(row->m_pResetButton->isEnabled());
        EXPECT_FALSE(row->m_pSaveButton->isEnabled());
        EXPECT_FALSE(row->m_pAutoProfileButton->isEnabled());
        EXPECT_FALSE(dialog->m_pApplyButton->isEnabled());

        // Setting the value alone does not refresh the buttons. The OnUpdate call and waiting for
        // idle are what enable them.
        dialog->m_Values.setValue(eEXPOSE_CONTRAST, 0.9f);
        dialog->OnUpdate(7);
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(row->m_pResetButton->isEnabled());
        EXPECT_TRUE(row->m_pSaveButton->isEnabled());
        EXPECT_TRUE(dialog->m_pApplyButton->isEnabled());

        // Resetting goes back to the stored profile, whose contrast here is 0.5.
        row->OnResetToProfile();
        ASSERT_TRUE(waitIdle());
        EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eEXPOSE_CONTRAST), 0.5f);

        // Here the value is set without OnUpdate. Saving then writes 0.8, and the save button
        // turns off because the values now match the stored profile.
        dialog->m_Values.setValue(eEXPOSE_CONTRAST, 0.8f);
        row->OnSaveProfile();
        EXPECT_FLOAT_EQ(dialog->m_Values.getValue(eEXPOSE_CONTRAST), 0.8f);
        EXPECT_FALSE(row->m_pSaveButton->isEnabled());
        // Close rather than "Anwenden", so nothing is developed (checked below).
        dialog->m_pCloseButton->click();
    });
    // The profile lives in cameraProfileFolder() under the current camera text plus ".prf", as an
    // INI file with the values in the Param section.
    QSettings file(cameraProfileFolder() + rawCurrentCameraText() + ".prf", QSettings::IniFormat);
    EXPECT_FLOAT_EQ(file.value("Param/eEXPOSE_CONTRAST").toFloat(), 0.8f);
    EXPECT_TRUE(host.developed.isEmpty());
}

// Pressing Escape with an unsaved change stores the profile without asking, and only the stdout
// log shows that the question was skipped.
TEST_F(RawModule, LeavingWithAChangeStoresTheProfileSilently)
{
    makeSeries(1);
    makeDialog();
    setRawModuleChain(&copyChain);
    // Capturing starts before Show(), so the line logged when the dialog is left is included.
    testing::internal::CaptureStdout();
    showAndRun([&] {
        dialog->m_Values.setValue(eCOLOR_LIGHTS, 0.7f);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(
        log.find("CRawModuleProfileControls::SaveProfileQuestion() -> Security query suppressed."),
        std::string::npos);
    QSettings file(cameraProfileFolder() + rawCurrentCameraText() + ".prf", QSettings::IniFormat);
    EXPECT_FLOAT_EQ(file.value("Param/eCOLOR_LIGHTS").toFloat(), 0.7f);
    EXPECT_TRUE(host.developed.isEmpty());
    // Resets the chain so the copy chain does not stay set for later tests.
    setRawModuleChain(nullptr);
}

// With every value at its default, the real chain must reproduce the preview exactly. After that,
// a gamma change followed by "Anwenden" must hand exactly one developed set to the host.
TEST_F(RawModule, DefaultsDevelopAnExactCopyAndApplyDevelopsTheSeries)
{
    makeSeries(1, 300, 260);
    makeDialog();
    setRawModuleChain(nullptr);  // the real chain
    showAndRun([&] {
        CRawModuleImage* image = dialog->m_pImage;
        const CExposure* e = series->m_Exposures[0];
        ASSERT_EQ(image->shownBuffer(), 2);
        const SImageView& result = image->resultView();
        ASSERT_EQ(result.width, e->m_iPreviewWidth);
        // The result holds three uint16_t values per pixel, the same layout as the preview image
        // it is compared with.
        const auto* developed = static_cast<const uint16_t*>(result.data);
        EXPECT_TRUE(std::equal(developed, developed + size_t(result.width) * result.height * 3,
                               e->m_pPreviewImage));

        // A moved slider and "Anwenden".
        for (CRawModuleSlider* s : dialog->m_pControls->m_Sliders)
            if (s->desc().iValueId == eEXPOSE_GAMMA)
                s->setValue(0.75f, true);
        // The slider's new value only reaches m_Values through OnControlUpdated. Waiting for idle
        // lets the recalculation finish before applying.
        dialog->m_pControls->OnControlUpdated();
        ASSERT_TRUE(waitIdle());
        dialog->m_pApplyButton->click();
    });
    // "Anwenden" closes the dialog and passes the values on, including the autofit flag that the
    // defaults have set.
    ASSERT_EQ(host.developed.size(), 1);
    EXPECT_FLOAT_EQ(host.developed[0].value(eEXPOSE_GAMMA), 0.75f);
    EXPECT_TRUE(host.developed[0].flag(eDISTORTION_AUTOFIT));
    EXPECT_TRUE(dialog->m_pImage->pixmap().isNull());  // dropped on closing
}

// While busy, the dialog swallows Escape, ignores reject() and stays active. It closes normally
// once busy mode has been left.
TEST_F(RawModule, BusyModeSwallowsInputAndKeepsTheDialogOpen)
{
    makeSeries(1);
    makeDialog();
    setRawModuleChain(&copyChain);
    showAndRun([&] {
        // enterBusy does not nest: the first call succeeds and a second call while busy returns
        // false.
        ASSERT_TRUE(dialog->enterBusy(nullptr));
        EXPECT_FALSE(dialog->enterBusy(nullptr));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);  // swallowed
        dialog->reject();                               // ignored while busy
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(CRawModule::isActive());
        dialog->leaveBusy();
        dialog->m_pCloseButton->click();
    });
    // The module reports itself active only while the dialog is open.
    EXPECT_FALSE(CRawModule::isActive());
    EXPECT_TRUE(host.developed.isEmpty());
}

// The pipette ends on a press anywhere outside the picture, and that press is consumed. A press on
// the picture ends it by setting the white balance.
TEST_F(RawModule, PipetteEndsOnAPressElsewhere)
{
    makeSeries(1);
    makeDialog();
    setRawModuleChain(&copyChain);
    showAndRun([&] {
        CRawModuleImage* image = dialog->m_pImage;
        dialog->m_pControls->OnPipette(true);
        EXPECT_EQ(image->mode(), 2);
        EXPECT_TRUE(dialog->isBusy());
        QSignalSpy applied(dialog->m_pResetButton, &QPushButton::clicked);
        // The press lands on the reset button, but the pipette takes it. The spy proves the button
        // never emitted clicked.
        QTest::mousePress(dialog->m_pResetButton, Qt::LeftButton);
        EXPECT_EQ(applied.count(), 0);  // the press never reached the button
        EXPECT_EQ(image->mode(), 0);
        EXPECT_FALSE(dialog->isBusy());
        EXPECT_FALSE(dialog->m_pControls->m_pPipetteButton->isChecked());

        // A pick on the picture sets the white balance from its colour.
        dialog->m_pControls->m_pPipetteButton->setChecked(true);
        ASSERT_EQ(image->mode(), 2);
        // The view rect is refreshed so that its centre lies over the displayed picture.
        image->updateViewRect();
        const QPoint centre = image->viewRect().center().toPoint();
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        EXPECT_EQ(image->mode(), 0);
        // The new white balance is only readable once the recalculation started by the pick has
        // finished.
        ASSERT_TRUE(waitIdle());
        EXPECT_NEAR(dialog->m_Values.getValue(eWHITEBALANCE_RED), 60.0f / 255.0f, 0.01f);
        dialog->m_pCloseButton->click();
    });
}

// Zoom runs from 1 up to maxZoom. setZoom clamps to that range, and a zoom position of 0–1 spans
// it. A double click toggles between 1:1 pixels and zoom 1.
TEST_F(RawModule, PreviewZoom)
{
    makeSeries(1, 600, 400);
    makeDialog();
    setRawModuleChain(&copyChain);
    showAndRun([&] {
        CRawModuleImage* image = dialog->m_pImage;
        image->updateViewRect();
        const QSizeF inner = image->innerRectF().size();
        const QSizeF picture = image->pixmap().size();
        EXPECT_FLOAT_EQ(image->zoom(), 1.0f);
        // The widget's limit must match the geometry helper for the same inner rect and pixmap
        // size.
        EXPECT_FLOAT_EQ(image->maxZoom(), rawMaxZoom(inner, picture));
        image->setZoom(1000.0f);
        EXPECT_FLOAT_EQ(image->zoom(), image->maxZoom());
        image->setZoom(0.2f);
        EXPECT_FLOAT_EQ(image->zoom(), 1.0f);
        // The position-to-zoom mapping is checked to a small tolerance only at its top end.
        image->setZoomPosition(1.0f);
        EXPECT_NEAR(image->zoom(), image->maxZoom(), 1e-3f);
        image->setZoomPosition(0.0f);
        EXPECT_FLOAT_EQ(image->zoom(), 1.0f);
        // OnUpdate(0) brings the options' zoom slider back in line with the image's zoom, so it
        // reads 0 at zoom 1.
        dialog->OnUpdate(0);
        EXPECT_FLOAT_EQ(dialog->m_pOptions->m_pZoomSlider->value(), 0.0f);

        // Double click at zoom 1 shows the point 1:1, the next one goes back.
        image->updateViewRect();
        const QPoint at = image->viewRect().center().toPoint();
        QTest::mouseDClick(image, Qt::LeftButton, {}, at);
        // The 1:1 zoom is never allowed below 1. A picture that already fits at more than pixel
        // size stays at zoom 1.
        EXPECT_FLOAT_EQ(image->zoom(), std::max(1.0f, rawPixelScaleZoom(inner, picture, 1.0f)));
        QTest::mouseDClick(image, Qt::LeftButton, {}, at);
        EXPECT_FLOAT_EQ(image->zoom(), 1.0f);
        dialog->m_pCloseButton->click();
    });
}

// Pure geometry helpers, without a dialog.
TEST(RawViewGeometry, ZoomLimitsAndGrid)
{
    EXPECT_TRUE(rawIsZoomUseful(QSizeF(740, 740), QSizeF(100, 100)));
    EXPECT_FALSE(rawIsZoomUseful(QSizeF(750, 750), QSizeF(100, 100)));
    // A view with zero width never makes zoom useful.
    EXPECT_FALSE(rawIsZoomUseful(QSizeF(0, 750), QSizeF(100, 100)));
    EXPECT_FLOAT_EQ(rawMaxZoom(QSizeF(500, 400), QSizeF(1000, 500)), 20.0f);
    // A picture smaller than the view cannot be zoomed beyond 1.
    EXPECT_FLOAT_EQ(rawMaxZoom(QSizeF(500, 400), QSizeF(20, 20)), 1.0f);
    EXPECT_EQ(rawGridSpacing(600, 0.0f), 12);
    EXPECT_EQ(rawGridSpacing(600, 1.0f), 120);
    // With a picture of zero width, the mapped point is (-1, -1).
    EXPECT_EQ(rawMapToImage(QPointF(0.5, 0.5), QSizeF(0, 10), 3, QRectF(0, 0, 10, 10)),
              QPointF(-1, -1));
    EXPECT_FLOAT_EQ(rawNormalizedRangePosition(2, 2, 5), 0.0f);

    // A picture narrower than the view is centred; a zoomed one covers the view.
    SRawViewState s;
    // A 400×200 view at (3,3) fits a 100×100 picture at its height, so it is shown as 200×200. Its
    // left edge is 3 + (400 − 200) / 2 = 103, and centerX is forced back from 0.9 to 0.5.
    s.centerX = 0.9;
    rawUpdateViewRect(s, QRectF(3, 3, 400, 200), QSizeF(100, 100));
    EXPECT_DOUBLE_EQ(s.centerX, 0.5);
    EXPECT_EQ(s.viewRect, QRectF(103, 3, 200, 200));
    // At zoom 4 the picture is 800 wide. A centre of 0 is clamped to half the view's 400 over 800,
    // which is 0.25, so the picture's left edge sits at the view's left edge, 3.
    s.zoom = 4.0f;
    s.centerX = 0.0;
    rawUpdateViewRect(s, QRectF(3, 3, 400, 200), QSizeF(100, 100));
    EXPECT_DOUBLE_EQ(s.centerX, 400.0 / (2 * 800));
    EXPECT_DOUBLE_EQ(s.viewRect.left(), 3.0);
}

// A three-exposure series shows a strip with one selected master tile. Its thumbnails are rendered
// after the preview, and clicking another tile switches the preview to that exposure.
TEST_F(RawModule, ExposureStrip)
{
    makeSeries(3, 300, 260);
    makeDialog();
    setRawModuleChain(&copyChain);
    // The size log is shared across tests, so it is emptied before this test counts calls.
    chainSizes().clear();
    showAndRun([&] {
        CRawModuleExposureSeries* strip = dialog->m_pExposureSeries;
        ASSERT_EQ(strip->m_Exposures.size(), 3);
        EXPECT_FALSE(strip->isHidden());
        int masters = 0;
        for (CRawModuleExposure* tile : strip->m_Exposures) {
            masters += tile->m_bMaster;
            EXPECT_EQ(tile->m_pMasterCaption->isVisible(), tile->m_bMaster);
            // On opening, the master tile is the selected one.
            EXPECT_EQ(tile->m_bSelected, tile->m_bMaster);
            EXPECT_TRUE(tile->title().startsWith("bild") || tile->title().contains("..."))
                << tile->title().toStdString();
        }
        EXPECT_EQ(masters, 1);
        // All thumbnails are served after the preview, one at a time.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (CRawModuleExposure* tile : strip->m_Exposures)
                    if (tile->m_pThumbnail->isPending() || tile->m_pThumbnail->pixmap().isNull())
                        return false;
                return g_pRawModuleCalcThread == nullptr;
            },
            5000));
        // The main preview first, then the three thumbnails.
        const CExposure* master =
            series
                ->m_Exposures[size_t(strip->m_Exposures[strip->selectedIndex()]->m_iExposureIndex)];
        // Four calls in all: one at full preview size, then one per tile at the reduced size.
        ASSERT_EQ(chainSizes().size(), 4u);
        EXPECT_EQ(chainSizes()[0], QSize(master->m_iPreviewWidth, master->m_iPreviewHeight));
        // reduceToThumbnailSize changes tw and th in place.
        int tw = master->m_iPreviewWidth, th = master->m_iPreviewHeight;
        reduceToThumbnailSize(tw, th);
        for (size_t i = 1; i < 4; ++i)
            EXPECT_EQ(chainSizes()[i], QSize(tw, th));
        // The selected tile is framed in the style's selection colour.
        const QColor selection =
            QColor::fromRgb(expandStyleSheet("STYLE_SELECTCOLOR").toUInt(nullptr, 16));
        for (CRawModuleExposure* tile : strip->m_Exposures) {
            const QImage shot = tile->m_pThumbnail->grab().toImage();
            // The pixel at (6,1) lies in the tile's top frame. It must carry the selection colour
            // exactly on the selected tile.
            EXPECT_EQ(shot.pixelColor(6, 1) == selection, tile->m_bSelected);
        }
        QSignalSpy updates(strip, &CRawModuleExposureSeries::SigUpdate);
        // Picks whichever of the first two tiles is not selected.
        const int other = strip->selectedIndex() == 0 ? 1 : 0;
        QTest::mousePress(strip->m_Exposures[other], Qt::LeftButton);
        EXPECT_EQ(strip->selectedIndex(), other);
        ASSERT_GE(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).toUInt(), 5u);
        ASSERT_TRUE(waitIdle());
        // After the recalculation, the preview shows the clicked tile's exposure.
        EXPECT_EQ(dialog->m_pImage->exposureIndex(), strip->m_Exposures[other]->m_iExposureIndex);
        dialog->m_pCloseButton->click();
    });
    // Closing the dialog empties the strip's tiles.
    EXPECT_TRUE(dialog->m_pExposureSeries->m_Exposures.isEmpty());

    // One real exposure and a synthetic one: one tile, no strip.
    dialog.reset();
    makeSeries(1);
    // The synthetic exposure gets no tile. With a single tile left, the strip stays hidden.
    series->AddSyntheticExposure(nullptr, 1.0f, true, false);
    ASSERT_EQ(series->m_Exposures.size(), 2u);
    makeDialog();
    showAndRun([&] {
        EXPECT_EQ(dialog->m_pExposureSeries->m_Exposures.size(), 1);
        EXPECT_TRUE(dialog->m_pExposureSeries->isHidden());
        dialog->m_pCloseButton->click();
    });
    setRawModuleChain(nullptr);
}

// A DNG written by the program's generator, opened by the model's loader and
// developed in the dialog with the real chain.
TEST_F(RawModule, GeneratedDngThroughTheLoader)
{
    // The temporary directory and the DNG in it are removed when the test ends.
    QTemporaryDir dir;
    const QString dng = dir.filePath("kamera.dng");
    QProcess generator;
    generator.start("python3", {MP_SOURCE_DIR "/tools/gen/make_test_dng.py", dng, "300", "260"});
    // The test is skipped rather than failed when the script cannot be run, or does not finish
    // within 20 s.
    if (!generator.waitForFinished(20000) || generator.exitCode() != 0)
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    series = std::make_unique<CExposureSeries>();
    VecSExp files{SExp{dng, nullptr, -1.0f}};
    series->LoadImages(files);
    // The loader must report the width the script was given.
    ASSERT_EQ(series->m_iWidth, 300);
    makeDialog();
    setRawModuleChain(nullptr);
    showAndRun([&] {
        EXPECT_EQ(dialog->m_pProfileControls->m_pCombo->currentText(), rawCurrentCameraText());
        const SImageView& result = dialog->m_pImage->resultView();
        const CExposure* e = series->m_Exposures[0];
        ASSERT_EQ(result.width, e->m_iPreviewWidth);
        const auto* developed = static_cast<const uint16_t*>(result.data);
        EXPECT_TRUE(std::equal(developed, developed + size_t(result.width) * result.height * 3,
                               e->m_pPreviewImage));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    EXPECT_TRUE(host.developed.isEmpty());
}

// A profile folder that cannot be made: a warning names the file, and the
// dialog still offers the camera's profile for this opening.
TEST_F(RawModule, UnwritableProfileFolderWarnsAndStaysUsable)
{
    // A file with this name in the fake home blocks creating the directory of the same name.
    QFile blocker(host.home.path() + "/Orvik Series");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    makeSeries(1);
    makeDialog();
    setRawModuleChain(&copyChain);
    QString warning;
    // The warning box is modal and opens during Show(), before the dialog is idle. This timer
    // reads its text and rejects it so that Show() can carry on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->reject();
        }
    });
    closer.start(10);
    showAndRun([&] {
        // Stopped so that the warning already read is not overwritten. It is restarted just before
        // the second warning is expected.
        closer.stop();
        EXPECT_TRUE(warning.contains("Orvik Series/Camera Profiles/Unknown.prf"))
            << warning.toStdString();
        // Only the camera's own profile is offered, as the single row.
        EXPECT_EQ(dialog->m_pProfileControls->m_pCombo->count(), 1);
        EXPECT_EQ(dialog->m_pProfileControls->m_pCombo->currentIndex(), 0);
        dialog->m_Values.setValue(eEXPOSE_LIGHTS, 0.9f);
        dialog->OnUpdate(7);
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(dialog->m_pApplyButton->isEnabled());
        closer.start(10);
        dialog->m_pApplyButton->click();  // the profile cannot be stored either: warned again
    });
    closer.stop();
    // The failed save does not stop "Anwenden" from developing the values.
    ASSERT_EQ(host.developed.size(), 1);
    EXPECT_FLOAT_EQ(host.developed[0].value(eEXPOSE_LIGHTS), 0.9f);
    setRawModuleChain(nullptr);
}
