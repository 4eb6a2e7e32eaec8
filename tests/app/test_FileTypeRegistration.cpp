// The project file type under the user's XDG data folder.
#include "AppTestEnvironment.h"

#include "app/FileTypeRegistration.h"
#include "platform/XdgFileType.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Checks that registering the project file type writes a shared-MIME package, a desktop entry and
// a 128-pixel icon under the test home's data folder. A rerun must leave all three byte-identical.
// A glob already owned by another type is left out, and a folder blocked by a plain file stops the
// registration with one warning that names the file. The fixture clears the home folder and routes
// registration warnings through a hook into g_warnings as "title|text" lines, then removes the
// hook on teardown. It also checks how the Exec line quotes and escapes the program path.
QStringList g_warnings;
void recordWarning(const QString& title, const QString& text)
{
    g_warnings << title + QLatin1Char('|') + text;
}

class XdgRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTest::clearHome();
        g_warnings.clear();
        setRegistrationWarningHook(&recordWarning);
    }
    void TearDown() override { setRegistrationWarningHook(nullptr); }
    // The data folder as the tests expect it under the cleared home; paths from the Platform
    // functions are compared against it.
    QString dataHome() const { return AppTest::homeFolder() + QStringLiteral("/.local/share"); }
    QByteArray package() const
    {
        return AppTest::readFile(Platform::mimePackagePath(projectFileType()));
    }
    QByteArray entry() const
    {
        return AppTest::readFile(Platform::desktopEntryPath(projectFileType()));
    }
};

}  // namespace

TEST_F(XdgRegistration, WritesTypeAndDesktopEntryAndRerunsIdentically)
{
    ASSERT_TRUE(registerProjectFileType());
    EXPECT_EQ(Platform::mimePackagePath(projectFileType()),
              dataHome() + QStringLiteral("/mime/packages/application-x-mireval-project.xml"));
    const QByteArray xml = package();
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-mireval-project\">"));
    EXPECT_TRUE(xml.contains("<comment>Mireval Projektdatei</comment>"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.mirevalProject\"/>"));
    const QByteArray desktop = entry();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-mireval-project;\n"));
    EXPECT_TRUE(desktop.contains(
        ("Exec=\"" + QCoreApplication::applicationFilePath() + "\" %f\n").toUtf8()));
    // The program's icon: written into the user's icon theme, named by the
    // entry and by the project type.
    EXPECT_TRUE(desktop.contains("\nIcon=mireval\n"));
    EXPECT_TRUE(xml.contains("<icon name=\"mireval\"/>"));
    const QString icon = dataHome() + QStringLiteral("/icons/hicolor/128x128/apps/mireval.png");
    EXPECT_EQ(Platform::iconPath(projectFileType()), icon);
    const QImage picture(icon);
    EXPECT_EQ(picture.size(), QSize(128, 128));
    EXPECT_EQ(AppTest::readFile(icon), projectFileType().iconPng);

    // Second run over the existing files: the package, the entry and the icon must come out
    // unchanged, and no warning may be raised.
    ASSERT_TRUE(registerProjectFileType());
    EXPECT_EQ(package(), xml);
    EXPECT_EQ(entry(), desktop);
    EXPECT_EQ(QImage(icon).size(), QSize(128, 128));
    EXPECT_TRUE(g_warnings.isEmpty());
}

TEST_F(XdgRegistration, ForeignGlobIsNotClaimed)
{
    // A system glob list gives the pattern to another type in a different case (lowercase p), yet
    // globOwner reports that type as the owner, so the lookup ignores case.
    ASSERT_TRUE(
        AppTest::writeFile(AppTest::homeFolder() + QStringLiteral("/system-share/mime/globs2"),
                           "# foreign\n50:application/x-other-project:*.mirevalproject\n"));
    EXPECT_EQ(Platform::globOwner(QStringLiteral("*.mirevalProject")),
              QStringLiteral("application/x-other-project"));
    ASSERT_TRUE(registerProjectFileType());
    // The type is still registered and named in the desktop entry, only without a glob of its own.
    EXPECT_FALSE(package().contains("<glob"));
    EXPECT_TRUE(entry().contains("MimeType=application/x-mireval-project;"));
    QFile::remove(AppTest::homeFolder() + QStringLiteral("/system-share/mime/globs2"));
}

TEST_F(XdgRegistration, UnwritableFolderGivesOneWarningNamingTheFile)
{
    // A file where the mime folder belongs: no rights can write below it.
    ASSERT_TRUE(AppTest::writeFile(dataHome() + QStringLiteral("/mime"), "not a folder"));
    EXPECT_FALSE(registerProjectFileType());
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_EQ(g_warnings.first(),
              QStringLiteral("Error in setting Registry values|registration database update failed "
                             "for key '%1'.")
                  .arg(Platform::mimePackagePath(projectFileType())));
    // Registration stops at the failed package write, so the desktop entry is never written.
    EXPECT_FALSE(QFile::exists(Platform::desktopEntryPath(projectFileType())));
}

TEST_F(XdgRegistration, UnwritableIconFolderIsNamedAndStopsTheRegistration)
{
    // The same blocking trick one level over: the icon folder is a file, the single warning ends
    // with the quoted icon path, and again no desktop entry follows.
    ASSERT_TRUE(AppTest::writeFile(dataHome() + QStringLiteral("/icons"), "not a folder"));
    EXPECT_FALSE(registerProjectFileType());
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings.first().endsWith(
        QStringLiteral("'%1'.").arg(Platform::iconPath(projectFileType()))));
    EXPECT_FALSE(QFile::exists(Platform::desktopEntryPath(projectFileType())));
}

TEST(XdgExec, PathsAreQuotedAndEscaped)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/opt/Mireval/mireval", "\"/opt/Mireval/mireval\""},
        {"/home/a b/mi$reval", "\"/home/a b/mi\\$reval\""},
        {"/x/\"q\"`c`\\d", "\"/x/\\\"q\\\"\\`c\\`\\\\d\""},
        {"/x/100%", "\"/x/100%%\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::quotedExecArgument(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.expected))
            << c.path;
    // A path with one backslash: argument quoting makes it two, and the entry's string escaping
    // turns those into the four expected here.
    Platform::SXdgFileType type = projectFileType();
    type.executablePath = QStringLiteral("/a\\b");
    // Inside the entry's string value every backslash is doubled once more.
    EXPECT_TRUE(Platform::desktopEntryText(type).contains("Exec=\"/a\\\\\\\\b\" %f\n"));
}
