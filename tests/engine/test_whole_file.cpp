#include "MP_WholeFile.h"
#include "FileContents.h"

#include "FileSizeLimit.h"
#include "SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace test_whole_file {

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

// `keys` keys of `value` and their number each.
void fillKeys(QSettings& settings, int keys, const QString& value)
{
    settings.beginGroup(QStringLiteral("Values"));
    for (int i = 0; i < keys; ++i)
        settings.setValue(QStringLiteral("key%1").arg(i, 4, 10, QLatin1Char('0')), value + QString::number(i));
    settings.endGroup();
}

// Every key of an INI file with its value.
std::map<QString, QString> iniValues(const QString& path)
{
    const QSettings read(path, QSettings::IniFormat);
    std::map<QString, QString> values;
    for (const QString& key : read.allKeys())
        values[key] = read.value(key).toString();
    return values;
}

// What the small-disk cases hold once written: the 56 keys of the previous
// file where it is kept, and the keys fillKeys gave.
std::map<QString, QString> expectedValues(bool kept, int keys, const QString& value)
{
    std::map<QString, QString> values;
    for (int i = 0; kept && i < 56; ++i)
        values[QStringLiteral("Old/kept%1").arg(i)] = QString(18, QLatin1Char('k'));
    for (int i = 0; i < keys; ++i)
        values[QStringLiteral("Values/key%1").arg(i, 4, 10, QLatin1Char('0'))] = value + QString::number(i);
    return values;
}

QStringList entries(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// One way of writing `target`, which it makes about kSize bytes long; a
// copy is made of "source.bin" in the same folder.
struct Writer {
    const char* name;
    std::function<bool(const QString& folder, const QString& target)> write;
};

const int kSize = 64 * 1024;

std::vector<Writer> writers()
{
    return {
        {"bytes", [](const QString&, const QString& target) { return MP_WriteFileWhole(target, pattern(kSize)); }},
        {"copy",
         [](const QString& folder, const QString& target) {
             return MP_CopyFileWhole(folder + QStringLiteral("/source.bin"), target);
         }},
        {"pieces with a seek back",
         [](const QString&, const QString& target) {
             MP_WholeFile file(target);
             const QByteArray data = pattern(kSize);
             bool ok = file.open() && file.write(QByteArray(8, '\0'));
             ok = file.write(data) && ok;
             ok = file.seek(0) && file.write(QByteArray("HEADER!!")) && ok;
             return file.commit() && ok;
         }},
        {"ini, keys kept",
         [](const QString&, const QString& target) {
             return MP_WriteIniWhole(target, [](QSettings& s) { fillKeys(s, kSize / 20, QString(20, QLatin1Char('v'))); });
         }},
        {"ini, replaced",
         [](const QString&, const QString& target) {
             return MP_WriteIniWhole(
                 target, [](QSettings& s) { fillKeys(s, kSize / 20, QString(20, QLatin1Char('w'))); }, MP_IniReplace);
         }},
        // QSettings also writes while the fill runs when it processes events.
        {"ini, replaced, written twice",
         [](const QString&, const QString& target) {
             return MP_WriteIniWhole(
                 target,
                 [](QSettings& s) {
                     s.setValue(QStringLiteral("first"), 1);
                     s.sync();
                     fillKeys(s, kSize / 20, QString(20, QLatin1Char('w')));
                 },
                 MP_IniReplace);
         }},
    };
}

}  // namespace

// Every way of writing a file, on a disk that fills up before its end, at
// the first byte, in the middle and just short of the end: the write is told
// as failed and the previous file is as it was, with nothing left beside it.
TEST(WholeFile, AWriteCutShortIsToldAndKeepsThePreviousFile)
{
    const QByteArray previous = "[Old]\nkept=1\n";
    for (const Writer& writer : writers()) {
        for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(kSize / 2), rlim_t(kSize - 1)}) {
            SCOPED_TRACE(std::string(writer.name) + ", limit " + std::to_string(limit));
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("target.ini"));
            put(target, previous);
            put(dir.filePath(QStringLiteral("source.bin")), pattern(kSize));
            const QStringList before = entries(dir.path());
            bool written = true;
            {
                const CFileSizeLimit full(limit);
                written = writer.write(dir.path(), target);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(fileBytes(target), previous);
            EXPECT_EQ(entries(dir.path()), before);
        }
    }
}

