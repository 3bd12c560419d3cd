# Writes OUT: a table {file name, contents} of the FILES, read as raw bytes.
set(body "// Generated at build time: the stored window layouts.\n#include <string_view>\n#include <utility>\n#include <vector>\nnamespace quenvar::forms {\nconst std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedLayouts() {\n  static const std::vector<std::pair<std::string_view, std::string_view>> table = {\n")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR n "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" esc "${hex}")
  # Split into chunks so the compiler sees manageable literals.
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){64})" "\\1\"\n\"" esc "${esc}")
  string(APPEND body "    {\"${name}\", std::string_view(\"${esc}\", ${n})},\n")
endforeach()
string(APPEND body "  };\n  return table;\n}\n}  // namespace quenvar::forms\n")
file(WRITE ${OUT} "${body}")
