// The options dialog: the export name fields and their preview, the
// program's own path refused as an editor, the choosers, the help texts
// beside the pages, and what Cancel and closing keep.
#include "OptionsWindowFixture.h"

#include "tests/GUI/FakeMainWindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using T = COptionsWindowTest;

namespace {

// The info dock keeps the last text it was given.
struct CInfoDock : GuiTest::FakeMainWindow
{
    // Still passes the text on to the base window and also keeps the last text given in infoHtml.
    void setInfoDockHtml(const QString& html) override
    {
        FakeMainWindow::setInfoDockHtml(html);
        infoHtml = html;
    }
};

// Writes a shell script line and adds owner execute permission. The path is returned so the call
// can be used inline.
QString makeExecutable(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

} // namespace

// The edit cleans typed text at once, and the preview follows the prefix, suffix and format. One
// click on the export box turns useOriginalPath off and hides the name controls; a second click
// shows them again.
TEST_F(OptionsWindowTest, ExportNamePartsAndPreview)
{
    HDROptionsWindow& w = open();
    T::prefix(w)->setText("a/b:c");
    EXPECT_EQ(T::prefix(w)->text(), "a_b_c");
    EXPECT_EQ(w.exportPrefix(), "a_b_c");
    EXPECT_EQ(T::preview(w)->text(), "-> <b>a_b_c_Dateiname_Mireval.tiff</b>");

    T::prefix(w)->clear();
    T::suffix(w)->clear();
    T::exportFormat(w)->setCurrentIndex(1);
    EXPECT_EQ(T::preview(w)->text(), "-> <b>Dateiname.jpg</b>");

    T::exportBox(w)->click();
    EXPECT_FALSE(w.useOriginalPath());
    for (QWidget* control : T::exportNameControls(w))
        EXPECT_TRUE(control->isHidden());
    T::exportBox(w)->click();
    for (QWidget* control : T::exportNameControls(w))
        EXPECT_FALSE(control->isHidden());
}

// The program's own path and a symbolic link to it are both refused: the row is cleared with one
// warning. A different executable is kept without a warning.
TEST_F(OptionsWindowTest, OwnProgramIsClearedWithAWarning)
{
    host.program = makeExecutable(dir.filePath("mireval"));
    const QString link = dir.filePath("link-to-mireval");
    ASSERT_TRUE(QFile::link(host.program, link));
    const QString other = makeExecutable(dir.filePath("editor"));
    HDROptionsWindow& w = open();
    const struct {
        QString path;
        bool cleared;
    } cases[] = {{host.program, true}, {link, true}, {other, false}};
    for (const auto& c : cases) {
        host.warnings.clear();
        T::editors(w)[1]->setText(c.path);
        EXPECT_EQ(T::editors(w)[1]->text(), c.cleared ? QString() : c.path) << c.path.toStdString();
        EXPECT_EQ(host.warnings, c.cleared ? QStringList({"Unzulässiger Export exe Pfad gefunden"}) : QStringList());
    }
}

// The warnings list is not cleared between cases, so the count is cumulative. A cancelled chooser
// adds none and leaves the row empty. A non-executable file adds one warning and is refused. An
// executable is accepted and adds no further warning, so the count stays at 1.
TEST_F(OptionsWindowTest, ProgramChooserTakesOnlyPrograms)
{
    HDROptionsWindow& w = open();
    w.setExternalEditorIndex(1);
    const QString plain = dir.filePath("notes.txt");
    QFile(plain).open(QIODevice::WriteOnly);
    const struct {
        QString answer;
        QString text;
        int warnings;
    } cases[] = {
        {"", "", 0},                                                                  // cancelled
        {plain, "", 1},                                                               // not a program
        {makeExecutable(dir.filePath("edit")), dir.filePath("edit"), 1},
    };
    for (const auto& c : cases) {
        host.programAnswer = c.answer;
        w.selectExternalClicked();  // called directly: the chosen editor
        EXPECT_EQ(T::editors(w)[1]->text(), c.text) << c.answer.toStdString();
        EXPECT_EQ(host.warnings.size(), c.warnings) << c.answer.toStdString();
    }
    EXPECT_EQ(w.currentExternalEditorPath(), dir.filePath("edit"));
}

// Called without a sender button, the folder chooser fills row 0, the projects path. An empty
// answer leaves the earlier path in place.
TEST_F(OptionsWindowTest, FolderChooserFillsTheRow)
{
    HDROptionsWindow& w = open();
    host.folderAnswer = dir.path();
    w.selectPathClicked();  // not from a button: row 0
    EXPECT_EQ(w.projectsPath(), dir.path());
    host.folderAnswer.clear();
    w.selectPathClicked();
    EXPECT_EQ(w.projectsPath(), dir.path());
}

// show() returns to tab 0, clears the applied flag and disables Apply. The dock then gets page 0's
// help texts joined together. Switching tabs sends the page's text to the dock and the help
// browser, and done(0) gives the dock back the text it held before.
TEST_F(OptionsWindowTest, HelpTextsFollowThePagesAndComeBack)
{
    CInfoDock dock;
    HDROptionsWindow& w = open();
    T::tabs(w)->setCurrentIndex(2);  // left there at the last visit
    dock.infoHtml = "<p>before</p>";
    w.show();
    EXPECT_EQ(T::tabs(w)->currentIndex(), 0);
    EXPECT_FALSE(w.wasApplied());
    EXPECT_FALSE(T::applyButton(w)->isEnabled());
    EXPECT_EQ(dock.infoHtml, "HDROptionsWindow Programm mirevalHDROptionsWindow ToolTipsHDROptionsWindow Undo");
    T::tabs(w)->setCurrentIndex(2);
    EXPECT_EQ(dock.infoHtml, "HDROptionsWindow Fileformat");
    EXPECT_TRUE(w.helpBrowser()->toPlainText().contains("HDROptionsWindow Fileformat"));
    w.done(0);
    EXPECT_EQ(dock.infoHtml, "<p>before</p>");
}

// Closing by the title bar keeps the edit in memory. Cancel rereads the stored settings, where no
// prefix was saved, and hides the window. Confirm marks the window applied and writes the prefix
// to options.ini.
TEST_F(OptionsWindowTest, CancelRereadsAndClosingKeepsEdits)
{
    HDROptionsWindow& w = open();
    w.show();
    T::prefix(w)->setText("edited");
    EXPECT_TRUE(T::applyButton(w)->isEnabled());
    w.close();  // the title bar's close button
    EXPECT_EQ(w.exportPrefix(), "edited");

    w.show();
    w.cancelClicked();
    EXPECT_EQ(w.exportPrefix(), "");
    EXPECT_FALSE(w.isVisible());

    w.show();
    T::prefix(w)->setText("kept");
    w.confirmClicked();
    EXPECT_TRUE(w.wasApplied());
    EXPECT_EQ(stored("external/exportprefix").toString(), "kept");
}

// One-to-one and fast preview exclude each other, and either one disables the preview size.
// Unchecking fast so that neither is checked enables the size again.
TEST_F(OptionsWindowTest, PreviewButtonsExcludeEachOther)
{
    HDROptionsWindow& w = open();
    T::oneToOne(w)->click();
    EXPECT_FALSE(T::previewSize(w)->isEnabled());
    T::fast(w)->click();
    EXPECT_FALSE(T::oneToOne(w)->isChecked());
    EXPECT_TRUE(T::fast(w)->isChecked());
    EXPECT_FALSE(T::previewSize(w)->isEnabled());
    T::fast(w)->click();
    EXPECT_TRUE(T::previewSize(w)->isEnabled());
}

TEST_F(OptionsWindowTest, DefaultButtonResetsTheShownPageOnly)
{
    HDROptionsWindow& w = open();
    T::prefix(w)->setText("x");
    T::exportFormat(w)->setCurrentIndex(0);
    T::tabs(w)->setCurrentIndex(1);
    // Invoked by name through the meta-object. With tab 1 shown, this resets the export prefix,
    // suffix and format to "", "Mireval" and index 2.
    QMetaObject::invokeMethod(&w, "defaultClicked");
    EXPECT_EQ(w.exportPrefix(), "");
    EXPECT_EQ(w.exportSuffix(), "Mireval");
    EXPECT_EQ(w.exportFormatIndex(), 2);
}
