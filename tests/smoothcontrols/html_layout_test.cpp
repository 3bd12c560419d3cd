// Tests of the caption renderer's layout, drawing and anchors on the recording device.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/html_render.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

struct Rendered {
  Lines drawn;  // DrawString, DrawLine and DrawImage lines only
  Lines all;    // every recorded call, fills included
  THtmlDrawResult result;
  bool on_anchor = false;
};

Rendered Render(const String& text, THtmlDrawArgs args = {}, TRect rect = {0, 0, 300, 200}) {
  gdip::RecordingDevice device;
  TGPGraphics graphics(device);
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(8);
  font.SetColor(clBlack);
  Rendered r;
  r.on_anchor = DrawHtmlText(&graphics, font, text, rect, args, r.result);
  r.all = device.Log();
  for (const std::string& line : device.Log())
    if (line.rfind("DrawString", 0) == 0 || line.rfind("DrawLine", 0) == 0 || line.rfind("DrawImage", 0) == 0)
      r.drawn.push_back(line);
  return r;
}

std::string Joined(const Lines& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(HtmlLayoutTest, EmptyTextHasTheHeightOfOneLine) {
  const Rendered r = Render("");
  EXPECT_EQ(r.result.width, 0);
  EXPECT_EQ(r.result.height, 13 + 2);  // "gh" at 8 pt is 12.8 px
  EXPECT_TRUE(r.drawn.empty());
}

// Each case: the text and a piece every drawn line list must hold.
TEST(HtmlLayoutTest, TextTags) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"<B>ab</B>cd", {"\"ab\" Tahoma 8pt bold", "\"cd\" Tahoma 8pt ("}},
      {"<I>ab</I>cd", {"\"ab\" Tahoma 8pt italic", "\"cd\" Tahoma 8pt ("}},
      {"<U>ab</U>cd", {"\"ab\" Tahoma 8pt underline", "\"cd\" Tahoma 8pt ("}},
      {"<S>ab</S>cd", {"\"ab\" Tahoma 8pt (", "\"cd\" Tahoma 8pt ("}},  // strike-out is not drawn
      {"<FONT size=\"3\">ab</FONT>cd", {"\"ab\" Tahoma 12pt", "\"cd\" Tahoma 8pt"}},
      {"<FONT size=\"7\">ab</FONT>", {"\"ab\" Tahoma 7pt"}},
      {"<FONT face=\"Verdana\" color=\"#FF0000\">ab</FONT>cd", {"\"ab\" Verdana 8pt", "Solid(#FFFF0000)", "\"cd\" Tahoma"}},
      {"<FONT color=\"clBlue\">ab</FONT>", {"Solid(#FF0000FF)"}},
      {"a &amp; b", {"\"a & b\""}},      // the entity shows one ampersand
      {"salt & pepper", {"\"salt & pepper\""}},
      {"&lt;tag&gt;&nbsp;x", {"\"<tag> x\""}},
      {"<UNKNOWN>ab", {"\"ab\""}},
      {"<Z>hidden</Z>shown", {"\"shown\""}},
  };
  for (const Case& c : cases) {
    THtmlDrawArgs args;
    args.word_wrap = false;  // runs end only at tags
    const Rendered r = Render(c.text, args);
    const std::string all = Joined(r.drawn);
    for (const std::string& piece : c.pieces) EXPECT_NE(all.find(piece), std::string::npos) << c.text << "\n" << all;
  }
  EXPECT_EQ(Joined(Render("<Z>hidden</Z>shown").drawn).find("hidden"), std::string::npos);
  EXPECT_EQ(Render("<Z>hidden</Z>shown").result.plain_text, "hiddenshown");
}

TEST(HtmlLayoutTest, BreaksStartNewLines) {
  const Rendered r = Render("one<BR>two");
  ASSERT_EQ(r.drawn.size(), 2u);
  EXPECT_NE(r.drawn[0].find("\"one\" Tahoma 8pt (1, 0,"), std::string::npos) << r.drawn[0];
  EXPECT_NE(r.drawn[1].find("\"two\" Tahoma 8pt (1, 13,"), std::string::npos) << r.drawn[1];
  EXPECT_EQ(r.result.plain_text, "one\rtwo");
  EXPECT_EQ(r.result.height, 13 + 13 + 2);
  // A carriage return is a break; the line feed is dropped.
  EXPECT_EQ(Render("one\r\ntwo").drawn, r.drawn);
  // Line spacing goes below every line but the last.
  THtmlDrawArgs spaced;
  spaced.line_spacing = 2;
  EXPECT_EQ(Render("one<BR>two", spaced).result.height, 13 + 2 + 13 + 2);
}

