/*
 * Tests sending the saved result to other programs. The cases cover the private export folder and
 * its clean-up, and the choice of a free file name. They also cover saveResultImageAndSendTo, the
 * send-to menu commands, filter mode and the import application that picks the editor.
 * makeExecutable writes tiny shell scripts so programs pass the executable check. The
 * FakeDocumentHost records each started program with its file, warnings, information messages and
 * window closes. The tests split each started entry at its first space into program path and saved
 * file.
 */
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/SendFolder.h"

#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

QString makeExecutable(const QString& path)
{
    // Writes a shebang line and gives the owner read, write and execute rights only; the path is
    // returned so calls can be used inline.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

TEST(SendResult, PrivateFolderCleanUpAndFreeNames)
{
    const QString folder = privateExportFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The 0x0777 mask keeps the user, group and other bits of Qt's permission flags. The check
    // therefore requires read, write and execute for the user and nothing for group or others.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.tif"));
    keep.open(QIODevice::WriteOnly);
    keep.close();
    // a.tif and b.jpg are removed by the clean-up while c.png survives; a link in the folder
    // stays, and so does the file it points to.
    for (const char* name : {"a.tif", "b.jpg", "c.png"}) {
        QFile f(folder + name);
        f.open(QIODevice::WriteOnly);
    }
    QFile::link(outside.filePath("keep.tif"), folder + "link.tif");
    removeOldExports(folder);
    EXPECT_FALSE(QFileInfo::exists(folder + "a.tif"));
    EXPECT_FALSE(QFileInfo::exists(folder + "b.jpg"));
    EXPECT_TRUE(QFileInfo::exists(folder + "c.png"));
    EXPECT_TRUE(QFileInfo(folder + "link.tif").isSymLink());  // only regular files go
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.tif")));
    // The files the clean-up keeps are removed by hand so the shared export folder is empty for
    // later runs.
    QFile::remove(folder + "link.tif");
    QFile::remove(folder + "c.png");

    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    // The name is taken as is while free. Once Bild.tif exists (a .tif32 save writes a .tif), a
    // date and time are appended. If that stem is taken too, "_2" follows it. ".tif32" has six
    // characters, so left(size - 6) yields the stem.
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", true), f + "Bild.tif32");
    QFile(f + "Bild.tif").open(QIODevice::WriteOnly);
    const QString dated = freeSendName(f, "Bild", ".tif32", true);
    EXPECT_TRUE(dated.startsWith(f + "Bild_2")) << dated.toStdString();  // _yyyyMMdd_HHmmss
    QFile(dated.left(dated.size() - 6) + ".tif").open(QIODevice::WriteOnly);
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", true), dated.left(dated.size() - 6) + "_2.tif32");
    // With the last argument false the plain name comes back even though Bild.tif exists.
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", false), f + "Bild.tif32");  // filter mode overwrites
}

TEST(SendResult, StartsOnlyAnExecutableAfterASave)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.proposedName = "Ergebnis";
    const QString program = makeExecutable(dir.filePath("editor"));
    // With false as second argument the file goes to the MirevalExport folder under the proposed
    // name, and the export is counted.
    ASSERT_TRUE(docs.saveResultImageAndSendTo(program, false, ".tiff"));
    ASSERT_EQ(host.started.size(), 1);
    const QString sent = host.started[0].section(' ', 1);
    EXPECT_EQ(host.started[0].section(' ', 0, 0), program);
    EXPECT_TRUE(QFileInfo(sent).isFile());
    EXPECT_TRUE(sent.endsWith("/MirevalExport/Ergebnis.tiff"));
    EXPECT_TRUE(host.counted.contains("m_iImagesExported"));

    // not executable: refused, nothing started
    QFile plain(dir.filePath("plain"));
    plain.open(QIODevice::WriteOnly);
    plain.close();
    // A file without execute permission is refused with one warning and nothing is started.
    EXPECT_FALSE(docs.saveResultImageAndSendTo(dir.filePath("plain"), false, ".jpg"));
    EXPECT_EQ(host.started.size(), 1);
    EXPECT_EQ(host.warnings.size(), 1);

    // a failed save starts nothing
    host.masterPath = "/proc/none/master.jpg";
    // With true the file is written beside the master photo, and a folder under /proc cannot be
    // written, so the save fails and nothing starts.
    EXPECT_FALSE(docs.saveResultImageAndSendTo(program, true, ".jpg"));
    EXPECT_EQ(host.started.size(), 1);

    // a failed start is reported
    host.startWorks = false;
    // This and the failed save before it each add one warning, bringing the total to three.
    EXPECT_FALSE(docs.saveResultImageAndSendTo(program, false, ".jpg"));
    EXPECT_EQ(host.warnings.size(), 3);
}

