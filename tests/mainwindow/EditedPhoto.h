// An edited photo in the real window and the answers a user gives while
// something would replace it: the save question, warning boxes and file
// dialogs, answered by timers while the window's dialogs run.
#pragma once

#include "MainWindowFixture.h"

#include "mainwindow/documents/CDocuments.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "views/CCropWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

enum class EAnswer { Ja, Nein, Abbrechen, CloseButton };

inline const char* const kSaveQuestion = "Projekt nicht gespeichert. Speichern?";

// Answers every message box the window shows while the object lives: the
// save question (or the question told) as told, any other box with its only
// button; keeps what each box said.
class CBoxAnswerer {
public:
    explicit CBoxAnswerer(EAnswer saveAnswer, const QString& question = kSaveQuestion)
        : m_Answer(saveAnswer), m_sQuestion(question)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { answerBox(); });
        m_Timer.start(20);
    }
    QStringList saveQuestions;  // the boxes of the question
    QStringList otherBoxes;
    // Runs while the save question is open, before it is answered.
    std::function<void()> whileAsked;

private:
    void answerBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_pLastBox)
            return;
        // A box still closing is not another box.
        m_pLastBox = box;
        const QString said = box->text() + box->informativeText();
        if (!said.contains(m_sQuestion)) {
            otherBoxes << said;
            box->reject();
            return;
        }
        saveQuestions << said;
        if (whileAsked)
            whileAsked();
        if (m_Answer == EAnswer::CloseButton) {
            box->close();
            return;
        }
        const QString caption = m_Answer == EAnswer::Ja     ? "Ja"
                                : m_Answer == EAnswer::Nein ? "Nein"
                                                            : "Abbrechen";
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
        box->reject();
    }

    EAnswer m_Answer;
    QString m_sQuestion;
    QPointer<QMessageBox> m_pLastBox;
    QTimer m_Timer;
};

// Answers every file dialog the window shows while the object lives with
// the path, or cancels it when the path is empty; counts the dialogs.
class CFileDialogAnswerer {
public:
    explicit CFileDialogAnswerer(const QString& path)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // A dialog that did not take the answer yet is answered again.
            if (dialog != m_pLastDialog)
                ++dialogs;
            m_pLastDialog = dialog;
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The name field may still hold the file the dialog started on.
            dialog->selectFile(path);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        m_Timer.start(20);
    }
    int dialogs = 0;

private:
    QPointer<QFileDialog> m_pLastDialog;
    QTimer m_Timer;
};

enum class EEmptyName { Cancels, Entered };

// Answers every name dialog with the name, or cancels it when the name is
// empty (unless told to enter the empty name), while the object lives.
class CNameAnswerer {
public:
    explicit CNameAnswerer(const QString& name, EEmptyName empty = EEmptyName::Cancels)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [name, empty] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (name.isEmpty() && empty == EEmptyName::Cancels) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(name);
            dialog->accept();
        });
        m_Timer.start(20);
    }

private:
    QTimer m_Timer;
};

// Goes on from the result crop window with "Speichern" whenever it shows,
// while the object lives.
class CCropAccepter {
public:
    explicit CCropAccepter(CCropWindow* crop)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [crop] {
            if (!crop->isVisible())
                return;
            for (QPushButton* button : crop->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Speichern"))
                    button->click();
        });
        m_Timer.start(20);
    }

private:
    QTimer m_Timer;
};

// What a user sees of the open document.
struct SDocumentState {
    QString master;
    QByteArray photo;
    int width = 0;
    int height = 0;
    bool unsaved = false;
    QString projectPath;
    QString importApplication;

    bool operator==(const SDocumentState&) const = default;
};

inline SDocumentState documentState(const CTestMainWindow& window)
{
    SDocumentState s;
    const CExposureSeries* series = window.m_pExposureSeries;
    s.master = series && series->m_pMaster ? series->m_pMaster->FilePath() : QString();
    const uint16_t* photo = window.seriesImage(s.width, s.height);
    if (photo)
        s.photo = QByteArray(reinterpret_cast<const char*>(photo), qsizetype(s.width) * s.height * 6);
    s.unsaved = window.saveProjectAct->isEnabled();
    s.projectPath = window.documents()->projectPath();
    s.importApplication = window.documents()->importApplication();
    return s;
}

// A folder with the first photo (320 x 256), another one of another size
// (300 x 252), so that a replacement shows, and the name of the project the
// first is saved as.
struct SPhotoFolder {
    SPhotoFolder()
    {
        folder = QDir(dir.path()).canonicalPath();
        first = folder + "/first.png";
        other = folder + "/other.png";
        project = folder + "/first.mirevalProject";
        EXPECT_TRUE(QFile::rename(writeNoisyPhoto(dir), first));
        EXPECT_TRUE(QImage(first).scaled(300, 252).save(other));
    }
    QTemporaryDir dir;
    QString folder, first, other, project;
};

// Shows the window with the photo, saves it as the project once and turns
// it, so that it holds an unsaved edit (320 x 256 photos become 256 wide).
inline void openEditedPhoto(CTestMainWindow& window, const QString& photo, const QString& project)
{
    window.show();
    window.documents()->loadImage(photo, true);
    ASSERT_EQ(documentState(window).master, photo);
    ASSERT_TRUE(window.documents()->saveProjectTo(project));
    window.RotateLeft();
    ASSERT_TRUE(window.saveProjectAct->isEnabled()) << "the turn left nothing to save";
    ASSERT_EQ(documentState(window).width, 256);
}
