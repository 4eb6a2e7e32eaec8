// The window's own open commands with an edited photo open: the file is
// chosen and checked first, then the save question is asked, and only then
// the photo gives way. A cancelled dialog, a file that cannot be opened and
// "Abbrechen" leave the photo, its picture and its unsaved mark as they were.
// Each command's usage counter counts what its dialog chose: nothing for a
// cancelled dialog, a project or a series once it is chosen, an image once
// it is loaded.
#include "EditedPhoto.h"

#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/LastSaveSettings.h"

#include <gtest/gtest.h>

namespace {

enum class ECommand { Image, Series, Project };

// What is wrong with the copy of the saved project that is chosen.
enum class EDamage { None, SideFileMissing, SideFileCutToNothing };

struct SOpenCase {
    const char* name;
    ECommand command;
    QString chosen;  // empty: the dialog is cancelled
    EAnswer answer;
    int saveQuestions;
    QString warning;  // part of the one warning box; empty: none
    bool replaced;
    int counted;  // what the command's usage counter gains
    EDamage damage = EDamage::None;
};

// The usage counter of each command.
const char* counterOf(ECommand command)
{
    return command == ECommand::Image    ? "m_iSingleImagesLoaded"
           : command == ECommand::Series ? "m_iExposureSeriesLoaded"
                                         : "m_iProjectsLoaded";
}

class MainWindowOpenCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        // The dialogs open in the photos' folder.
        writeLastSaveSetting(m_photos.first, "lastDialogPath", true);
        writeFile(m_notes, "a shopping list, not a picture\n");
        writeFile(m_lonelyProject, "[General]\nVersion=100\n");  // no data folder beside it
    }
    // The project just saved, copied as "damaged" with its first side file
    // damaged as told.
    void copyDamagedProject(EDamage damage) const
    {
        removeDir(m_photos.folder + "/damaged.mirevaldata");
        QFile::remove(m_damaged);
        ASSERT_TRUE(QFile::copy(m_photos.project, m_damaged));
        ASSERT_TRUE(copyDir(m_photos.folder + "/first.mirevaldata", m_photos.folder + "/damaged.mirevaldata", true));
        const QString side = m_photos.folder + "/damaged.mirevaldata/CMap0000.dat";
        ASSERT_TRUE(QFile::exists(side));
        if (damage == EDamage::SideFileMissing)
            ASSERT_TRUE(QFile::remove(side));
        else
            ASSERT_TRUE(QFile::resize(side, 0));
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    SPhotoFolder m_photos;
    const QString m_notes = m_photos.folder + "/notes.png";
    const QString m_lonelyProject = m_photos.folder + "/lonely.mirevalProject";
    const QString m_damaged = m_photos.folder + "/damaged.mirevalProject";
    CContinueClicker m_continue;
};

}  // namespace

TEST_F(MainWindowOpenCommands, TheFileIsChosenAndCheckedBeforeTheSaveQuestion)
{
    const SOpenCase cases[] = {
        {"image dialog cancelled", ECommand::Image, "", EAnswer::Nein, 0, "", false, 0},
        {"no picture", ECommand::Image, m_notes, EAnswer::Nein, 0,
         m_notes + "\" ist kein lesbares Bild", false, 0},
        {"image, Abbrechen", ECommand::Image, m_photos.other, EAnswer::Abbrechen, 1, "", false, 0},
        {"image, box closed", ECommand::Image, m_photos.other, EAnswer::CloseButton, 1, "", false, 0},
        {"image, Nein", ECommand::Image, m_photos.other, EAnswer::Nein, 1, "", true, 1},
        {"series dialog cancelled", ECommand::Series, "", EAnswer::Nein, 0, "", false, 0},
        {"series of no picture", ECommand::Series, m_notes, EAnswer::Nein, 0,
         m_notes + "\" ist kein lesbares Bild", false, 1},
        {"series, Abbrechen", ECommand::Series, m_photos.other, EAnswer::Abbrechen, 1, "", false, 1},
        {"series, Nein", ECommand::Series, m_photos.other, EAnswer::Nein, 1, "", true, 1},
        {"project dialog cancelled", ECommand::Project, "", EAnswer::Nein, 0, "", false, 0},
        {"project without data", ECommand::Project, m_lonelyProject, EAnswer::Nein, 0,
         "Projektdateien unvollständig.", false, 1},
        {"project missing a side file", ECommand::Project, m_damaged, EAnswer::Nein, 0,
         "damaged.mirevaldata/CMap0000.dat\" fehlt oder ist unvollständig", false, 1,
         EDamage::SideFileMissing},
        {"project with a side file cut to nothing", ECommand::Project, m_damaged, EAnswer::Nein, 0,
         "damaged.mirevaldata/CMap0000.dat\" fehlt oder ist unvollständig", false, 1,
         EDamage::SideFileCutToNothing},
        {"project, Abbrechen", ECommand::Project, m_photos.project, EAnswer::Abbrechen, 1, "", false, 1},
        {"project, Nein", ECommand::Project, m_photos.project, EAnswer::Nein, 1, "", true, 1},
    };
    for (const SOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestMainWindow window;
        openEditedPhoto(window, m_photos.first, m_photos.project);
        if (c.damage != EDamage::None)
            copyDamagedProject(c.damage);
        const SDocumentState before = documentState(window);
        const int countedBefore = window.hdrStatistic()->value(counterOf(c.command));

        CBoxAnswerer boxes(c.answer);
        CFileDialogAnswerer dialog(c.chosen);
        if (c.command == ECommand::Image)
            window.loadImageFromAction();
        else if (c.command == ECommand::Series)
            window.loadExposureLatitudeFromAction();
        else
            window.openProjectFromAction();

        EXPECT_EQ(dialog.dialogs, 1);
        EXPECT_EQ(window.hdrStatistic()->value(counterOf(c.command)) - countedBefore, c.counted);
        EXPECT_EQ(boxes.saveQuestions.size(), c.saveQuestions);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        } else {
            ASSERT_EQ(boxes.otherBoxes.size(), 1) << boxes.otherBoxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.otherBoxes.first().contains(c.warning))
                << boxes.otherBoxes.first().toStdString();
        }
        const SDocumentState after = documentState(window);
        if (!c.replaced) {
            EXPECT_TRUE(after == before) << after.master.toStdString() << " " << after.width << "x"
                                         << after.height << " unsaved " << after.unsaved;
        } else if (c.command != ECommand::Project) {
            EXPECT_EQ(after.master, m_photos.other);
            EXPECT_EQ(after.width, 300);
            EXPECT_EQ(after.height, 252);
            EXPECT_TRUE(after.projectPath.isEmpty());
        } else {
            // The project holds the photo as it was saved, before the turn.
            EXPECT_EQ(after.master, m_photos.first);
            EXPECT_EQ(after.width, 320);
            EXPECT_EQ(after.projectPath, m_photos.project);
            EXPECT_FALSE(after.unsaved);
        }
    }
}