TEST(HtmlLayoutTest, ASecondListItemStartsANewLine) {
  const Rendered r = Render("<UL><LI>one<LI>two</UL>");
  ASSERT_EQ(r.drawn.size(), 4u);  // bullet, text, bullet, text
  EXPECT_NE(r.drawn[0].find("Symbol"), std::string::npos) << r.drawn[0];
  EXPECT_NE(r.drawn[1].find("\"one\" Tahoma 8pt (13, 13,"), std::string::npos) << r.drawn[1];
  EXPECT_NE(r.drawn[3].find("\"two\" Tahoma 8pt (13, 26,"), std::string::npos) << r.drawn[3];
}

TEST(HtmlLayoutTest, WordWrapAndEllipsis) {
  // 8 pt: 5.333 px a letter; 60 px hold "aaaa " and "bbbb" (~28 px each) but not both.
  const Rendered wrapped = Render("aaaa bbbb cccc", {}, {0, 0, 60, 200});
  ASSERT_EQ(wrapped.drawn.size(), 3u);
  EXPECT_NE(wrapped.drawn[2].find("\"cccc\" Tahoma 8pt (1, 13,"), std::string::npos) << Joined(wrapped.drawn);
  THtmlDrawArgs one_line;
  one_line.word_wrap = false;
  const Rendered cut = Render("aaaa bbbb cccc", one_line, {0, 0, 60, 200});
  ASSERT_EQ(cut.drawn.size(), 1u);
  EXPECT_NE(cut.drawn[0].find("...\""), std::string::npos) << cut.drawn[0];
  EXPECT_LE(cut.result.width, 60 + 2);
  EXPECT_EQ(cut.result.plain_text, "aaaa bbbb cccc");
}

// Lines break where the measuring pass says, whatever tags stand between the
// words, and the drawing pass draws every word of its line.
TEST(HtmlLayoutTest, LinesBreakAtBlanksAcrossTagsAndLoseNoWord) {
  struct Case {
    const char* text;
    int right;
    std::vector<std::string> pieces;
  } cases[] = {
      {"aaaa <B>bbbb</B>", 40, {"\"bbbb\" Tahoma 8pt bold (1, 13,"}},
      {"aaaa <A href=\"x\">bbbb</A>", 40, {"\"bbbb\" Tahoma 8pt underline (1, 13,"}},
      {"<B>aaaa </B>bbbb", 40, {"\"bbbb\" Tahoma 8pt (1, 13,"}},
      {"aaaa<B>bbbb</B>", 40, {"\"bbbb\" Tahoma 8pt bold (2"}},  // no blank: one word, one line
      {"<P indent=\"30\">aaaa bbbb cccc dddd</P>", 100, {"\"aaaa \"", "\"bbbb \"", "\"cccc \"", "\"dddd\""}},
      {"<P align=\"right\" indent=\"10\">aaaa bbbb cccc</P>", 100, {"\"aaaa \"", "\"bbbb \"", "\"cccc\""}},
      {"<OF x=\"10\"><P align=\"center\">aaaa bbbb cccc</P>", 100, {"\"aaaa \"", "\"bbbb \"", "\"cccc\""}},
  };
  for (const Case& c : cases) {
    const Rendered r = Render(c.text, {}, {0, 0, c.right, 200});
    const std::string all = Joined(r.drawn);
    for (const std::string& piece : c.pieces) EXPECT_NE(all.find(piece), std::string::npos) << c.text << "\n" << all;
  }
}