TEST(SendResult, BesideTheSourceWithPrefixAndSuffix)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.masterPath = dir.filePath("photo.jpg");
    host.prefix = "pre";
    host.suffix = "suf";
    const QString program = makeExecutable(dir.filePath("editor"));
    ASSERT_TRUE(docs.saveResultImageAndSendTo(program, true, ".jpg"));
    // Prefix, proposed name and suffix are joined with underscores; without a proposed name the
    // name is MyImage.
    EXPECT_TRUE(QFileInfo(dir.filePath("pre_MyImage_suf.jpg")).isFile());
}

TEST(SendResult, FilterModeWritesTheExportImageAndCloses)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.filterMode = true;
    // In filter mode the file name and folder come from the host, not from a dialog or a program.
    host.exportImageValue = "Bild_Processed.ppm";
    host.exportPathValue = "";
    // Without an export folder nothing is saved, and the window still closes:
    // the filter plug-in waits for the program's end.
    MP_SetSavePrompt(1);
    // An empty program string is accepted here, since filter mode starts no program.
    EXPECT_FALSE(docs.saveResultImageAndSendTo("", false, ".tiff"));
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(MP_GetSavePrompt(), 0);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings.first().contains("nichts gespeichert")) << host.warnings.first().toStdString();

    MP_SetSavePrompt(1);
    host.exportPathValue = dir.path();
    ASSERT_TRUE(docs.saveResultImageAndSendTo("", false, ".tiff"));
    EXPECT_EQ(host.closes, 2);
    EXPECT_EQ(MP_GetSavePrompt(), 0);
    EXPECT_TRUE(host.started.isEmpty());
    // what the filter plug-in reads back: a binary 16-bit PPM of the result's size
    QFile f(dir.filePath("Bild_Processed.ppm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("P6\n8 6\n65535\n")) << bytes.left(20).toStdString();
    // Header plus 8 × 6 pixels × 3 channels × 2 bytes = 12 + 288 bytes.
    EXPECT_EQ(bytes.size(), QByteArray("P6\n8 6\n65535\n").size() + 8 * 6 * 6);
}

// The send-to commands: which program and ending reach the sending step.
TEST(SendTo, EditorsFormatsAndTheProgramDialog)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.proposedName = "Bild";
    for (int i = 0; i < 4; ++i) {
        host.editors[i] = makeExecutable(dir.filePath(QString("editor%1").arg(i)));
    }
    struct SCase
    {
        int format;
        const char* ending;
    };
    // Format 0 gives .tif, 1 gives .jpg, 2 gives .tiff, and the out-of-range 7 and -1 also fall
    // back to .tiff.
    const SCase formats[] = {{0, ".tif"}, {1, ".jpg"}, {2, ".tiff"}, {7, ".tiff"}, {-1, ".tiff"}};
    for (const SCase& c : formats) {
        host.sendFormat = c.format;
        host.started.clear();
        docs.sendResultImageTo();
        ASSERT_EQ(host.started.size(), 1) << c.format;
        // Without a menu choice, editor 0 receives every send.
        EXPECT_TRUE(host.started[0].startsWith(host.editors[0] + " ")) << c.format;
        EXPECT_EQ(QFileInfo(host.started[0].section(' ', 1)).suffix(), QString(c.ending).mid(1));
    }

    // the second menu entry makes editor 1 current, also for later plain sends
    host.started.clear();
    // This starts editor 1 once, and the plain send after it starts it again.
    docs.sendResultImageToEditor(1);
    docs.sendResultImageTo();
    ASSERT_EQ(host.started.size(), 2);
    EXPECT_EQ(host.editorIndex, 1);
    EXPECT_TRUE(host.started[1].startsWith(host.editors[1] + " "));

    // no usable editor: the program dialog; still none: nothing happens
    host.editors[1].clear();
    host.started.clear();
    // Editor 1 is current but empty, so the program dialog opens. It returns no program, so
    // nothing starts and no warning is given.
    docs.sendResultImageTo();
    EXPECT_EQ(host.chooseCalls, 1);
    EXPECT_TRUE(host.started.isEmpty());
    EXPECT_TRUE(host.warnings.isEmpty());
    // The chosen program is used for this send.
    host.chosenEditor = host.editors[2];
    docs.sendResultImageTo();
    EXPECT_EQ(host.chooseCalls, 2);
    ASSERT_EQ(host.started.size(), 1);
    EXPECT_TRUE(host.started[0].startsWith(host.editors[2] + " "));
}