// What each writer leaves at `target` when it says it wrote it, and nothing
// else beside it.
void expectWritten(const std::string& name, const QString& folder, const QString& target)
{
    const QByteArray bytes = fileBytes(target);
    if (name == "bytes" || name == "copy") {
        EXPECT_EQ(bytes, pattern(kSize));
    } else if (name == "pieces with a seek back") {
        EXPECT_EQ(bytes, QByteArray("HEADER!!") + pattern(kSize));
    } else {
        const QSettings read(target, QSettings::IniFormat);
        EXPECT_EQ(read.value(QStringLiteral("Values/key0123")).toString(),
                  QString(20, QLatin1Char(name == "ini, keys kept" ? 'v' : 'w')) + QStringLiteral("123"));
        EXPECT_EQ(read.allKeys().size(), kSize / 20 + (name == "ini, keys kept" ? 1 : 0) +
                                             (name == "ini, replaced, written twice" ? 1 : 0));
        EXPECT_EQ(read.contains(QStringLiteral("Old/kept")), name == "ini, keys kept");
    }
    QStringList left = entries(folder);
    left.removeAll(QStringLiteral("source.bin"));
    EXPECT_EQ(left, QStringList{QStringLiteral("target.ini")});
}

TEST(WholeFile, WithRoomEachWriterWritesItsWholeFile)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target.ini"));
        put(target, "[Old]\nkept=1\n");
        put(dir.filePath(QStringLiteral("source.bin")), pattern(kSize));
        ASSERT_TRUE(writer.write(dir.path(), target));
        expectWritten(writer.name, dir.path(), target);
    }
}

// Every writer on a real disk that has from no free page to room for the
// whole file: either it says it failed and the previous file is as it was,
// with nothing beside it, or the whole file is there.
TEST(WholeFile, OnANearlyFullDiskEachWriterWritesItsWholeFileOrNothing)
{
    const QByteArray previous = "[Old]\nkept=1\n";
    for (const Writer& writer : writers()) {
        int written = 0;
        for (const int64_t pages : {0, 1, 2, 8, 15, 16, 17, 24, 25, 32, 48, 64}) {
            SCOPED_TRACE(std::string(writer.name) + ", " + std::to_string(pages) + " free pages");
            CSmallDisk disk(1024 * 1024);
            if (!disk.mounted())
                GTEST_SKIP() << disk.whyNot().toStdString();
            ASSERT_TRUE(QDir(disk.path()).mkdir(QStringLiteral("files")));
            const QString folder = disk.filePath(QStringLiteral("files"));
            const QString target = folder + QStringLiteral("/target.ini");
            put(target, previous);
            put(folder + QStringLiteral("/source.bin"), pattern(kSize));
            const QStringList before = entries(folder);
            ASSERT_TRUE(disk.leaveFree(pages * CSmallDisk::kPage));
            if (!writer.write(folder, target)) {
                EXPECT_EQ(fileBytes(target), previous);
                EXPECT_EQ(entries(folder), before);
                continue;
            }
            ++written;
            expectWritten(writer.name, folder, target);
        }
        EXPECT_GT(written, 0) << writer.name;
    }
}

// The INI writer changes only what it is given: the file's other keys stay and
// the bytes are those QSettings itself writes for that change.
TEST(WholeFile, AnIniChangeKeepsTheRestOfTheFileAsQSettingsWritesIt)
{
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.ini"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    const QByteArray start = "[Zeta]\nb=2\n\n[Alpha]\na=1\n";
    put(ours, start);
    put(theirs, start);
    ASSERT_TRUE(MP_WriteIniWhole(ours, [](QSettings& s) { s.setValue(QStringLiteral("Alpha/c"), 3); }));
    {
        QSettings direct(theirs, QSettings::IniFormat);
        direct.setValue(QStringLiteral("Alpha/c"), 3);
    }
    EXPECT_EQ(fileBytes(ours), fileBytes(theirs));
}

