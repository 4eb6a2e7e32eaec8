// Photos dropped on the real window: opened, refused in filter-plug-in mode,
// and held back while the RAW module is open.
#include "MainWindowFixture.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/title/WindowTitle.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "raw/CRawModule.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString masterPath(const CTestMainWindow& window)
{
    const CExposureSeries* series = window.m_pExposureSeries;
    return series && series->m_pMaster ? series->m_pMaster->FilePath() : QString();
}

class MainWindowDrops : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_photo = QFileInfo(writeNoisyPhoto(m_dir)).canonicalFilePath();
        ASSERT_TRUE(QFile::exists(m_photo));
        // Every save question is answered "Nein".
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_window.show();
    }
    void TearDown() override { HDRMainWindow::setQuestionSeam(nullptr); }

    // The drag entering the window and the drop, as the window system
    // delivers them; whether the window took the drop.
    bool drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF inside(m_window.width() / 2, m_window.height() / 2);
        QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&m_window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_window, &dropped);
        return dropped.isAccepted();
    }

    QTemporaryDir m_dir;
    QString m_photo;
    CTestMainWindow m_window;
};

}  // namespace

TEST_F(MainWindowDrops, ADroppedPhotoOpens)
{
    EXPECT_TRUE(drop(m_photo));
    EXPECT_EQ(masterPath(m_window), m_photo);
}

TEST_F(MainWindowDrops, FilterPluginModeRefusesTheDropAndSaysWhy)
{
    const QString folder = QDir(m_dir.path()).canonicalPath();
    QFile::copy(m_photo, folder + "/Unknown.png");
    writeFilterJob(folder, "Unknown.png", "Unknown_Processed.ppm");
    m_window.documents()->interpretReceivedMessage(folder + "/Data.lif", true);
    ASSERT_TRUE(m_window.isFilterPluginMode());
    ASSERT_EQ(masterPath(m_window), folder + "/Unknown.png");

    // With the question seam set, the refusal takes the seam's way (the
    // informational line) instead of a modal box.
    CCapturedOutput output;
    EXPECT_FALSE(drop(m_photo));
    EXPECT_NE(output.text().find(("Info: " + pluginModeMessageText(1)).toStdString()),
              std::string::npos)
        << output.text();
    EXPECT_EQ(masterPath(m_window), folder + "/Unknown.png");
}

TEST_F(MainWindowDrops, ADropWaitsWhileTheRawModuleIsOpenAndRunsWhenItCloses)
{
    const QString first = QDir(m_dir.path()).canonicalPath() + "/first.png";
    QFile::copy(m_photo, first);
    m_window.documents()->loadImage(first, true);
    ASSERT_EQ(masterPath(m_window), first);

    // The module refuses to close while it calculates: the timer tries again.
    bool wasActive = false;
    QString whileOpen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
        if (!CRawModule::isActive())
            return;
        if (!wasActive) {
            wasActive = true;
            drop(m_photo);
            whileOpen = masterPath(m_window);
        }
        m_window.m_pRawModule->reject();
    });
    closer.start(50);
    m_window.rawModule();
    closer.stop();
    EXPECT_TRUE(wasActive);
    EXPECT_EQ(whileOpen, first) << "the drop ran while the RAW module was open";
    // A calculation the module started may still end after it closed; the
    // drop follows it.
    QTest::qWaitFor([&] { return masterPath(m_window) == m_photo; }, 20000);
    EXPECT_EQ(masterPath(m_window), m_photo) << "the drop did not run after the RAW module closed";
}
