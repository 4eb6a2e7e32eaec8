// "options.ini": the key order and defaults, the read rules for missing and
// out-of-range values, and a write that fails without touching the old file.
#include "postprocessing/options/OptionsFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The 27 keys in the order optionsToEntries must emit them. Reads come back as a QVariantMap,
// which is ordered by key, so the read checks compare sorted copies instead.
const QStringList kKeyOrder = {
    "paths/projects", "paths/series", "paths/single", "paths/results", "paths/presets",
    "external/useoriginalpath", "external/saveformat", "external/editor",
    "external/editor_cs6", "external/editor_lr4", "external/editor_ele11", "external/index",
    "external/exportprefix", "external/exportsuffix", "gamma/value", "gamma/view",
    "OpenCL/activated", "compression/undosave", "compression/undoamountindex",
    "compression/undosafetymem", "ToolTips/enabled", "fileformat/m_pFFjpgQualitySlider",
    "fileformat/m_pFFjpgProgressiveCheckBox", "fileformat/m_pFFjpgOptimizeCheckBox",
    "fileformat/m_pFFtifCompressionComboBox", "fileformat/m_pFFpngCompressionComboBox",
    "fileformat/m_pFFpngInterlaceCheckBox"};

// Keeps the entries' own order, so comparing the result with kKeyOrder checks the order as well as
// the set of keys.
QStringList keysOf(const SOptionsEntries& entries)
{
    QStringList keys;
    for (const auto& entry : entries)
        keys.append(entry.first);
    return keys;
}

// Sorted so that, compared with sorted(kKeyOrder), only which keys are present matters and not the
// order the file holds them in.
QStringList sortedKeys(const QVariantMap& stored)
{
    QStringList keys = stored.keys();
    keys.sort();
    return keys;
}

QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// Each test gets a fresh temporary folder, so no test sees a file left by another. path() is the
// options file inside it.
class OptionsFile : public ::testing::Test {
protected:
    QString path() const { return optionsFilePath(m_dir.path()); }
    // An ASSERT inside a void helper ends only the helper. The calling test goes on even if the
    // file could not be opened.
    void writeText(const QString& file, const QByteArray& text) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // Returns an empty array when the file cannot be opened. The write-failure tests therefore
    // first assert that the old file is not empty, so that an equal result still proves something.
    QByteArray readBytes(const QString& file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(OptionsFile, DefaultsAreWrittenAsTheTwentySevenKeysInOrder)
{
    // 500.0 is the disk size that the undo safety default is taken from. true means OpenCL is
    // offered.
    const SOptionsRecord defaults = defaultOptions(500.0, true);
    const SOptionsEntries entries = optionsToEntries(defaults);
    EXPECT_EQ(keysOf(entries), kKeyOrder);

    ASSERT_TRUE(writeOptionsFile(path(), defaults));
    const QVariantMap stored = readOptionsFile(path());
    EXPECT_EQ(sortedKeys(stored), sorted(kKeyOrder));
    EXPECT_EQ(stored.value("external/exportsuffix").toString(), "Mireval");
    EXPECT_EQ(stored.value("external/saveformat").toInt(), 2);
    EXPECT_EQ(stored.value("fileformat/m_pFFtifCompressionComboBox").toInt(), 3);
    EXPECT_EQ(stored.value("fileformat/m_pFFpngCompressionComboBox").toInt(), 2);
    // Exact comparison: the stored position must read back bit for bit as (95 - 10) / 90, about
    // 0.944.
    EXPECT_EQ(stored.value("fileformat/m_pFFjpgQualitySlider").toFloat(), float(95 - 10) / 90.0f);
    EXPECT_EQ(stored.value("compression/undoamountindex").toInt(), 5);
    EXPECT_EQ(stored.value("compression/undosafetymem").toDouble(), 50.0);
    // A true flag is stored as the integer 2, here for OpenCL and for tooltips.
    EXPECT_EQ(stored.value("OpenCL/activated").toInt(), 2);
    EXPECT_EQ(stored.value("ToolTips/enabled").toInt(), 2);
    EXPECT_FLOAT_EQ(stored.value("gamma/value").toFloat(), 2.2f);

    // The JPEG position is a float value, not a double.
    const QVariant jpg = entries.at(kKeyOrder.indexOf("fileformat/m_pFFjpgQualitySlider")).second;
    // Checked on the in-memory entry, where the QVariant still carries the type it will be written
    // with.
    EXPECT_EQ(jpg.metaType(), QMetaType::fromType<float>());
}

TEST_F(OptionsFile, DiskSizeGivesTheUndoSafetySpaceOnlyWhenKnown)
{
    // The expected defaults are a tenth of the disk size, rounded down: 500 gives 50 and 237.9
    // gives 23. An unknown size (-1) gives 1.
    EXPECT_EQ(defaultOptions(500.0, true).undoSafetyGiB, 50.0);
    EXPECT_EQ(defaultOptions(237.9, true).undoSafetyGiB, 23.0);
    EXPECT_EQ(defaultOptions(-1.0, true).undoSafetyGiB, 1.0);
    // With OpenCL not offered, the default is off even on a large disk.
    EXPECT_FALSE(defaultOptions(500.0, false).openCL);
}

TEST_F(OptionsFile, OnlyTheResultsFolderStoredKeepsOtherDefaultsAndRewritesAllKeys)
{
    QTemporaryDir results;
    // A file holding only an existing results folder plus a group that is not one of the 27 keys.
    writeText(path(), "[paths]\nresults=" + results.path().toUtf8() + "\n[extra]\nhand=1\n");
    const SOptionsRecord defaults = defaultOptions(500.0, true);
    const SOptionsRecord read = optionsFromEntries(readOptionsFile(path()), defaults, true);

    SOptionsRecord expected = defaults;
    // Index 3 of paths is the results entry: projects, series, single, results, presets.
    expected.paths[3] = results.path();
    EXPECT_EQ(read, expected);

    ASSERT_TRUE(writeOptionsFile(path(), read));
    const QVariantMap rewritten = readOptionsFile(path());
    EXPECT_EQ(sortedKeys(rewritten), sorted(kKeyOrder));
    // The write emits exactly the 27 keys and does not merge them into the old file, so the
    // unknown group is gone.
    EXPECT_FALSE(rewritten.contains("extra/hand"));
}

TEST_F(OptionsFile, MissingKeysFollowTheirReadRules)
{
    SOptionsRecord current;
    current.paths = {"a", "b", "c", "d", "e"};
    current.editors = {"e0", "e1", "e2", "e3"};
    current.externalIndex = 2;
    current.gammaView = true;
    current.exportSuffix = "kept";
    current.undoAmountIndex = 1;
    current.jpgPosition = 0.5f;

    // An empty map means every key is missing. Each field either keeps the value from current or
    // falls back to its own reset value.
    const SOptionsRecord read = optionsFromEntries({}, current, true);

    SOptionsRecord expected = current;
    // Missing paths, editor 0, external index and gamma view are reset. Editors 1 to 3, the export
    // suffix, the undo amount and the JPEG position keep the current values.
    expected.paths = {};
    expected.editors[0].clear();
    expected.externalIndex = 0;
    expected.gammaView = false;
    EXPECT_EQ(read, expected);
}

TEST_F(OptionsFile, ExternalIndexOutsideTheFourEditorsBecomesZero)
{
    const struct {
        QVariant stored;
        int expected;
    } cases[] = {{3, 3}, {7, 0}, {4, 0}, {-1, 0}, {QString("2"), 2}};
    for (const auto& c : cases) {
        SOptionsRecord current;
        current.externalIndex = 1;
        const QVariantMap stored{{"external/index", c.stored}};
        EXPECT_EQ(optionsFromEntries(stored, current, true).externalIndex, c.expected)
            << c.stored.toString().toStdString();
    }
}

TEST_F(OptionsFile, OpenCLChoiceCountsOnlyWhileOffered)
{
    const struct {
        QVariant stored;  // invalid: key missing
        bool enabled;
        bool expected;
    } cases[] = {{0, true, false},          {2, true, true},           {QVariant(), true, true},
                 {QString("0"), true, false}, {QString("2"), true, true}, {2, false, false},
                 {QVariant(), false, false}};
    for (const auto& c : cases) {
        QVariantMap stored;
        // An invalid QVariant stands for the missing key, so nothing is inserted for it.
        if (c.stored.isValid())
            stored.insert("OpenCL/activated", c.stored);
        EXPECT_EQ(optionsFromEntries(stored, SOptionsRecord(), c.enabled).openCL, c.expected)
            << c.stored.toString().toStdString() << " enabled " << c.enabled;
    }
}

TEST_F(OptionsFile, EveryStoredValueSurvivesTheRoundTrip)
{
    SOptionsRecord options;
    // Every field is set away from its default, so a value lost in writing or reading would fail
    // the comparison. An empty export suffix and a JPEG position of one third are among them.
    options.paths = {"/p", "/s", "/i", "/r", "/x"};
    options.useOriginalPath = false;
    options.saveFormat = 1;
    options.editors = {"/bin/a", "/bin/b", "/bin/c", "/bin/d"};
    options.externalIndex = 3;
    options.exportPrefix = "vor";
    options.exportSuffix = "";
    options.gamma = 1.5;
    options.gammaView = true;
    options.openCL = false;
    options.undoSave = false;
    options.undoAmountIndex = 2;
    options.undoSafetyGiB = 17.0;
    options.toolTips = false;
    options.jpgPosition = 1.0f / 3.0f;
    options.jpgProgressive = true;
    options.jpgOptimize = true;
    options.tifCompression = 1;
    options.pngCompression = 3;
    options.pngInterlace = true;

    ASSERT_TRUE(writeOptionsFile(path(), options));
    // SOptionsRecord() as the current record, so every field has to come from the file itself.
    EXPECT_EQ(optionsFromEntries(readOptionsFile(path()), SOptionsRecord(), true), options);
}

TEST_F(OptionsFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    // A name too long for a temporary file beside it: the write cannot
    // happen even for a privileged user.
    const QString longPath = m_dir.filePath(QString(250, QLatin1Char('o')));
    writeText(longPath, "[paths]\nresults=/old\n");
    const QByteArray before = readBytes(longPath);
    // Proves that the file was really there before the write, so the unchanged bytes afterwards
    // mean something.
    ASSERT_FALSE(before.isEmpty());

    QString why;
    EXPECT_FALSE(writeOptionsFile(longPath, defaultOptions(500.0, true), &why));
    EXPECT_EQ(readBytes(longPath), before);
    // A failed write must also fill in why it failed.
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(OptionsFile, ReadOnlyFolderKeepsTheOldFile)
{
    // A privileged user ignores folder permissions, so the write could succeed and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind a privileged user";
    writeText(path(), "[paths]\nresults=/old\n");
    const QByteArray before = readBytes(path());
    // Owner read and execute only: the existing file can still be read, but nothing can be created
    // in the folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);

    QString why;
    const bool written = writeOptionsFile(path(), defaultOptions(500.0, true), &why);
    // Permissions are restored right after the write and before the checks, so the temporary
    // folder can still be removed.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
