// The film type table read from its definition file.
#include "postprocessing/FilmTypes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes the text under one fixed file name in the temporary directory and returns that path, so
// each call in the same directory replaces the file written by the one before.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath("filmtypes_mireval.xml");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(text);
    return path;
}

// Builds one self-closing operator element with its attribute text placed after version; for
// example entry("Warm", "1", "200", "grainstrength=\"0.4\"") yields <operator name="Warm"
// visible="1" version="200" grainstrength="0.4"/> followed by a newline.
QByteArray entry(const char* name, const char* visible, const char* version, const char* extra = "")
{
    return QByteArray("<operator name=\"") + name + "\" visible=\"" + visible + "\" version=\"" +
           version + "\" " + extra + "/>\n";
}

// "Too new" (version 201) and "Hidden" (visible 0) are dropped, and "Cold" inside a group is still
// read, so three entries remain. The leading separator takes no id, so Warm gets 0 and Cold gets
// 1, which gives two film types.
TEST(FilmTypes, LeadingSeparatorAndVersionLimit)
{
    QTemporaryDir dir;
    const QByteArray text = "<?xml version=\"1.0\"?><filmtypes>" + entry("Separator A", "1", "0") +
                            entry("Warm", "1", "200", "grainstrength=\"0.4\" whitepoint=\"0.9\"") +
                            entry("Too new", "1", "201") + entry("Hidden", "0", "0") +
                            "<group>" + entry("Cold", "1", "x", "contrast=\"abc\" gradation=\"0.5\"") +
                            "</group></filmtypes>";
    CFilmTypeTable table;
    testing::internal::CaptureStdout();
    table.read(writeFile(dir, text));
    const std::string out = testing::internal::GetCapturedStdout();
    // The read prints every accepted name in file order, each followed by ", ", and the separator
    // is included.
    EXPECT_EQ(out, "filmtypes: Separator A, Warm, Cold, \n");
    ASSERT_EQ(table.entries().size(), 3);
    EXPECT_TRUE(table.entries()[0].separator);
    EXPECT_EQ(table.entries()[1].id, 0);
    EXPECT_EQ(table.entries()[2].id, 1);
    EXPECT_EQ(table.filmTypeCount(), 2);
    EXPECT_EQ(table.currentFilmType(), 0);
    EXPECT_FLOAT_EQ(table.filmType(0).grainstrength, 0.4f);
    EXPECT_FLOAT_EQ(table.filmType(0).whitepoint, 0.9f);
    EXPECT_FLOAT_EQ(table.filmType(1).gradation, 0.5f);
    // The unparseable contrast must come out as exactly zero, so a plain equality is used here.
    EXPECT_EQ(table.filmType(1).contrast, 0.0f);
    // Neither value is set by any entry, so both checks pin the table's own starting values.
    EXPECT_FLOAT_EQ(table.intensity(), 1.0f);
    EXPECT_FLOAT_EQ(table.graining(), 0.2f);
}

// Builds 520 numbered entries and then a separator. Only the first 512 are kept, so the last entry
// kept is named "511".
TEST(FilmTypes, AtMost512FilmTypes)
{
    QTemporaryDir dir;
    QByteArray text = "<filmtypes>";
    for (int i = 0; i < 520; ++i)
        text += entry(QByteArray::number(i).constData(), "1", "0");
    text += entry("Separator late", "1", "0") + "</filmtypes>";
    CFilmTypeTable table;
    testing::internal::CaptureStdout();
    table.read(writeFile(dir, text));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.filmTypeCount(), 512);
    EXPECT_EQ(table.entries().size(), 512);  // the late separator is ignored too
    EXPECT_EQ(table.entries().last().name, "511");
}

// A missing file prints nothing and leaves the table empty. A malformed file prints one error
// line, and that line names filmtypes.xml rather than the file's own name.
TEST(FilmTypes, MissingAndBrokenFiles)
{
    QTemporaryDir dir;
    CFilmTypeTable missing;
    testing::internal::CaptureStdout();
    missing.read(dir.filePath("none.xml"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(missing.entries().isEmpty());
    EXPECT_EQ(missing.currentFilmType(), 0);

    CFilmTypeTable broken;
    testing::internal::CaptureStdout();
    broken.read(writeFile(dir, "<filmtypes><operator></filmtypes>"));
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind starting at position 0 can only match at the start, so this checks that the output
    // begins with the prefix.
    EXPECT_EQ(out.rfind("ERROR in filmtypes.xml: ", 0), 0u) << out;
    EXPECT_NE(out.find(" at line 1 column "), std::string::npos) << out;
    EXPECT_TRUE(broken.entries().isEmpty());
    // The expected path keeps the doubled slash exactly.
    EXPECT_TRUE(CFilmTypeTable::definitionFilePath().endsWith("/settings//filmtypes_mireval.xml"));
}

}  // namespace