TEST(SendTo, FilterModeFamilyProgramsAndExampleProjects)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    // filter mode: no editor needed, the result goes to the export folder
    host.filterMode = true;
    host.exportPathValue = dir.path();
    host.exportImageValue = "Back.ppm";
    // Filter mode needs no editor: nothing is asked, the export image is written and the window
    // closes.
    docs.sendResultImageTo();
    EXPECT_EQ(host.chooseCalls, 0);
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(QFileInfo(dir.filePath("Back.ppm")).isFile());
    host.filterMode = false;

    // family programs: nothing without one, else the chosen entry
    docs.sendResultImageToOrvik();
    EXPECT_TRUE(host.started.isEmpty());
    host.family = {makeExecutable(dir.filePath("sibling0")), makeExecutable(dir.filePath("sibling1"))};
    host.familyIndex = 1;
    host.sendFormat = 1;
    // familyIndex picks the program and sendFormat 1 gives a .jpg file.
    docs.sendResultImageToOrvik();
    ASSERT_EQ(host.started.size(), 1);
    EXPECT_TRUE(host.started[0].startsWith(host.family[1] + " "));
    EXPECT_TRUE(host.started[0].endsWith(".jpg"));

    // an example project is never sent
    host.editors[0] = makeExecutable(dir.filePath("editor"));
    docs.exampleProject(1);
    ASSERT_TRUE(docs.isExampleProject());
    host.informations.clear();
    docs.sendResultImageTo();
    docs.sendResultImageToOrvik();
    // The single start is the earlier family send; both commands only show the information
    // message.
    EXPECT_EQ(host.started.size(), 1);
    EXPECT_EQ(host.informations,
              QStringList({"Beispielprojekte können nicht exportiert werden.",
                           "Beispielprojekte können nicht exportiert werden."}));
}

// The host program of a plug-in job picks the editor; preview mode is left
// for the send and restored afterwards.
TEST(SendTo, ExportToTheHostApplication)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    for (int i = 0; i < 4; ++i) {
        host.editors[i] = makeExecutable(dir.filePath(QString("editor%1").arg(i)));
    }
    struct SCase
    {
        const char* application;
        int editor;  // -1: nothing sent
    };
    // Names must match exactly, case included: "photoshop", "none" and the empty name start
    // nothing.
    const SCase cases[] = {{"Photoshop", 1}, {"Lightroom", 2}, {"Photoshop Elements", 3},
                           {"photoshop", -1}, {"none", -1}, {"", -1}};
    for (const SCase& c : cases) {
        host.started.clear();
        host.importShown.clear();
        // Reset before each case so that a changed editorIndex really comes from this export.
        host.editorIndex = 0;
        docs.setImportApplication(c.application, "EXPORT");
        EXPECT_EQ(host.importShown, QStringList(QString(c.application) + "|EXPORT"));
        EXPECT_EQ(docs.importApplication(), c.application);
        docs.exportToHostApplication();
        if (c.editor < 0) {
            EXPECT_TRUE(host.started.isEmpty()) << c.application;
            continue;
        }
        ASSERT_EQ(host.started.size(), 1) << c.application;
        EXPECT_TRUE(host.started[0].startsWith(host.editors[c.editor] + " ")) << c.application;
        EXPECT_EQ(host.editorIndex, c.editor);
    }

    // in preview mode the button is toggled for the full-size result and back
    host.preview = true;
    // With this flag each toggle flips host.preview, so two toggles leave it set again.
    host.togglesFlipPreview = true;
    host.toggles = 0;
    docs.setImportApplication("Photoshop", "EXPORT");
    docs.exportToHostApplication();
    EXPECT_EQ(host.toggles, 2);
    EXPECT_TRUE(host.preview);
}

// A new project resets the import application; restoring an undo point keeps it.
TEST(SendTo, ImportApplicationFollowsTheDocument)
{
    FakeDocumentHost host;
    CDocuments docs(&host);
    docs.setImportApplication("Lightroom", "EXPORT");
    host.series = true;
    host.saveAnswers = {0};
    // The new project resets the import application to "none" and shows it with an empty second
    // part.
    ASSERT_TRUE(docs.newProject());
    EXPECT_EQ(docs.importApplication(), "none");
    EXPECT_EQ(host.importShown.last(), "none|");
}
