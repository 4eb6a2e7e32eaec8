// Every file the program writes, on a disk that fills up just before the
// end of what the write needs: the failure is told and the previous file is
// as it was. With room, the write is whole.
#include "EveryWriter.h"
#include "FileContents.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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

TEST(EveryWriter, AProjectWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(projectWriterRows());
}

TEST(EveryWriter, AResultWriteTheDiskCutsShortIsToldAndKeepsThePreviousFile)
{
    checkRows(resultWriterRows());
}
