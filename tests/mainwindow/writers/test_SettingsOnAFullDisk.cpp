// The options and a user's own preset saved through the real window on a
// disk that is full: the user is told which file was not written, the
// previous file keeps every byte, and once there is room again the same
// action writes the change. The disk is full by a file-size limit, and by a
// real small disk with one free page, where the settings writer's lock and
// temporary files take their pages from the same room.
#include "../EditedPhoto.h"
#include "FileContents.h"
#include "OptionsOk.h"
#include "CapturedOutput.h"
#include "FileSizeLimit.h"
#include "SmallDisk.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/options/OptionsFile.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Files of the per-user folder whose name starts with the file's: a write
// that failed leaves nothing beside the file.
QStringList besides(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().entryList({info.fileName() + "*"}, QDir::Files | QDir::Hidden);
}

// The window over the shipped preset library, with a photo open and every
// preset's thumbnail drawn.
class SettingsOnAFullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        installPresetLibrary();
        // The shipped translations beside the program: the options offer
        // each language they name.
        QDir().mkpath("translations");
        for (const char* locale : {"de_DE", "en_GB"})
            QFile::copy(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_%1.qm").arg(QLatin1String(locale)),
                        QStringLiteral("translations/talvorn_%1.qm").arg(QLatin1String(locale)));
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->show();
        m_pWindow->documents()->loadImage(writeNoisyPhoto(m_folder), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        waitForThumbnails();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        QDir::setCurrent(m_sOld);
    }
    // Every tile's thumbnail drawn and handed over.
    void waitForThumbnails()
    {
        HDRPresetsDockWidget* dock = m_pWindow->m_pPresetsDockWidget;
        EXPECT_TRUE(QTest::qWaitFor(
            [dock] {
                for (HDRPresetGroupBox* tile : dock->m_lPresetGroupBoxes)
                    if (!tile->m_bPreviewCalculated)
                        return false;
                return dock->waitForThumbnails(0);
            },
            20000));
        QTest::qWait(50);
    }

    // Options OK with "ToolTips Aktivieren" as told; what the boxes said.
    QStringList toldOnOptionsOk(bool toolTips)
    {
        CBoxAnswerer boxes(EAnswer::Nein);
        confirmOptions(*m_pWindow, toolTips);
        // The chain runs again for the picture and every thumbnail.
        waitForThumbnails();
        return boxes.otherBoxes;
    }
    // The user's own preset "Mine", its first operator on, as a tile; null
    // when the chain has no operator.
    HDRPresetGroupBox* addUserPreset()
    {
        HDRPresetsDockWidget* dock = m_pWindow->m_pPresetsDockWidget;
        CPostProcessing chain(*m_pWindow->defaultPostProcessing());
        if (chain.operators.isEmpty())
            return nullptr;
        chain.operators[0].bActive = true;
        chain.setDisplayName("Mine");
        chain.setCategory("user");
        const QString path = dock->createNewPresetFilePath();
        EXPECT_TRUE(chain.writePresetTo(path, false));
        dock->createNewPresetFromFilePath(path);
        HDRPresetGroupBox* tile = dock->m_lPresetGroupBoxes.last();
        EXPECT_EQ(tile->m_pPostProcessing->filePath, path);
        return tile;
    }
    // The user switches the tile's first operator off and saves the tile
    // with its button; what the boxes said.
    QStringList toldOnPresetSave(HDRPresetGroupBox* tile)
    {
        tile->m_pPostProcessing->operators[0].bActive = false;
        tile->setSaveEnabled(true);
        CBoxAnswerer boxes(EAnswer::Nein);
        tile->saveButton()->click();
        return boxes.otherBoxes;
    }
    // With room again the options file holds every option, and OK writes the
    // change.
    void expectOptionsOkWrites(const QString& path)
    {
        const QVariantMap kept = readOptionsFile(path);
        EXPECT_EQ(kept.size(), optionsToEntries(SOptionsRecord()).size());
        EXPECT_EQ(kept.value("ToolTips/enabled").toInt(), 2);
        const QStringList told = toldOnOptionsOk(false);
        EXPECT_TRUE(told.isEmpty()) << told.join("\n").toStdString();
        const QVariantMap written = readOptionsFile(path);
        EXPECT_EQ(written.size(), kept.size());
        EXPECT_EQ(written.value("ToolTips/enabled").toInt(), 0);
    }
    // With room again the tile's save writes the change.
    void expectPresetSaveWrites(HDRPresetGroupBox* tile)
    {
        EXPECT_TRUE(tile->saveButton()->isEnabled()) << "the change is kept for another try";
        const QStringList told = toldOnPresetSave(tile);
        EXPECT_TRUE(told.isEmpty()) << told.join("\n").toStdString();
        EXPECT_FALSE(tile->saveButton()->isEnabled());
        CPostProcessing saved;
        saved.filePath = tile->m_pPostProcessing->filePath;
        saved.readPreset();
        ASSERT_EQ(saved.operators.size(), tile->m_pPostProcessing->operators.size());
        EXPECT_FALSE(saved.operators[0].bActive);
        EXPECT_EQ(saved.displayName, "Mine");
    }

    QTemporaryDir m_folder;
    QString m_sOld;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

