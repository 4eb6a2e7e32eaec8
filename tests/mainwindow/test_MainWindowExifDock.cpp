// The EXIF dock of a photo opened in the real window shows a section only
// for a metadata group the photo has tags in, each with its caption.
#include "EditedPhoto.h"
#include "ExifPhotos.h"

#include "views/HDRExifDockwidget.h"

#include "GUI/HDRCollapsible.h"

#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(MainWindowExifDock, OnlyGroupsWithTagsShowAndEachHasItsCaption)
{
    QTemporaryDir dir;
    // Main and advanced EXIF tags and a camera maker, but no maker note, GPS,
    // interoperability, IPTC or GeoTIFF tags.
    const QString camera = dir.filePath("kamera.jpg");
    ASSERT_TRUE(ExifPhotos::writeMarkedJpeg(camera, 1));
    const QString plain = writeNoisyPhoto(dir);
    struct SCase {
        QString path;
        QStringList captions;
    };
    const SCase cases[] = {
        {camera, {"Exif - main info", "Exif - advanced info"}},
        {plain, {}},
    };
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        window.documents()->loadImage(c.path, true);
        const HDRExifDockwidget* dock = window.m_pExifDock;
        ASSERT_TRUE(dock->windowTitle().endsWith(": " + QFileInfo(c.path).fileName()))
            << dock->windowTitle().toStdString();
        QStringList captions;
        for (int i = 0; i < HDRExifDockwidget::kSections; ++i) {
            if (dock->section(i)->isHidden())
                continue;
            captions << dock->section(i)->titleLabel()->text();
            EXPECT_FALSE(dock->browser(i)->toPlainText().trimmed().isEmpty())
                << "section " << i + 1;
        }
        EXPECT_EQ(captions, c.captions) << captions.join(" | ").toStdString();
    }
    // The tags the photo carries are the ones shown.
    window.documents()->loadImage(camera, true);
    EXPECT_TRUE(window.m_pExifDock->browser(0)->toPlainText().contains("Testkamera"));
    EXPECT_TRUE(window.m_pExifDock->browser(1)->toPlainText().contains("ExposureTime"))
        << window.m_pExifDock->browser(1)->toPlainText().toStdString();
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}