TEST(HtmlLayoutTest, ClosingTagsRestoreWhatTheirOpeningChanged) {
  // </U> ends the underline, also inside a list; the list goes on.
  const Rendered list = Render("<UL><LI><U>ab</U> cd<LI>ef</UL>gh");
  const std::string drawn = Joined(list.drawn);
  EXPECT_NE(drawn.find("\"cd\" Tahoma 8pt ("), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("\"ef\" Tahoma 8pt (13, 26,"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("\"o\""), std::string::npos) << drawn;  // still the first level's bullet

  // The end of an anchor gives back the background it found.
  const Rendered anchor = Render("<FONT bgcolor=\"clYellow\">a <A href=\"x\">b</A> c</FONT>");
  int yellow = 0;
  for (const std::string& line : anchor.all)
    if (line.rfind("FillRectangle", 0) == 0 && line.find("#FFFFFF00") != std::string::npos) ++yellow;
  EXPECT_EQ(yellow, 3) << Joined(anchor.all);  // "a ", "b" and " c"
}

TEST(HtmlLayoutTest, ALineStartsAsHighAsItsOwnFont) {
  const int big = Render("<FONT size=\"16\">ab").result.height - 2;
  ASSERT_GT(big, 13);
  // The empty middle line is in the 16-point font left open by the first.
  EXPECT_EQ(Render("<FONT size=\"16\">ab<BR><BR>cd").result.height, 3 * big + 2);
}

TEST(HtmlLayoutTest, ErrorUnderlineZigzag) {
  const Rendered r = Render("<E>ab</E>");
  // "ab" from x 1 to 1 + 10: start at 0 (a multiple of 4: rising), 2-px segments to past 11.
  Lines lines;
  for (const auto& line : r.drawn)
    if (line.rfind("DrawLine", 0) == 0) lines.push_back(line.substr(line.find(" (") + 1));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "(0, 11)-(2, 9)");
  EXPECT_EQ(lines[1], "(2, 9)-(4, 11)");
  EXPECT_NE(Joined(r.drawn).find("#FFFF0000"), std::string::npos);
}

TEST(HtmlLayoutTest, AnchorsHitTestAndCount) {
  const String text = "go <A href=\"first\">here</A> or <A href=\"Second\">there</A>";
  THtmlDrawArgs args;
  args.anchor_test = true;
  args.test_x = 1 + 20;  // inside "here" ("go " is ~16 px wide)
  args.test_y = 5;
  Rendered r = Render(text, args);
  EXPECT_TRUE(r.on_anchor);
  EXPECT_EQ(r.result.anchor, "first");
  EXPECT_EQ(r.result.mouse_anchor, 1);
  EXPECT_EQ(r.result.anchor_count, 2);
  EXPECT_TRUE(r.drawn.empty());  // testing draws nothing
  EXPECT_LT(r.result.hover_rect.Left, 21);
  EXPECT_GT(r.result.hover_rect.Right, 21);
  args.test_x = 8;  // on "go "
  r = Render(text, args);
  EXPECT_FALSE(r.on_anchor);
  EXPECT_EQ(r.result.anchor, "");
  EXPECT_EQ(r.result.mouse_anchor, -1);
  args.test_x = r.result.width - 5;  // the second anchor keeps its case
  r = Render(text, args);
  EXPECT_EQ(r.result.anchor, "Second");
  EXPECT_EQ(r.result.mouse_anchor, 2);
  // The hover rectangle is the anchor's whole extent on its line, not the word under the point.
  args.test_x = 1 + 5;
  r = Render("<A href=\"x\">here there</A> after", args);
  const Rendered word = Render("here ", {});
  EXPECT_EQ(r.result.hover_rect.Left, 1);
  EXPECT_EQ(r.result.hover_rect.Right, word.result.width - 2 + 1 + Render("there").result.width - 2);
}

TEST(HtmlLayoutTest, HoverOnlyLooksPlainButStillCounts) {
  const String text = "<A href=\"a\">one</A> <A href=\"b\">two</A>";
  THtmlDrawArgs args;
  args.hover_only = true;
  args.hover_anchor = 2;
  args.anchor_color = clRed;
  args.focus_anchor = 0;
  const Rendered r = Render(text, args);
  const std::string all = Joined(r.drawn);
  EXPECT_NE(all.find("\"one\" Tahoma 8pt ("), std::string::npos) << all;  // not underlined
  EXPECT_NE(all.find("\"two\" Tahoma 8pt underline"), std::string::npos) << all;
  EXPECT_EQ(r.result.anchor_count, 2);
  EXPECT_EQ(r.result.focus_value, "a");
}

