// Fuzz target of the layout reader: any bytes, read as a layout into a
// headless form, give a form or an ELayoutError, and no handler runs while
// the layout is read. How to run it: CMakeLists.txt beside this file.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"
#include "smoothcontrols/smooth_controls.h"

namespace {

using namespace quenvar;

// Takes the class the layout names, so that the real windows' layouts read
// past their first line.
class TFuzzForm : public TForm {
 public:
  TFuzzForm(TComponent* owner, std::string class_name) : TForm(owner), class_name_(std::move(class_name)) {}
  const char* ClassName() const override { return class_name_.c_str(); }

 private:
  std::string class_name_;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string NameAt(const std::string& text, std::size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  const auto start = pos;
  while (pos < text.size() && IsNameChar(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RegisterSmoothControls();
  headless::HeadlessWidgetset ws;
  TApplication app(&ws);
  const auto colon = text.find(':', text.find("object"));
  std::string class_name = colon == std::string::npos ? "" : NameAt(text, colon + 1);
  if (class_name.empty()) class_name = "TFuzzForm";
  auto* form = new TFuzzForm(&app, class_name);
  app.Adopt(std::unique_ptr<TCustomForm>(form));

  // Every name written after "On...=" is a handler that records its run.
  bool handler_ran = false;
  for (auto eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
    const std::string handler = NameAt(text, eq + 1);
    if (!handler.empty()) form->RegisterHandler(handler, [&](TObject*) { handler_ran = true; });
  }
  try {
    ReadLayoutText(*form, "fuzz.layout", text);
  } catch (const ELayoutError& e) {
    // QUENVAR_FUZZ_VERBOSE=1 shows why a replayed input was refused.
    if (std::getenv("QUENVAR_FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 0;
  }
  if (handler_ran) std::abort();  // events run while the layout was read
  form->Show();
  return 0;
}
