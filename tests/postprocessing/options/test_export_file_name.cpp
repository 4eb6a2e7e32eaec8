// Export file-name parts: cleaning what the user types, and the preview.
#include "postprocessing/options/ExportFileName.h"

#include <gtest/gtest.h>

namespace {

// Letters A–Z and a–z, digits, "-", "+", "(", ")", "_", space and "#" are kept. Every other
// character, including non-ASCII letters, dot and backslash, becomes one underscore each, so the
// six characters of the third case give six underscores. Empty input stays empty.
TEST(ExportFileName, CharactersOutsideTheAllowedSetBecomeUnderscores)
{
    const struct {
        QString typed, expected;
    } cases[] = {{"a/b:c", "a_b_c"},
                 {"Az09-+()_ #", "Az09-+()_ #"},
                 {"ä.é\\*?", "______"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(cleanExportNamePart(c.typed), c.expected) << c.typed.toStdString();
}

// Format 0 adds ".tif", 1 adds ".jpg", 2 adds ".tiff" and -1 adds nothing. The prefix and suffix
// are joined to "Dateiname" by underscores only when they are not empty.
TEST(ExportFileName, PreviewJoinsOnlyTheNonEmptyParts)
{
    const struct {
        QString prefix, suffix;
        int format;
        QString expected;
    } cases[] = {{"a_b_c", "Mireval", 2, "-> <b>a_b_c_Dateiname_Mireval.tiff</b>"},
                 {"", "", 1, "-> <b>Dateiname.jpg</b>"},
                 {"vor", "", 0, "-> <b>vor_Dateiname.tif</b>"},
                 {"", "nach", -1, "-> <b>Dateiname_nach</b>"}};
    for (const auto& c : cases)
        EXPECT_EQ(exportFileNamePreview(c.prefix, c.suffix, c.format), c.expected);
}

} // namespace
