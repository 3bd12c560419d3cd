// Late-bound automation: values, calls and the table of ProgIDs.
#include "platform/automation/ole_automation.h"

#include "platform/automation/excel_application.h"

namespace quenvar::automation {

// Carries late-bound calls from a Variant to the object it refers to, and raises EOleSysError when
// the value is not of the kind asked for. CreateObject puts a new object into a Variant; property
// reads, property writes and method calls then all pass through Call, which forwards them to the
// object's Invoke. Clear ends the chain by running Release for the last reference.
void OleError(const String& message) { throw EOleSysError(message); }

Variant Variant::CreateObject(std::string_view prog_id) {
  // Names compare without case, as the system's class registry does.
  auto same = [](std::string_view a, std::string_view b) {
    // Both names have equal length from here on, so one index serves both.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  };
  if (same(prog_id, "Excel.Application")) return Variant(CreateExcelApplication());
  OleError("Invalid class string: " + String(prog_id));
}

bool Variant::AsBool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  if (const auto* i = std::get_if<long long>(&value_)) return *i != 0;
  OleError("Type mismatch: a Boolean was expected");
}

long long Variant::AsInteger() const {
  if (const auto* i = std::get_if<long long>(&value_)) return *i;
  // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (const auto* d = std::get_if<double>(&value_)) return static_cast<long long>(*d);
  OleError("Type mismatch: a number was expected");
}

double Variant::AsDouble() const {
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  if (const auto* i = std::get_if<long long>(&value_)) return static_cast<double>(*i);
  OleError("Type mismatch: a number was expected");
}

const String& Variant::AsString() const {
  if (const auto* s = std::get_if<String>(&value_)) return *s;
  OleError("Type mismatch: a text was expected");
}

Dispatch* Variant::AsObject() const {
  if (const auto* o = std::get_if<std::shared_ptr<Dispatch>>(&value_)) return o->get();
  OleError("Type mismatch: an object was expected");
}

Variant Variant::Call(Kind kind, std::string_view name, std::span<const Variant> args) const {
  const auto* object = std::get_if<std::shared_ptr<Dispatch>>(&value_);
  // An object Variant may hold a null pointer, so both the kind and the pointer are tested.
  if (!object || !*object) OleError("Variant does not reference an automation object (" + String(name) + ")");
  return (*object)->Invoke(kind, name, args);
}

void Variant::Clear() {
  auto* object = std::get_if<std::shared_ptr<Dispatch>>(&value_);
  // Other owners remain, or there is no object: only this reference is dropped, without Release.
  if (!object || object->use_count() != 1) {
    value_ = std::monostate{};
    return;
  }
  // The Variant is emptied before Release runs, so it stays empty even if Release throws.
  std::shared_ptr<Dispatch> last = std::move(*object);
  value_ = std::monostate{};
  last->Release();
}

}  // namespace quenvar::automation
