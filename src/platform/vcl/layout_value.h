// Class-library layer: a property value as the stored window layouts write it.
#pragma once

#include <string>
#include <vector>

namespace quenvar {

struct LayoutValue {
  enum class Kind { Integer, Float, String, Ident, Set, List, Binary };
  Kind kind = Kind::Integer;
  long long integer = 0;
  long double number = 0;
  std::string text;                // String (UTF-8), Ident, Binary (raw bytes)
  std::vector<std::string> names;  // Set members
  std::vector<LayoutValue> items;  // List items
  int line = 0;

  bool IsIdent(const char* name) const { return kind == Kind::Ident && text == name; }
};

// Thrown for a value of the wrong kind; the reader adds layout and line.
struct LayoutValueError {
  std::string message;
};

int AsInt(const LayoutValue& v);
bool AsBool(const LayoutValue& v);
const std::string& AsString(const LayoutValue& v);
std::vector<std::string> AsStrings(const LayoutValue& v);

}  // namespace quenvar
