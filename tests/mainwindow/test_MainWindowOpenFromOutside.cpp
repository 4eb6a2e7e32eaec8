// A photo handed to the real window from outside while an edited photo is
// open: a second start's message, a drop, the export plug-in's job file. The
// open photo is replaced only after the save question of the open commands,
// and never for a file that cannot be read.
#include "EditedPhoto.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The three ways a photo reaches the window from outside; handOver picks the path for each case.
enum class ERoute { Message, Drop, JobFile };

// Each case builds its own CTestMainWindow, but all cases share the one photo folder and the
// project saved in it.
class MainWindowOpenFromOutside : public ::testing::Test {
protected:
    void SetUp() override { HDRMainWindow::setQuestionSeam(nullptr); }

    void openEditedPhoto(CTestMainWindow& window) { ::openEditedPhoto(window, m_first, m_project); }

    static SDocumentState state(const CTestMainWindow& window) { return documentState(window); }

    // The drag-enter goes before the drop, as in a real drag, so the window's enter handling runs
    // first. Both events use the window's centre, e.g. (400, 300) for an 800x600 window.
    static void drop(CTestMainWindow& window, const QString& path)
    {
        // sendEvent delivers at once, so the stack-held mime data outlives both events.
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
        // Each call overwrites the same Data.lif in the photos' folder. %1 fills both ImportPath
        // and ExportPath with the folder, and %2 puts only the file name in Image0000, so the
        // window must find the picture through the folder.
        const QString path = m_folder + "/Data.lif";
        QFile job(path);
        // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's ASSERT macros only compile in
        // functions returning void.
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
        // The job route hands over the job file's path, not the picture's, and names the picture
        // by file name alone.
        case ERoute::JobFile: window.receiveMessage(writeExportJob(QFileInfo(image).fileName())); break;
        }
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened yields empty bytes, so a project that was never there
        // compares as unchanged.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SPhotoFolder m_photos;
    // These copies are safe because m_photos is declared first and members are initialised in
    // declaration order.
    const QString m_folder = m_photos.folder, m_first = m_photos.first, m_other = m_photos.other,
                  m_project = m_photos.project;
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
        // Only the Message route's "Ja" case sets this. In every other case the project file must
        // keep its saved bytes.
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
        // The answer is printed as its enum number, so a failing trace reads e.g. "drop, answer
        // 0".
        SCOPED_TRACE(::testing::Message() << routeName(c.route) << ", answer " << int(c.answer));
        CTestMainWindow window;
        openEditedPhoto(window);
        const SDocumentState before = state(window);
        // The project's bytes are taken before the hand-over, so a later write shows up as a
        // change.
        const QByteArray savedProject = bytesOf(m_project);

        CBoxAnswerer answerer(c.answer);
        handOver(window, c.route, m_other);

        // Every route asks the save question exactly once, whatever the answer, and shows no other
        // box.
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
        // The import application is "Lightroom" only when the job file's photo was taken, since
        // only the job names a SourceApplication.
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
    // The temporary QFile creates a zero-byte file and closes it at the end of the statement. This
    // empty file is only handed over as a message.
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

        // A file that is no picture is turned down before the save question. The single warning
        // box names it, and the edited photo and its unsaved mark stay as they were.
        EXPECT_TRUE(answerer.saveQuestions.isEmpty()) << "asked to close for a file it cannot open";
        ASSERT_EQ(answerer.otherBoxes.size(), 1);
        EXPECT_TRUE(answerer.otherBoxes.first().contains(c.path + "\" ist kein lesbares Bild"))
            << answerer.otherBoxes.first().toStdString();
        EXPECT_TRUE(state(window) == before);
    }
}
