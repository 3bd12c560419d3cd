# Writes OUT: a table {file name, contents} of the FILES (joined by "|"), read as raw
# bytes, returned by NAMESPACE::FUNCTION().
string(REPLACE "|" ";" FILES "${FILES}")
set(body "// Generated at build time: files embedded in the program.\n#include <string_view>\n#include <utility>\n#include <vector>\nnamespace ${NAMESPACE} {\nconst std::vector<std::pair<std::string_view, std::string_view>>& ${FUNCTION}() {\n  static const std::vector<std::pair<std::string_view, std::string_view>> table = {\n")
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
string(APPEND body "  };\n  return table;\n}\n}  // namespace ${NAMESPACE}\n")
file(WRITE ${OUT} "${body}")
