// Every file the program writes, on a disk that fills up just before the
// end of what the write needs: the failure is told and the previous file is
// as it was. With room, the write is whole.
#include "EveryWriter.h"
#include "FileContents.h"

#include "FileSizeLimit.h"

#include "GUI/Clock.h"
#include "app/ProgramInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool putBack(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

void checkRow(const SWriterRow& row)
{
    SCOPED_TRACE(row.name);
    row.writeFirst();
    const QString path = row.file();
    const QByteArray first = fileBytes(path);
    ASSERT_FALSE(first.isEmpty()) << path.toStdString();

    // With room: the changed file, whole.
    ASSERT_TRUE(row.writeChanged());
    const QByteArray changed = fileBytes(path);
    ASSERT_NE(changed, first) << "the row's change must change the file";
    ASSERT_TRUE(putBack(path, first));

    // One byte short of the changed file, and short from its first byte on.
    for (const qint64 limit : {qint64(changed.size()) - 1, qint64(0)}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        bool counted = true;
        {
            const CFileSizeLimit full(rlim_t(std::max<qint64>(limit, 0)));
            counted = row.writeChanged();
        }
        EXPECT_FALSE(counted);
        EXPECT_EQ(fileBytes(path), first);
    }
}

void checkRows(const std::vector<SWriterRow>& rows)
{
    for (const SWriterRow& row : rows)
        checkRow(row);
}

bool clockMoves()
{
    const double before = GUI::nowMs();
    QThread::msleep(5);
    return GUI::nowMs() > before;
}

}  // namespace

// One test for each group of writers: each group makes its own windows, and
// a group that fails or stops is named by its test.
TEST(EveryWriter, ASettingsWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(settingsWriterRows());
}

TEST(EveryWriter, AProgramWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(programWriterRows());
}

// The web rows stop the clock for their downloads only: the other rows of
// the group show progress windows, whose show delay must end.
TEST(EveryWriter, TheProgramRowsKeepTheRealClockOutsideADownload)
{
    const std::vector<SWriterRow> rows = programWriterRows();
    EXPECT_TRUE(clockMoves());
    const auto web = std::find_if(rows.begin(), rows.end(), [](const SWriterRow& row) {
        return row.name == "versiondownload.ini from the versions download";
    });
    ASSERT_NE(web, rows.end());
    ASSERT_TRUE(Program::ensureSettingsFolder());
    web->writeFirst();
    EXPECT_TRUE(clockMoves());
}

TEST(EveryWriter, AProjectWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(projectWriterRows());
}

TEST(EveryWriter, AResultWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(resultWriterRows());
}
