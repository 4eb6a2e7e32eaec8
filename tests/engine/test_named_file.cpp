// Files a project names are read only when they are regular files inside
// the folder their name is in and within the reader's bound; pipes, devices
// and links out of the folder are passed over without being opened.
#include "MP_NamedFile.h"

#include "CapturedOutput.h"
#include "FileContents.h"
#include "WatchedPipe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace test_named_file {

namespace {

constexpr int64_t kBound = 100;

class NamedFile : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root()).mkpath("data/sub"));
        ASSERT_TRUE(QDir(root()).mkpath("outside"));
        put("data/a.ini", QByteArray(10, 'a'));
        put("data/full.ini", QByteArray(kBound, 'f'));
        put("data/over.ini", QByteArray(kBound + 1, 'o'));
        put("outside/b.ini", QByteArray(10, 'b'));
    }
    QString root() const { return m_Dir.path(); }
    QString at(const QString& name) const { return root() + "/" + name; }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // QFile::link stores the target as written, so a relative target such as "a.ini" resolves
    // against the link's own folder, not against the working folder.
    void link(const QString& target, const QString& name) const { ASSERT_TRUE(QFile::link(target, at(name))); }

    // QTemporaryDir removes the folder and everything below it when the fixture is destroyed, so
    // each test starts from the tree SetUp builds.
    QTemporaryDir m_Dir;
};

struct SCase {
    const char* what;
    const char* name;  // below the temporary folder
    MP_NamedFileState state;
    // An empty function means the name needs nothing beyond SetUp's files and the two pipes made
    // at the start of the test.
    std::function<void(NamedFile&)> make;  // what the name is, beyond SetUp's files
};

}  // namespace

TEST_F(NamedFile, OnlyRegularFilesInsideTheirFolderWithinTheBoundAreRead)
{
    using S = MP_NamedFileState;
    // The pipes are made before the cases so that the links to them resolve. Their reader counts
    // are checked only after the loop and must still be 0.
    CWatchedPipe pipe(at("outside/pipe"));
    ASSERT_TRUE(pipe.made());
    CWatchedPipe pipeInside(at("data/pipe.ini"));
    ASSERT_TRUE(pipeInside.made());
    const SCase cases[] = {
        {"a regular file", "data/a.ini", S::Readable, {}},
        {"a file of the bound", "data/full.ini", S::Readable, {}},
        {"a file one byte over", "data/over.ini", S::TooLarge, {}},
        {"nothing", "data/none.ini", S::Missing, {}},
        {"a named pipe", "data/pipe.ini", S::NotRegular, {}},
        {"a link to a pipe outside", "data/lp.ini", S::NotRegular,
         [](NamedFile& t) { t.link(t.at("outside/pipe"), "data/lp.ini"); }},
        {"a link to a device", "data/zero.ini", S::NotRegular,
         [](NamedFile& t) { t.link("/dev/zero", "data/zero.ini"); }},
        {"a folder", "data/sub", S::NotRegular, {}},
        {"a link to a file inside", "data/li.ini", S::Readable,
         [](NamedFile& t) { t.link("a.ini", "data/li.ini"); }},
        {"a link to a file outside", "data/lo.ini", S::OutsideFolder,
         [](NamedFile& t) { t.link(t.at("outside/b.ini"), "data/lo.ini"); }},
        {"a link up to the folder above", "data/sub/up.ini", S::OutsideFolder,
         [](NamedFile& t) { t.link("../a.ini", "data/sub/up.ini"); }},
        {"a link to a file too large", "data/lt.ini", S::TooLarge,
         [](NamedFile& t) { t.link("over.ini", "data/lt.ini"); }},
        {"a link that leads nowhere", "data/ln.ini", S::Missing,
         [](NamedFile& t) { t.link("gone.ini", "data/ln.ini"); }},
        {"a file in a folder that is a link", "linked/a.ini", S::Readable,
         [](NamedFile& t) { t.link(t.at("data"), "linked"); }},
    };
    // Cases run in order on one shared tree. A case's make only adds a link, so earlier links stay
    // in place and later names must not reuse them.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.make)
            c.make(*this);
        const QString path = at(c.name);
        EXPECT_EQ(MP_NamedFileStateOf(path, kBound), c.state);
        CCapturedOutput log;
        // The buffer starts non-empty so the test sees that a read that fails empties it rather
        // than keeping the old content.
        QByteArray bytes("left over");
        const bool read = MP_ReadNamedFile(path, kBound, &bytes);
        // For example, data/over.ini has kBound + 1 = 101 bytes, so its state is TooLarge, the
        // read returns false and bytes must end empty.
        EXPECT_EQ(read, c.state == S::Readable);
        EXPECT_EQ(bytes, read ? fileBytes(path) : QByteArray());
        // The log line carries the native-separator form of the path. A missing file is not
        // logged, only a refused one.
        const bool told = log.text().find("File passed over: " + QDir::toNativeSeparators(path).toStdString()) !=
                          std::string::npos;
        EXPECT_EQ(told, c.state != S::Readable && c.state != S::Missing) << log.text();
        // MP_IsRefusedNamedFile agrees with the log: it is true for TooLarge, NotRegular and
        // OutsideFolder, and false for Readable and Missing.
        EXPECT_EQ(MP_IsRefusedNamedFile(path, kBound), c.state != S::Readable && c.state != S::Missing);
    }
    EXPECT_EQ(pipe.readers(), 0) << "a pipe was opened";
    EXPECT_EQ(pipeInside.readers(), 0) << "a pipe was opened";
}

// A photo may lie anywhere: only what it is counts.
TEST_F(NamedFile, APictureAnywhereIsReadWhenItIsARegularFile)
{
    CWatchedPipe pipe(at("outside/pipe"));
    ASSERT_TRUE(pipe.made());
    // MP_IsRegularFile does not check the folder or the bound. A link leaving data/ to a regular
    // file counts, and so does the 101-byte file. A link to a pipe, a device and a missing name do
    // not count.
    link(at("outside/b.ini"), "data/photo.png");
    link(at("outside/pipe"), "data/piped.png");
    EXPECT_TRUE(MP_IsRegularFile(at("data/photo.png")));
    EXPECT_TRUE(MP_IsRegularFile(at("data/over.ini")));
    EXPECT_FALSE(MP_IsRegularFile(at("data/piped.png")));
    EXPECT_FALSE(MP_IsRegularFile("/dev/zero"));
    EXPECT_FALSE(MP_IsRegularFile(at("data/none.png")));
    EXPECT_EQ(pipe.readers(), 0);
}

}  // namespace test_named_file
