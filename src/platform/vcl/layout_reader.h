// Class-library layer: the reader of the stored window layouts, a text format
// of our own in the manner of the classic form files:
//   object Edit1: TEdit            nested objects, closed by "end"
//     Left = 8                     integers, $hex, floats
//     Text = 'it''s'#241           strings in single quotes, #code points, '+'
//     Font.Style = [fsBold]        sets
//     Items.Strings = ('a' 'b')    lists
//     Picture.Data = {89504E47}    binary data (the bytes of an image file)
//     OnChange = Edit1Change       handlers, bound by name through the form
//   end
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/classes.h"

namespace quenvar {

class TCustomForm;


class ELayoutError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "ELayoutError"; }
};

using ComponentFactory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;
// Makes a class creatable from layouts; the standard classes are built in.
void RegisterComponentClass(const std::string& class_name, ComponentFactory factory);
// Adds (or replaces) a stored layout under its name.
void RegisterLayout(const std::string& name, std::string text);
bool HasLayout(const std::string& name);

// Reads the named layout into `form`: the form's own properties, its
// components in layout order, their events bound through the form's handler
// table. Errors name the layout and the line; a number out of range, a
// character code beyond Unicode and nesting deeper than 32 levels are errors.
void ReadLayout(TCustomForm& form, const std::string& layout_name);
// The same from a text, for tests and tools.
void ReadLayoutText(TCustomForm& form, const std::string& layout_name, const std::string& text);

}  // namespace quenvar