TEST(HtmlLayoutTest, UnclosedTagEndsTheText) {
  const Rendered r = Render("ab<B cd");
  ASSERT_EQ(r.drawn.size(), 1u);
  EXPECT_NE(r.drawn[0].find("\"ab\""), std::string::npos);
  EXPECT_EQ(r.result.plain_text, "ab");
}

TEST(HtmlLayoutTest, MeasureOnlyDrawsNothingAndReportsTheSize) {
  THtmlDrawArgs args;
  args.measure_only = true;
  const Rendered r = Render("<P align=\"right\">abc</P>def", args);
  EXPECT_TRUE(r.drawn.empty());
  EXPECT_EQ(r.result.height, 13 + 13 + 2);
  EXPECT_EQ(r.result.width, 18 + 2);  // "abc" and "def" are 17.556 px
}

// Tag soup of every kind in boxes down to nothing wide: no crash, no hang, and
// every call gets through its text.
TEST(HtmlLayoutTest, ArbitraryTagSoup) {
  const char* pieces[] = {"<A href=\"x\">", "</A>", "<B>", "</B>", "<I>", "</I>", "<U>", "</U>", "<UL>", "</UL>",
                          "<LI>", "</LI>", "<BR>", "<HR>", "<P align=\"center\" indent=\"5\">", "</P>",
                          "<FONT size=\"99999\" color=\"#zz\" bgcolor=\"clred\">", "</FONT>", "<SUB>", "<SUP>",
                          "</SU>", "<SH>", "</SH>", "<E>", "</E>", "<Z>", "</Z>", "<HI>", "</HI>", "<BL>", "</BL>",
                          "<OF x=\"40\">", "</OF>", "<IN x=\"30\">", "<BODY bgcolor=\"#00FF00\">", "&amp;", "&lt;",
                          " ", "word", "&", "<", ">", "\"", "\r\n", "<#", "x"};
  std::mt19937 random(14);
  for (int round = 0; round < 300; ++round) {
    String text;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    THtmlDrawArgs args;
    args.word_wrap = random() % 2 == 0;
    args.anchor_test = random() % 3 == 0;
    args.measure_only = random() % 3 == 0;
    args.test_x = static_cast<int>(random() % 80);
    args.test_y = static_cast<int>(random() % 40);
    const int width = static_cast<int>(random() % 120);
    const Rendered r = Render(text, args, {0, 0, width, 1000});
    EXPECT_GE(r.result.height, 2) << text;
    EXPECT_LE(r.result.anchor_count, count) << text;
  }
}

// One picture, "logo", 6 x 4.
TGDIPPictureContainer& Pictures() {
  static TGDIPPictureContainer container(nullptr);
  if (container.Items().Count() == 0) {
    TPictureItem* item = container.Items().Add();
    item->Name = "logo";
    std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/pattern.png", std::ios::binary);
    item->Picture().LoadFromStream(&in);
  }
  return container;
}

