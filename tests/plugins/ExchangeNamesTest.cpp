// Exchange file names made from the host's document name.

#include <gtest/gtest.h>

#include "common/ExchangeFormat.h"
#include "common/ExchangeNames.h"

namespace {

TEST(ExchangeNamesTest, DocumentNamesBecomeSafeFileNames) {
  struct Case {
    const char* document;
    int headerKind;
    const char* file;
  };
  // A name keeps only the text after its last backslash, with the extension dropped; a slash is
  // merely replaced. Every character other than a letter, a digit or one of ( ) + - _ becomes an
  // underscore. An empty base or kHeaderKindNone gives an empty name.
  const Case cases[] = {
      {"Untitled-1", kHeaderKindPpm, "Untitled-1.ppm"},
      {"C:\\Photos\\Bild 1.tif", kHeaderKindPpm, "Bild_1.ppm"},
      {"My.Photo.psd", kHeaderKindPpm, "My_Photo.ppm"},
      {"Sky.tif", kHeaderKindPfm, "Sky.pfm"},
      {"M\xFC" "ller.jpg", kHeaderKindPpm, "M_ller.ppm"},
      {"a/b.tif", kHeaderKindPpm, "a_b.ppm"},
      {"(draft)+v2_final", kHeaderKindPpm, "(draft)+v2_final.ppm"},
      {"$(rm -rf ~);x.tif", kHeaderKindPpm, "_(rm_-rf__)_x.ppm"},
      {".psd", kHeaderKindPpm, ""},
      {"C:\\Photos\\", kHeaderKindPpm, ""},
      {"Untitled-1", kHeaderKindNone, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exchangeFileName(exchangeBaseName(c.document), c.headerKind), c.file) << c.document;
  }
}

TEST(ExchangeNamesTest, OnlyLettersDigitsAndFiveMarksAreAllowed) {
  int allowed = 0;
  // All 256 char values are tried, so bytes above 127 are counted as disallowed too.
  for (int c = 0; c < 256; ++c) {
    allowed += isAllowedFileNameChar(static_cast<char>(c)) ? 1 : 0;
  }
  EXPECT_EQ(allowed, 26 + 26 + 10 + 5);
  EXPECT_EQ(sanitizeExchangeFileName("a b.c/d\\e\tf"), "a_b_c_d_e_f");
}

}  // namespace
