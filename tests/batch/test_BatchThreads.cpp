// Why a file of the browser's folder gives no picture: its contents are no
// picture, or it is empty or cut before its picture data.
#include "BrowserTestSupport.h"

#include "batch/browser/BatchThreads.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

TEST(BrowserLoading, AFileWithoutPictureIsToldUnreadableOrNoPicture)
{
    using Browser::ELeftOut;
    QTemporaryDir dir;
    const QString good = dir.filePath("good.jpg");
    BrowserTest::writeImage(good, {320, 256});
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray jpeg = source.readAll();
    ASSERT_GT(jpeg.size(), 1000);
    const struct {
        const char* name;
        QByteArray bytes;
        bool picture;
        ELeftOut why;
    } cases[] = {
        {"good.jpg", jpeg, true, ELeftOut::eNONE},
        {"empty.jpg", QByteArray(), false, ELeftOut::eUNREADABLE},
        {"notes.png", "no picture here, only a note", false, ELeftOut::eNOT_A_PICTURE},
        {"header.jpg", jpeg.left(200), false, ELeftOut::eUNREADABLE},
        // Cut in its picture data: the rest is grey, as the main window
        // shows it (telling that it was read in part).
        {"half.jpg", jpeg.left(jpeg.size() / 2), true, ELeftOut::eNONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case_") + c.name);
        writeBytes(path, c.bytes);
        ELeftOut why = ELeftOut::eNONE;
        FIBITMAP* bitmap = loadBrowserBitmap(path, nullptr, false, &why);
        EXPECT_EQ(bitmap != nullptr, c.picture);
        EXPECT_EQ(why, c.why);
        if (bitmap) {
            EXPECT_EQ(FreeImage_GetWidth(bitmap), 320u);
            FreeImage_Unload(bitmap);
        }
    }
}