// One box told the user of the file, which keeps its bytes with nothing
// left beside it.
void expectToldAndKept(const QStringList& told, const QString& path, const QByteArray& before)
{
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(besides(path), QStringList{QFileInfo(path).fileName()});
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(path))) << told[0].toStdString();
}

TEST_F(SettingsOnAFullDisk, TheOptionsOkIsToldAndEveryOptionStays)
{
    const QString path = m_pWindow->m_pOptionsWindow->optionsFilePath();
    const QByteArray before = fileBytes(path);
    ASSERT_TRUE(readOptionsFile(path).value("ToolTips/enabled").toInt() == 2);
    QStringList told;
    std::string log;
    {
        const CCapturedOutput output;
        const CFileSizeLimit full(rlim_t(before.size() - 1));
        told = toldOnOptionsOk(false);
        log = output.text();
    }
    expectToldAndKept(told, path, before);
    // The statistics count the options' opening; the seventy-odd runs of the
    // chain after OK report their times, and only a new record is written.
    size_t statisticWrites = 0;
    for (size_t at = log.find("statistic.ini"); at != std::string::npos; at = log.find("statistic.ini", at + 1))
        ++statisticWrites;
    EXPECT_LE(statisticWrites, 3u) << log;

    expectOptionsOkWrites(path);
}

TEST_F(SettingsOnAFullDisk, AUserPresetSavedWithItsButtonIsToldAndKeepsTheFile)
{
    HDRPresetGroupBox* tile = addUserPreset();
    ASSERT_NE(tile, nullptr);
    const QString path = tile->m_pPostProcessing->filePath;
    const QByteArray before = fileBytes(path);
    QStringList told;
    {
        const CFileSizeLimit full(rlim_t(before.size() / 2));
        told = toldOnPresetSave(tile);
    }
    expectToldAndKept(told, path, before);
    expectPresetSaveWrites(tile);
}

// The per-user folder on a real small disk with one free page: Options OK
// and the save of a user's preset are each told, both files keep every
// byte, and once the disk has room again the same actions write the changes.
TEST_F(SettingsOnAFullDisk, OptionsOkAndAUserPresetWithOnePageFreeAreToldAndKeepTheirFiles)
{
    HDRPresetGroupBox* tile = addUserPreset();
    ASSERT_NE(tile, nullptr);
    const QString options = m_pWindow->m_pOptionsWindow->optionsFilePath();
    const QString preset = tile->m_pPostProcessing->filePath;
    const QByteArray optionsBefore = fileBytes(options);
    const QByteArray presetBefore = fileBytes(preset);
    CSmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    ASSERT_TRUE(disk.holdFolder(m_pWindow->settingsPath()));
    ASSERT_TRUE(disk.leaveFree(CSmallDisk::kPage));
    expectToldAndKept(toldOnOptionsOk(false), options, optionsBefore);
    ASSERT_TRUE(disk.leaveFree(CSmallDisk::kPage));
    expectToldAndKept(toldOnPresetSave(tile), preset, presetBefore);

    disk.removeFiller();
    expectOptionsOkWrites(options);
    expectPresetSaveWrites(tile);
}

}  // namespace

// Another language chosen in the options and OK on a full disk: the user
// reads that language.ini was not written, the file still holds the language
// the program runs in, and so does the session.
TEST_F(SettingsOnAFullDisk, ALanguageChosenOnAFullDiskIsToldAndKeepsTheFile)
{
    CSessionState* session = CSessionState::instance();
    const QString running = session->m_sLocale;
    const QString path = CSessionState::languageFilePath();
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    // The options' language list: the combo box that offers the running
    // language by its locale.
    QComboBox* languages = nullptr;
    for (QComboBox* combo : m_pWindow->m_pOptionsWindow->findChildren<QComboBox*>())
        if (combo->findData(running) >= 0)
            languages = combo;
    ASSERT_NE(languages, nullptr);
    int other = -1;
    for (int i = 0; i < languages->count() && other < 0; ++i)
        if (languages->itemData(i).toString() != running)
            other = i;
    ASSERT_GE(other, 0) << "only one language is installed";
    QStringList told;
    {
        CBoxAnswerer boxes(EAnswer::Nein);
        const CFileSizeLimit full(0);
        QTimer::singleShot(0, m_pWindow.get(), [languages, other] { languages->setCurrentIndex(other); });
        confirmOptions(*m_pWindow, true);
        waitForThumbnails();
        told = boxes.otherBoxes;
    }
    EXPECT_TRUE(told.filter(QDir::toNativeSeparators(path)).size() == 1) << told.join("\n").toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(session->m_sLocale, running);
}
