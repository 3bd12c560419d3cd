// Smooth controls: the panel caption's mini-HTML renderer. This header holds
// the text preparation the renderer does before laying a caption out, and
// the readers for the numbers and colours written in its tags.
#pragma once

#include "platform/gdiplus/smooth_gdip.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/sysutils.h"
#include "smoothcontrols/gdip_picture_container.h"

namespace quenvar {

// DrawText-style flags the runs are measured and drawn with.
constexpr int DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_EXTERNALLEADING = 0x200,
              DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;

// An integer read as the class library's Val reads it, error position ignored:
// leading blanks, a sign, "$" or "0x" for hexadecimal; reading stops at the
// first other character and what was read so far counts (0 when nothing).
// ok is set when the whole text was a valid number.
int HtmlVal(const String& text, bool* ok = nullptr);

// "#RRGGBB" or a colour name such as "clRed" (any case); anything else is black.
TColor HtmlColor(const String& value);

// &amp; &quot; &sect; &permil; &reg; &copy; &para; &trade; &euro;, any case.
// &amp; becomes "&&", which the run drawing shows as one ampersand.
String ReplaceHtmlEntities(const String& text);
// &nbsp; &lt; &gt; inside one run, any case.
String ReplaceRunEntities(const String& run);

// The caption text ready for layout: entities replaced, the first "<#" and the
// ">" after it removed (a "<#" without one ends the text), line feeds dropped
// and carriage returns turned into "<BR>".
String PrepareHtmlText(const String& text);
// The flags the runs of a text are drawn with.
int HtmlTextFlags(const String& text, bool word_wrap);

// The value of an attribute of a tag: name is looked for anywhere in the
// upper-cased tag and the value is the text between the next two double
// quotes, in the tag's own case. found tells whether there was one.
String HtmlAttribute(const String& tag, const String& name, bool* found = nullptr);

}  // namespace quenvar

namespace quenvar {

// What DrawHtmlText is asked to do besides the text and its box.
struct THtmlDrawArgs {
  int test_x = 0, test_y = 0;         // point the anchors are tested against
  int focus_anchor = -1;              // counts from 0
  int hover_anchor = -1;              // counts from 1, as the anchors do
  int shadow_offset = 1;
  bool anchor_test = false;           // lay out and test only
  bool measure_only = false;          // lay out the whole text and report its size
  bool selected = false;              // tags keep the text colour and background
  bool blink_phase = true;            // false: text after <BL> takes the background colour
  bool hover_only = false;            // only the hovered anchor gets the anchor look
  bool word_wrap = true;              // false: one line per break, ending in "..." when too long
  TColor anchor_color = clBlue;
  TColor hover_color = clNone;        // background of the anchor look
  TColor hover_text_color = clNone;   // text colour of the anchor look
  TColor shadow_color = clGray;
  TColor background_color = clWhite;  // what <BL> text takes in the off phase
  int line_spacing = 0;               // below every line but the last
  TGDIPPictureContainer* pictures = nullptr;  // for <IMG src="name">
};

struct THtmlDrawResult {
  String anchor;        // value of the anchor under the test point
  String plain_text;    // the text without its tags
  String focus_value;   // value of the focus anchor
  int width = 0, height = 0;
  int anchor_count = 0;
  int mouse_anchor = -1;  // anchor under the test point, from 1
  TRect hover_rect{};     // that anchor's extent on the line it was found on
};

// Lays out (and unless told otherwise draws) tagged text in rect with font as
// its base font. True when the test point lies on an anchor.
bool DrawHtmlText(TGPGraphics* graphics, const TFont& font, const String& text, const TRect& rect,
                  const THtmlDrawArgs& args, THtmlDrawResult& result);

}  // namespace quenvar