TEST(HtmlLayoutTest, ContainerPicturesByName) {
  TGDIPPictureContainer& container = Pictures();
  struct Case {
    const char* text;
    int width;  // reported, 2 more than the widest line
    bool drawn;
  } cases[] = {
      {"<IMG src=\"logo\">", 6 + 2, true},
      {"<IMG src=\"LOGO\" width=\"20\" height=\"30\">", 20 + 2, true},
      {"<IMG src=\"logo\" width=\"-5\" height=\"30\">", 0, false},  // refused
      {"<IMG src=\"logo\" width=\"99999999\" height=\"30\">", 0, false},
      {"<IMG src=\"missing\">", 0, false},
      {"<IMG src=\"IDX:-1\">", 0, false},
      // No image list here: its sources draw nothing and take no room, whatever follows
      // the prefix ("ab" is 12 px wide).
      {"ab<IMG src=\"IDX:0\">", 12 + 2, false},
      {"ab<IMG src=\"IDX:-2147483648\" width=\"40\" height=\"40\">", 12 + 2, false},
      {"ab<IMG src=\"IDX:99999999999999\">", 12 + 2, false},
      {"ab<IMG src=\"IDX:$zz&x\" align=\"top\" wrap>", 12 + 2, false},
      {"ab<IMG src=\"IDX:\">", 12 + 2, false},
      {"ab<IMG src=\"SSYS:c:\\x.txt\">", 12 + 2, false},
  };
  for (const Case& c : cases) {
    gdip::RecordingDevice device;
    TGPGraphics graphics(device);
    TFont font;
    THtmlDrawArgs args;
    args.pictures = &container;
    THtmlDrawResult result;
    DrawHtmlText(&graphics, font, c.text, {0, 0, 300, 200}, args, result);
    EXPECT_EQ(device.Text().find("DrawImage") != std::string::npos, c.drawn) << c.text << "\n" << device.Text();
    if (c.width > 0) {
      EXPECT_EQ(result.width, c.width) << c.text;
    }
  }
  // An image inside an anchor is hit.
  gdip::RecordingDevice device;
  TGPGraphics graphics(device);
  TFont font;
  THtmlDrawArgs args;
  args.pictures = &container;
  args.anchor_test = true;
  args.test_x = 3;
  args.test_y = 25;
  THtmlDrawResult result;
  EXPECT_TRUE(DrawHtmlText(&graphics, font, "<A href=\"pic\"><IMG src=\"logo\" width=\"10\" height=\"30\"></A>",
                           {0, 0, 300, 200}, args, result));
  EXPECT_EQ(result.anchor, "pic");
}

// A first line, then "ab", a 20 x 40 picture with the attributes given, "cd",
// a break and "ef". The second line starts at 13 ("gh" at 8 pt).
TEST(HtmlLayoutTest, ImageAlignmentLiftsTheLinesText) {
  struct Case {
    const char* attributes;
    int text_top;   // of "ab" and "cd": the line's bottom less 13, less the lift
    int next_line;  // top of "ef"
  } cases[] = {
      {"", 40, 53},
      {" align=\"top\"", 13, 53},     // lifted by 40 - 13
      {" ALIGN=\"MIDDLE\"", 27, 53},  // by half of that
      {" align=\"bottom\"", 40, 53},
      {" wrap", 13, 26},               // the line keeps its height
      {" align=\"top\" wrap", 13, 26},  // and WRAP drops the lift
      {" src2=\"wrap\"", 40, 53},       // a quoted "wrap" is no WRAP
  };
  for (const Case& c : cases) {
    THtmlDrawArgs args;
    args.pictures = &Pictures();
    const String text = String("first<BR>ab<IMG src=\"logo\" width=\"20\" height=\"40\"") + c.attributes + ">cd<BR>ef";
    const Rendered r = Render(text, args);
    const std::string all = Joined(r.drawn);
    auto at = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ","; };
    EXPECT_NE(all.find("\"ab\" Tahoma 8pt " + at(1, c.text_top)), std::string::npos) << text << "\n" << all;
    EXPECT_NE(all.find("\"cd\" Tahoma 8pt " + at(33, c.text_top)), std::string::npos) << text << "\n" << all;
    // The picture fills its line from the top; with WRAP it hangs over the
    // lines below instead of over the one above.
    EXPECT_NE(all.find("-> " + at(13, 13) + " 20, 40)"), std::string::npos) << text << "\n" << all;
    EXPECT_NE(all.find("\"ef\" Tahoma 8pt " + at(1, c.next_line)), std::string::npos) << text << "\n" << all;
  }
  // The lifted text is where the anchor test finds it.
  THtmlDrawArgs args;
  args.pictures = &Pictures();
  args.anchor_test = true;
  args.test_x = 38;  // on "cd", 33 to 45
  args.test_y = 5;
  const Rendered r = Render("ab<A href=\"x\"><IMG src=\"logo\" width=\"20\" height=\"40\" align=\"top\">cd</A>", args);
  EXPECT_TRUE(r.on_anchor);
  EXPECT_EQ(r.result.anchor, "x");
  EXPECT_EQ(r.result.hover_rect.Top, 0);
}

}  // namespace
}  // namespace quenvar::testing