// QSettings reads a file again only when its size or time changed: a file
// replaced by one of the same size at once is read anew all the same. In
// memory (where a write takes no time) most replacements fall within the
// millisecond of the one before.
TEST(WholeFile, AReaderSeesEachReplacementOfTheSameSize)
{
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/wholefile-XXXXXX")
                                                                : QString());
    const QString target = dir.filePath(QStringLiteral("same.ini"));
    for (int value = 1; value <= 9; ++value) {
        ASSERT_TRUE(MP_WriteIniWhole(target, [&](QSettings& s) { s.setValue(QStringLiteral("v"), value); }));
        ASSERT_EQ(QSettings(target, QSettings::IniFormat).value(QStringLiteral("v")).toInt(), value);
    }
}

TEST(WholeFile, AFolderThatTakesNoFileIsTold)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/file.ini"));
    QString why;
    EXPECT_FALSE(MP_WriteFileWhole(missing, "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(MP_WriteIniWhole(missing, [](QSettings& s) { s.setValue(QStringLiteral("a"), 1); }));
    EXPECT_FALSE(MP_CopyFileWhole(dir.filePath(QStringLiteral("absent")), dir.filePath(QStringLiteral("t"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("t"))));
}

// After a failed write an encoder that is not told goes on as on a good
// disk: positions and size still follow what it wrote.
TEST(WholeFile, PositionsFollowTheWritesAfterAFailure)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cut.bin"));
    put(target, "previous");
    MP_WholeFile file(target);
    ASSERT_TRUE(file.open());
    {
        const CFileSizeLimit full(100);
        EXPECT_FALSE(file.write(pattern(300)));
    }
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.write(pattern(50)));
    EXPECT_EQ(file.pos(), 350);
    EXPECT_TRUE(file.seek(10));
    EXPECT_FALSE(file.write(pattern(5)));
    EXPECT_EQ(file.pos(), 15);
    EXPECT_EQ(file.size(), 350);
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(fileBytes(target), QByteArray("previous"));
}

// The INI writer on a real disk with 0 to 3 free pages, where QSettings'
// lock file and its own temporary file take their pages from the same room:
// a new file, a file kept and added to, a file replaced, each with one key
// and with many. Either the writer says so and the previous file (or no
// file) is as it was, or every key the settings hold reads back.
TEST(WholeFile, AnIniFileOnANearlyFullDiskIsWholeOrNotWritten)
{
    struct Start {
        const char* name;
        bool previous;
        MP_IniStart start;
    };
    const Start starts[] = {{"new file", false, MP_IniKeep},
                            {"existing file kept", true, MP_IniKeep},
                            {"existing file replaced", true, MP_IniReplace}};
    QByteArray previous = "[Old]\n";
    for (int i = 0; i < 56; ++i)
        previous += "kept" + QByteArray::number(i) + "=" + QByteArray(18, 'k') + "\n";
    int written = 0;
    for (const Start& start : starts) {
        for (const int keys : {1, 40, 150}) {
            for (const int64_t pages : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(start.name) + ", " + std::to_string(keys) + " keys, " +
                             std::to_string(pages) + " free pages");
                CSmallDisk disk(64 * 1024);
                if (!disk.mounted())
                    GTEST_SKIP() << disk.whyNot().toStdString();
                ASSERT_TRUE(QDir(disk.path()).mkdir(QStringLiteral("settings")));
                const QString target = disk.filePath(QStringLiteral("settings/options.ini"));
                if (start.previous)
                    put(target, previous);
                ASSERT_TRUE(disk.leaveFree(pages * CSmallDisk::kPage));
                const QString value(20, QLatin1Char('n'));
                QString why;
                const bool ok = MP_WriteIniWhole(target, [&](QSettings& s) { fillKeys(s, keys, value); }, start.start, &why);
                const QStringList left = entries(disk.filePath(QStringLiteral("settings")));
                if (!ok) {
                    EXPECT_FALSE(why.isEmpty());
                    EXPECT_EQ(fileBytes(target), start.previous ? previous : QByteArray());
                    EXPECT_EQ(QFile::exists(target), start.previous);
                    EXPECT_EQ(left, start.previous ? QStringList{QStringLiteral("options.ini")} : QStringList());
                    continue;
                }
                ++written;
                const bool kept = start.previous && start.start == MP_IniKeep;
                EXPECT_EQ(iniValues(target), expectedValues(kept, keys, value));
                EXPECT_EQ(left, QStringList{QStringLiteral("options.ini")});
            }
        }
    }
    // The room the writer needs is there for some of the cases.
    EXPECT_GT(written, 0);
}

}  // namespace test_whole_file
