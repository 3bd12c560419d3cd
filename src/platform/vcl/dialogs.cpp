// Class-library layer: dialogs answered by the widgetset, printer, clipboard.
#include "platform/vcl/dialogs.h"

#include "platform/vcl/controls.h"

namespace quenvar {

namespace {

// Connects the dialog components, the printer and the clipboard to the installed widgetset. Each
// Execute copies its properties into a request, lets the widgetset show the dialog and alter the
// request, and copies results back only when the call returns true, so a cancelled dialog leaves
// the properties as they were. Layout values reach the same properties through SetLayoutProperty,
// which passes names it does not know to TCommonDialog. Whatever needs the widgetset gets it from
// RequireWidgetset, which throws EInvalidOperation when none is installed.
ws::Widgetset& RequireWidgetset() {
  auto* widgetset = CurrentWidgetset();
  if (!widgetset) throw EInvalidOperation("No display is available");
  return *widgetset;
}

}  // namespace

// These names are accepted but not stored, so a layout that carries them still reads; false marks
// the name as unknown.
bool TCommonDialog::SetLayoutProperty(const std::string& name, const LayoutValue&) {
  return name == "Left" || name == "Top" || name == "Options" || name == "Ctl3D" ||
         name == "HelpContext";
}

bool TOpenDialog::Execute() {
  ws::FileDialogRequest request;
  request.save = save_;
  request.title = Title;
  request.filter = Filter;
  request.filter_index = FilterIndex;
  request.default_ext = DefaultExt;
  request.initial_dir = InitialDir;
  request.file_name = FileName;
  request.overwrite_prompt = OverwritePrompt;
  if (!RequireWidgetset().FileDialog(request)) return false;
  // Keeping the returned filter index makes the next Execute start from the filter last used.
  FileName = request.file_name;
  FilterIndex = request.filter_index;
  return true;
}

bool TOpenDialog::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Filter") Filter = AsString(v);
  else if (name == "FilterIndex") FilterIndex = AsInt(v);
  else if (name == "FileName") FileName = AsString(v);
  else if (name == "DefaultExt") DefaultExt = AsString(v);
  else if (name == "Title") Title = AsString(v);
  else if (name == "InitialDir") InitialDir = AsString(v);
  else if (name == "Options") {
    // A listed option switches its flag on, but a missing one does not switch it off; other option
    // names are accepted without effect.
    for (const auto& o : v.names) {
      if (o == "ofOverwritePrompt") OverwritePrompt = true;
    }
  } else {
    return TCommonDialog::SetLayoutProperty(name, v);
  }
  return true;
}

bool TPrintDialog::Execute() {
  ws::PrintDialogRequest request;
  request.from_page = FromPage;
  request.to_page = ToPage;
  request.min_page = MinPage;
  request.max_page = MaxPage;
  request.allow_pages = AllowPageNums;
  request.allow_selection = AllowSelection;
  request.copies = Copies;
  if (!RequireWidgetset().PrintDialog(request)) return false;
  // The page limits and the two Allow flags are input only, so just the range and the copies come
  // back.
  FromPage = request.from_page;
  ToPage = request.to_page;
  Copies = request.copies;
  return true;
}

bool TPrintDialog::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "MinPage") MinPage = AsInt(v);
  else if (name == "MaxPage") MaxPage = AsInt(v);
  else if (name == "FromPage") FromPage = AsInt(v);
  else if (name == "ToPage") ToPage = AsInt(v);
  else if (name == "Copies") Copies = AsInt(v);
  else if (name == "Options") {
    for (const auto& o : v.names) {
      if (o == "poPageNums") AllowPageNums = true;
      if (o == "poSelection") AllowSelection = true;
    }
  } else {
    return TCommonDialog::SetLayoutProperty(name, v);
  }
  return true;
}

bool TFontDialog::Execute() {
  ws::FontDialogRequest request;
  request.font = Font.Desc();
  if (!RequireWidgetset().FontDialog(request)) return false;
  Font.SetName(request.font.name);
  Font.SetHeight(request.font.height);
  // The style is rebuilt whole from the four answers: bold and underline alone give fsBold |
  // fsUnderline, and any earlier italic is gone.
  Font.SetStyle((request.font.bold ? fsBold : 0) | (request.font.italic ? fsItalic : 0) |
                (request.font.underline ? fsUnderline : 0) | (request.font.strikeout ? fsStrikeOut : 0));
  Font.SetColor(request.font.color);
  return true;
}

bool TFontDialog::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix;
  // "Font.Height" reaches the font as "Height".
  if (name.rfind("Font.", 0) == 0) return Font.SetLayoutProperty(name.substr(5), v);
  return TCommonDialog::SetLayoutProperty(name, v);
}

void TPrinter::PrintPicture(const String& title, TCanvas& picture) {
  // Fetched first, so that without a widgetset the call throws before the picture is touched.
  ws::Widgetset& widgetset = RequireWidgetset();
  ws::PrintJob job;
  job.title = title;
  job.landscape = orientation_ == poLandscape;
  ws::PaintDevice* device = picture.Device();
  const ws::Size size = device->Extent();
  job.images.push_back({size.width, size.height, device->Pixels()});
  widgetset.Print(job);
}

TPrinter* Printer() {
  // Built on the first call and shared afterwards, so an orientation set by one caller holds for
  // the jobs of the next.
  static TPrinter printer;
  return &printer;
}

String TClipboard::AsText() const { return RequireWidgetset().ClipboardText(); }
void TClipboard::SetAsText(const String& text) { RequireWidgetset().SetClipboardText(text); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace quenvar
