// Late-bound automation: objects created by ProgID and reached through
// property reads, property writes and method calls named at run time, as the
// windows' export code calls a spreadsheet program. A failing call raises
// EOleSysError.
//
// Implemented: [X] "Excel.Application" (excel_application.h)  [ ] any other ProgID
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/vcl/sysutils.h"

namespace quenvar::automation {

class Dispatch;

// A value or an object reference, as late-bound calls pass them.
class Variant {
 public:
  Variant() = default;  // unassigned
  Variant(bool value) : value_(value) {}
  Variant(int value) : value_(static_cast<long long>(value)) {}
  Variant(long long value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(const char* text) : value_(String(text)) {}
  Variant(String text) : value_(std::move(text)) {}
  Variant(std::shared_ptr<Dispatch> object) : value_(std::move(object)) {}

  // The object registered under the ProgID; EOleSysError when there is none or
  // it cannot start.
  static Variant CreateObject(std::string_view prog_id);

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsObject() const { return std::holds_alternative<std::shared_ptr<Dispatch>>(value_); }
  bool IsString() const { return std::holds_alternative<String>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  // Conversions; EOleSysError when the value is of another kind.
  bool AsBool() const;
  long long AsInteger() const;
  double AsDouble() const;
  const String& AsString() const;
  Dispatch* AsObject() const;

  template <class... Args>
  Variant OlePropertyGet(std::string_view name, Args&&... args) const {
    const std::array<Variant, sizeof...(Args)> a{Variant(std::forward<Args>(args))...};
    return Call(Kind::PropertyGet, name, a);
  }
  void OlePropertySet(std::string_view name, Variant value) const {
    const std::array<Variant, 1> a{std::move(value)};
    Call(Kind::PropertyPut, name, a);
  }
  template <class... Args>
  Variant OleFunction(std::string_view name, Args&&... args) const {
    const std::array<Variant, sizeof...(Args)> a{Variant(std::forward<Args>(args))...};
    return Call(Kind::Method, name, a);
  }
  template <class... Args>
  void OleProcedure(std::string_view name, Args&&... args) const {
    OleFunction(name, std::forward<Args>(args)...);
  }

  // Lets go of the value. Releasing the last reference to an object runs its
  // release step, which may raise (a server that saves on release says so).
  void Clear();

  enum class Kind { Method, PropertyGet, PropertyPut };

 private:
  Variant Call(Kind kind, std::string_view name, std::span<const Variant> args) const;
  std::variant<std::monostate, bool, long long, double, String, std::shared_ptr<Dispatch>> value_;
};

// An automation object. Property writes get the new value as their one argument.
class Dispatch {
 public:
  virtual ~Dispatch() = default;
  virtual Variant Invoke(Variant::Kind kind, std::string_view name, std::span<const Variant> args) = 0;
  // Runs when the last reference is released through Variant::Clear.
  virtual void Release() {}
};

// The error every automation failure raises, naming the member when there is one.
[[noreturn]] void OleError(const String& message);

}  // namespace quenvar::automation
