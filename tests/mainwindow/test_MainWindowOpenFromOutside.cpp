// A photo handed to the real window from outside while an edited photo is
// open: a second start's message, a drop, the export plug-in's job file. The
// open photo is replaced only after the save question of the open commands,
// and never for a file that cannot be read.
#include "MainWindowFixture.h"

#include "mainwindow/documents/CDocuments.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

enum class ERoute { Message, Drop, JobFile };
enum class EAnswer { Ja, Nein, Abbrechen, CloseButton };

const char* const kSaveQuestion = "Projekt nicht gespeichert. Speichern?";

// Answers every message box the window shows while the object lives: the
// save question as told, any other box with its only button; keeps what
// each box said.
class CBoxAnswerer {
public:
    explicit CBoxAnswerer(EAnswer saveAnswer) : m_Answer(saveAnswer)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { answerBox(); });
        m_Timer.start(20);
    }
    QStringList saveQuestions;
    QStringList otherBoxes;

private:
    void answerBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QString said = box->text() + box->informativeText();
        if (!said.contains(kSaveQuestion)) {
            otherBoxes << said;
            box->reject();
            return;
        }
        saveQuestions << said;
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

class MainWindowOpenFromOutside : public ::testing::Test {
protected:
    void SetUp() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        m_folder = QDir(m_dir.path()).canonicalPath();
        const QString photo = writeNoisyPhoto(m_dir);
        m_first = m_folder + "/first.png";
        m_other = m_folder + "/other.png";
        ASSERT_TRUE(QFile::rename(photo, m_first));
        // The other photo differs in size, so a replacement shows.
        ASSERT_TRUE(QImage(m_first).scaled(300, 252).save(m_other));
        m_project = m_folder + "/first.mirevalProject";
    }

    // A fresh window with the first photo, saved as a project once and then
    // turned, so that it holds an unsaved edit.
    void openEditedPhoto(CTestMainWindow& window)
    {
        window.show();
        window.documents()->loadImage(m_first, true);
        ASSERT_EQ(state(window).master, m_first);
        ASSERT_TRUE(window.documents()->saveProjectTo(m_project));
        window.RotateLeft();
        ASSERT_TRUE(window.saveProjectAct->isEnabled()) << "the turn left nothing to save";
        ASSERT_EQ(state(window).width, 256);
    }

    static SDocumentState state(const CTestMainWindow& window)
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

    static void drop(CTestMainWindow& window, const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF inside(window.width() / 2, window.height() / 2);
        QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent dropped(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
    }

    // The export plug-in's job naming one picture of the folder.
    QString writeExportJob(const QString& image)
    {
        const QString path = m_folder + "/Data.lif";
        QFile job(path);
        EXPECT_TRUE(job.open(QIODevice::WriteOnly));
        job.write(QString("<?xml version=\"1.0\"?>\r\n<General><SourceApplication>Lightroom"
                          "</SourceApplication><PluginType>EXPORT</PluginType><ImageCount>1"
                          "</ImageCount><ImportPath>%1</ImportPath><SourcePath>NA</SourcePath>"
                          "<ImageList><Image0000>%2</Image0000></ImageList><ExportPath>%1"
                          "</ExportPath><ExportImage>x.ppm</ExportImage></General>\r\n")
                      .arg(m_folder, image)
                      .toUtf8());
        return path;
    }

    void handOver(CTestMainWindow& window, ERoute route, const QString& image)
    {
        switch (route) {
        case ERoute::Message: window.receiveMessage(image); break;
        case ERoute::Drop: drop(window, image); break;
        case ERoute::JobFile: window.receiveMessage(writeExportJob(QFileInfo(image).fileName())); break;
        }
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_folder, m_first, m_other, m_project;
    CContinueClicker m_continue;
};

const char* routeName(ERoute route)
{
    return route == ERoute::Message ? "message" : route == ERoute::Drop ? "drop" : "job file";
}

}  // namespace

TEST_F(MainWindowOpenFromOutside, TheSaveQuestionDecidesWhetherTheEditedPhotoIsReplaced)
{
    struct SCase {
        ERoute route;
        EAnswer answer;
        bool replaced;
        bool projectWritten;
    };
    const SCase cases[] = {
        {ERoute::Message, EAnswer::Abbrechen, false, false},
        {ERoute::Message, EAnswer::CloseButton, false, false},
        {ERoute::Message, EAnswer::Ja, true, true},
        {ERoute::Message, EAnswer::Nein, true, false},
        {ERoute::Drop, EAnswer::Abbrechen, false, false},
        {ERoute::Drop, EAnswer::CloseButton, false, false},
        {ERoute::Drop, EAnswer::Nein, true, false},
        {ERoute::JobFile, EAnswer::Abbrechen, false, false},
        {ERoute::JobFile, EAnswer::Nein, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << routeName(c.route) << ", answer " << int(c.answer));
        CTestMainWindow window;
        openEditedPhoto(window);
        const SDocumentState before = state(window);
        const QByteArray savedProject = bytesOf(m_project);

        CBoxAnswerer answerer(c.answer);
        handOver(window, c.route, m_other);

        EXPECT_EQ(answerer.saveQuestions.size(), 1);
        EXPECT_TRUE(answerer.otherBoxes.isEmpty()) << answerer.otherBoxes.join('\n').toStdString();
        const SDocumentState after = state(window);
        if (c.replaced) {
            EXPECT_EQ(after.master, m_other);
            EXPECT_EQ(after.width, 300);
            EXPECT_EQ(after.height, 252);
        } else {
            EXPECT_TRUE(after == before) << after.master.toStdString() << " " << after.width << "x"
                                         << after.height << " unsaved " << after.unsaved;
        }
        EXPECT_EQ(after.importApplication == "Lightroom", c.replaced && c.route == ERoute::JobFile);
        // "Ja" writes the turned photo into the project, as File > Open does.
        EXPECT_EQ(bytesOf(m_project) != savedProject, c.projectWritten);
    }
}

TEST_F(MainWindowOpenFromOutside, AFileThatIsNoPictureLeavesTheEditedPhotoAndSaysWhy)
{
    const QString text = m_folder + "/notes.png";
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a shopping list, not a picture\n");
    }
    const QString empty = m_folder + "/empty.png";
    QFile(empty).open(QIODevice::WriteOnly);
    struct SCase {
        ERoute route;
        QString path;
    };
    const SCase cases[] = {
        {ERoute::Message, text},
        {ERoute::Drop, text},
        {ERoute::JobFile, text},
        {ERoute::Message, empty},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << routeName(c.route) << " " << c.path.toStdString());
        CTestMainWindow window;
        openEditedPhoto(window);
        const SDocumentState before = state(window);

        CBoxAnswerer answerer(EAnswer::Nein);
        handOver(window, c.route, c.path);

        EXPECT_TRUE(answerer.saveQuestions.isEmpty()) << "asked to close for a file it cannot open";
        ASSERT_EQ(answerer.otherBoxes.size(), 1);
        EXPECT_TRUE(answerer.otherBoxes.first().contains(c.path + "\" ist kein lesbares Bild"))
            << answerer.otherBoxes.first().toStdString();
        EXPECT_TRUE(state(window) == before);
    }
}
