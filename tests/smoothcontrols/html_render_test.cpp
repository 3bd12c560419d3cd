// Tests of the caption renderer's text preparation and its number and colour readers.
#include <gtest/gtest.h>

#include <random>

#include "smoothcontrols/html_render.h"

namespace quenvar::testing {
namespace {

// The value is checked even where ok is false: HtmlVal hands back what it had read before the
// character that stopped it. "12px" yields 12, and so does "12 ", because a trailing blank stops
// the reading while leading blanks are skipped.
TEST(HtmlValTest, ReadsAsTheClassLibraryDoes) {
  struct Case {
    const char* text;
    int value;
    bool ok;
  } cases[] = {
      {"12", 12, true},       {"  12", 12, true},     {"-7", -7, true},       {"+3", 3, true},
      {"12px", 12, false},    {"px12", 0, false},     {"", 0, false},         {"$1F", 31, true},
      {"0x1f", 31, true},     {"$", 0, false},        {"3.5", 3, false},      {"12 ", 12, false},
      {"-$10", -16, true},    {"2147483647", 2147483647, true},
      {"99999999999", 999999999, false},  // stops before it no longer fits
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected flag makes a row fail if HtmlVal never writes ok.
    bool ok = !c.ok;
    EXPECT_EQ(HtmlVal(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

// A TColor keeps blue in its high byte, so "#0080ff" (red 00, green 80, blue FF) becomes 0xFF8000.
// Names match in either case but need their cl prefix, and an unknown name gives 0, the same value
// as black.
TEST(HtmlColorTest, HexAndNames) {
  struct Case {
    const char* value;
    TColor color;
  } cases[] = {
      {"#FF0000", 0x0000FF},  // red first in the text, last in the colour
      {"#0080ff", 0xFF8000},   {"#12", 0x12},        {"clRed", 0x0000FF},  {"CLNAVY", 0x800000},
      {"clMaroon", 0x000080},  {"clbtnface", 0x8000000F}, {"clHighlight", clHighlight},
      {"clInfoBk", 0x80000018}, {"clNoSuchColour", 0}, {"red", 0},           {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlColor(c.value), c.color) << c.value;
}

TEST(HtmlPrepareTest, EntitiesMarkerAndLineBreaks) {
  struct Case {
    const char* text;
    const char* prepared;
  } cases[] = {
      {"a &amp; b", "a && b"},
      {"&AMP;&Quot;", "&&\""},
      {"&sect;&permil;&reg;&copy;&para;&trade;&euro;", "§‰®©¶™€"},
      {"&amp;amp;", "&&amp;"},  // a replacement is not read again: shows "&amp;"
      {"&amp;quot;", "&&quot;"},
      {"&am&amp;p;", "&am&&p;"},
      {"&nbsp;&lt;", "&nbsp;&lt;"},  // left for the runs
      {"a<#b>c<#d>", "abc<#d>"},     // only the first marker
      {"a<#bc", "a"},                // a marker that never closes ends the text
      {"one\r\ntwo\nthree\r", "one<BR>twothree<BR>"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrepareHtmlText(c.text), c.prepared) << c.text;
  // &amp; has to survive this step, since PrepareHtmlText is the one that turns it into "&&".
  EXPECT_EQ(ReplaceRunEntities("&NBSP;x&lt;&gt;&amp;"), " x<>&amp;");
  EXPECT_EQ(ReplaceRunEntities("&lt;gt;&&gt;"), "<gt;&>");
}

TEST(HtmlPrepareTest, Flags) {
  EXPECT_EQ(HtmlTextFlags("plain", true), 0x268);
  EXPECT_EQ(HtmlTextFlags("salt & pepper", true), 0x268 | DT_NOPREFIX);
  EXPECT_EQ(HtmlTextFlags("salt &amp; pepper", true), 0x268);  // the entity is not a bare ampersand
  EXPECT_EQ(HtmlTextFlags("plain", false), 0x268 | DT_END_ELLIPSIS);
}

// The attribute name matches in either case, but the value must stand in a closed pair of double
// quotes. An unquoted or unclosed value counts as not found and comes back empty.
TEST(HtmlAttributeTest, FoundAnywhereValueInItsOwnCase) {
  bool found = false;
  EXPECT_EQ(HtmlAttribute("<FONT face=\"Courier New\" size=\"3\">", "FACE", &found), "Courier New");
  EXPECT_TRUE(found);
  EXPECT_EQ(HtmlAttribute("<font size=\"3\">", "size"), "3");
  EXPECT_EQ(HtmlAttribute("<font face=Arial>", "FACE", &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(HtmlAttribute("<font color=\"red\">", "SIZE", &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(HtmlAttribute("<font face=\"open>", "FACE", &found), "");
  EXPECT_FALSE(found);
}

// Arbitrary bytes, weighted towards the characters the readers look for.
TEST(HtmlPrepareTest, ArbitraryBytesKeepTheInvariants) {
  // The fixed seed gives the same 20000 texts on every run, so a failing round can be repeated.
  std::mt19937 random(14);
  const char alphabet[] = "<>#&;\"\r\n $0xXamp;quotnbsplgtFACE=ab";
  for (int round = 0; round < 20000; ++round) {
    String text(random() % 40, ' ');
    // About one byte in four is arbitrary; the others come from the alphabet, whose terminating
    // zero is left out by the - 1.
    for (char& c : text)
      c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % (sizeof(alphabet) - 1)];
    const String prepared = PrepareHtmlText(text);
    ASSERT_EQ(prepared.find('\n'), String::npos) << text;
    ASSERT_EQ(prepared.find('\r'), String::npos) << text;
    // The results of these three calls are dropped: they only have to return.
    HtmlVal(text);
    HtmlColor(text);
    ReplaceRunEntities(text);
    bool found = false;
    const String value = HtmlAttribute(text, "FACE", &found);
    ASSERT_TRUE(found || value.empty()) << text;
  }
}

}  // namespace
}  // namespace quenvar::testing
