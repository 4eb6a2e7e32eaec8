// Where the file dialogs start after the user opened a photo through the
// window's menus: the open dialogs remember the photo's folder, so the first
// result save starts beside the photo rather than in the program folder.
#include "EditedPhoto.h"

#include "app/ProgramInfo.h"
#include "mainwindow/documents/LastSaveSettings.h"
#include "views/CCropWindow.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class CDialogWindow : public CTestMainWindow {
public:
    using HDRMainWindow::loadExposureLatitudeAct;
    using HDRMainWindow::loadImageAct;
};

// Goes on from the result crop window with "Speichern", then notes the
// folder the save dialog shows and the file it proposes, and cancels it.
class CSaveDialogFolder {
public:
    explicit CSaveDialogFolder(CCropWindow* crop)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, crop] {
            if (crop->isVisible()) {
                for (QPushButton* button : crop->findChildren<QPushButton*>())
                    if (button->text() == QLatin1String("Speichern"))
                        button->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            folders << QDir(dialog->directory()).canonicalPath();
            proposed << dialog->selectedFiles();
            dialog->reject();
        });
        m_Timer.start(20);
    }
    QStringList folders;
    QStringList proposed;

private:
    QTimer m_Timer;
};

}  // namespace

TEST(MainWindowDialogFolders, TheFirstResultSaveStartsBesideTheOpenedPhoto)
{
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    SPhotoFolder photos;
    const QString trip = photos.folder + "/trip";
    ASSERT_TRUE(QDir().mkpath(trip));
    const QString photo = trip + "/beach.png";
    ASSERT_TRUE(QFile::copy(photos.first, photo));
    struct SCase {
        const char* name;
        QAction* CDialogWindow::*command;
    };
    const SCase cases[] = {{"single picture", &CDialogWindow::loadImageAct},
                           {"exposure series", &CDialogWindow::loadExposureLatitudeAct}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh user: no folder remembered yet.
        QFile::remove(Program::settingsFolderPath() + "lastsaveformat.ini");
        CCapturedOutput quiet;
        CContinueClicker continueAfterError;
        CDialogWindow window;
        window.show();
        {
            CFileDialogAnswerer open(photo);
            (window.*c.command)->trigger();
            EXPECT_EQ(open.dialogs, 1);
        }
        ASSERT_NE(window.m_pExposureSeries, nullptr);
        // The folder, not the photo: every dialog that starts there (the
        // picture browser's folder field among them) gets a folder.
        EXPECT_EQ(readLastSaveSetting("lastDialogPath"), trip);
        ASSERT_TRUE(window.saveResultImageAct->isEnabled());
        CSaveDialogFolder save(window.m_pCropWindow);
        window.saveResultImageAct->trigger();
        EXPECT_EQ(save.folders, QStringList{trip});
        ASSERT_EQ(save.proposed.size(), 1);
        EXPECT_EQ(QFileInfo(save.proposed.first()).absolutePath(), trip) << save.proposed.first().toStdString();
    }
    HDRMainWindow::setQuestionSeam(nullptr);
}
