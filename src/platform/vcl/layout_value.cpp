// Class-library layer: conversions of layout values.
#include "platform/vcl/layout_value.h"

#include <limits>

namespace quenvar {

// The kind is checked first, so a Float is refused even when it is whole. The range check must
// come before the cast: 2147483648 fits the long long field but not an int.
int AsInt(const LayoutValue& v) {
  if (v.kind != LayoutValue::Kind::Integer) throw LayoutValueError{"an integer is expected"};
  if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max()) {
    throw LayoutValueError{"an integer from -2147483648 to 2147483647 is expected"};
  }
  return static_cast<int>(v.integer);
}

// The match is exact, so "true" in lower case or a quoted 'True' raises the error.
bool AsBool(const LayoutValue& v) {
  if (v.IsIdent("True")) return true;
  if (v.IsIdent("False")) return false;
  throw LayoutValueError{"True or False is expected"};
}

const std::string& AsString(const LayoutValue& v) {
  if (v.kind != LayoutValue::Kind::String) throw LayoutValueError{"a string is expected"};
  return v.text;
}

// Every item passes through AsString, so one item of another kind fails the whole list; an empty
// list gives an empty vector.
std::vector<std::string> AsStrings(const LayoutValue& v) {
  if (v.kind != LayoutValue::Kind::List) throw LayoutValueError{"a list of strings is expected"};
  std::vector<std::string> out;
  for (const auto& item : v.items) out.push_back(AsString(item));
  return out;
}

}  // namespace quenvar
