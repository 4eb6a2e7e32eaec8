// The window's own open commands with an edited photo open: the file is
// chosen and checked first, then the save question is asked, and only then
// the photo gives way. A cancelled dialog, a file that cannot be opened and
// "Abbrechen" leave the photo, its picture and its unsaved mark as they were.
// Each command's usage counter counts what its dialog chose: nothing for a
// cancelled dialog, a project or a series once it is chosen, an image once
// it is loaded.
#include "EditedPhoto.h"

#include "batch/browser/HDRBatchWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/LastSaveSettings.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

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

namespace {

// The commands that open a picture the user names, each with its own way
// of naming it.
enum class ERoute { FileOpen, Series, Drop, SecondStart, Browser };

// What became of the chosen photo after it was named.
enum class EChange { Cut, Removed };

// The image browser on the folder: once it lists the photo, `change` runs
// (the file changes on the disk) and the photo is chosen; false when the
// browser listed nothing.
bool chooseInBrowser(CTestMainWindow& window, const QString& folder, const QString& photo,
                     const std::function<void()>& change)
{
    HDRBatchWindow* browser = window.m_pBatchWindow;
    browser->setStartFolder(folder);
    bool listed = false;
    QElapsedTimer clock;
    clock.start();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        const bool done = browser->isVisible() && !browser->isScanning() && !browser->isLoading() &&
                          browser->seriesWidgets().size() == 1;
        if (!done && clock.elapsed() < 30000)
            return;
        answer.stop();
        listed = done;
        change();
        browser->m_ProjectFiles = {SExp{photo}};
        browser->close();
    });
    answer.start(10);
    window.exposureSeriesBrowse();
    return listed;
}

}  // namespace

// A picture that cannot be read, named by any open command while a saved
// project is open (as saved, or with an unsaved edit): the project stays
// open as it was, the save question is not asked for a picture that will
// not open, and the user is told why.
TEST(MainWindowOpenFailures, APictureThatCannotBeReadLeavesTheOpenProjectAsItWas)
{
    HDRMainWindow::setQuestionSeam(nullptr);
    SPhotoFolder photos;
    const QString browsed = photos.folder + "/browsed";
    const QString chosen = browsed + "/chosen.png";
    ASSERT_TRUE(QDir().mkpath(browsed));
    QByteArray png;
    {
        QFile other(photos.other);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        png = other.readAll();
    }
    const QString couldNot = "chosen.png: Datei konnte nicht geladen werden";
    const QString missing = chosen + "\" existiert nicht oder kann nicht gelesen werden";
    struct SCase {
        const char* name;
        ERoute route;
        EChange change;
        QString told;
        bool toldInBox;  // a warning box; else the progress window waits with it
    };
    const SCase cases[] = {
        {"File > Open", ERoute::FileOpen, EChange::Cut, couldNot, false},
        {"series", ERoute::Series, EChange::Cut, couldNot, false},
        {"drop", ERoute::Drop, EChange::Cut, couldNot, false},
        {"second start", ERoute::SecondStart, EChange::Cut, couldNot, false},
        {"browser", ERoute::Browser, EChange::Cut, couldNot, false},
        {"browser, removed", ERoute::Browser, EChange::Removed, missing, true},
    };
    for (const SCase& c : cases)
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (edited ? ", edited" : ", as saved"));
            // The whole photo while the browser lists it; cut or gone once named.
            QFile::remove(chosen);
            ASSERT_TRUE(QFile::copy(photos.other, chosen));
            const auto damage = [&] {
                QFile::remove(chosen);
                if (c.change == EChange::Cut) {
                    QFile file(chosen);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(png.left(png.size() / 2));
                }
            };
            CTestMainWindow window;
            window.show();
            window.documents()->loadImage(photos.first, true);
            ASSERT_TRUE(window.documents()->saveProjectTo(photos.project));
            if (edited)
                window.RotateLeft();
            const SDocumentState before = documentState(window);
            const QString title = window.windowTitle();
            ASSERT_EQ(before.unsaved, edited);
            if (c.route != ERoute::Browser)
                damage();

            CBoxAnswerer boxes(EAnswer::Nein);
            const CContinueClicker progress;
            switch (c.route) {
            case ERoute::FileOpen: {
                CFileDialogAnswerer dialog(chosen);
                window.loadImageFromAction();
                break;
            }
            case ERoute::Series: {
                CFileDialogAnswerer dialog(chosen);
                window.loadExposureLatitudeFromAction();
                break;
            }
            case ERoute::Drop: window.documents()->dropPaths({chosen}); break;
            case ERoute::SecondStart: window.receiveMessage(chosen); break;
            case ERoute::Browser: EXPECT_TRUE(chooseInBrowser(window, browsed, chosen, damage)); break;
            }

            EXPECT_TRUE(boxes.saveQuestions.isEmpty()) << "asked to save for a picture that does not open";
            const SDocumentState after = documentState(window);
            EXPECT_TRUE(after == before) << after.master.toStdString() << " " << after.width << "x"
                                         << after.height << " unsaved " << after.unsaved;
            EXPECT_EQ(window.windowTitle().toStdString(), title.toStdString());
            const QString told = c.toldInBox ? boxes.otherBoxes.join('\n') : progress.log();
            EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
            if (!c.toldInBox)
                EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        }
}
