// Qt widgetset: the project's font map (fonts/fonts.conf), built into the program
// and handed to fontconfig from memory, so that a moved or installed build draws
// with the same faces as the checkout.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace quenvar::qtws {

const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedFontFiles();

void UseProjectFontMap() {
  // A configuration the user names explicitly stays in force.
  if (const char* own = std::getenv("FONTCONFIG_FILE"); own && *own) return;
  for (const auto& [name, text] : EmbeddedFontFiles()) {
    if (name != "fonts.conf") continue;
    const std::string copy(text);  // fontconfig wants a terminated string
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    // The current configuration takes a reference of its own.
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(copy.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
      FcConfigSetCurrent(config);
    }
    FcConfigDestroy(config);
    return;
  }
}

}  // namespace quenvar::qtws
