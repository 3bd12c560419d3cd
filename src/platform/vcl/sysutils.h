// Class-library layer: text, numbers and the exception family.
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

using String = std::string;  // UTF-8

class Exception {
 public:
  explicit Exception(String message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  const String& Message() const { return message_; }
  virtual const char* ClassName() const { return "Exception"; }

 private:
  String message_;
};

#define QUENVAR_EXCEPTION(Name, Base)                             \
  class Name : public Base {                                      \
   public:                                                        \
    using Base::Base;                                             \
    const char* ClassName() const override { return #Name; }      \
  };

QUENVAR_EXCEPTION(EConvertError, Exception)
QUENVAR_EXCEPTION(EMathError, Exception)
QUENVAR_EXCEPTION(EZeroDivide, EMathError)
QUENVAR_EXCEPTION(EInvalidOp, EMathError)
QUENVAR_EXCEPTION(EOverflow, EMathError)
QUENVAR_EXCEPTION(EOleError, Exception)
QUENVAR_EXCEPTION(EOleSysError, EOleError)
QUENVAR_EXCEPTION(ERegistryException, Exception)
QUENVAR_EXCEPTION(EListError, Exception)
QUENVAR_EXCEPTION(EStreamError, Exception)
QUENVAR_EXCEPTION(EFOpenError, EStreamError)
QUENVAR_EXCEPTION(EFCreateError, EStreamError)
QUENVAR_EXCEPTION(EPrinter, Exception)
// An allocation failed (std::bad_alloc reaching the error box).
QUENVAR_EXCEPTION(EOutOfMemory, Exception)
QUENVAR_EXCEPTION(EInvalidOperation, Exception)
QUENVAR_EXCEPTION(EComponentError, Exception)

#undef QUENVAR_EXCEPTION

// The user's number format; tests may set the separator to ','.
struct TFormatSettings {
  char DecimalSeparator = '.';
};
TFormatSettings& FormatSettings();
// Reads the decimal separator of the user's locale (LC_NUMERIC) into FormatSettings.
void LoadLocaleFormatSettings();

String IntToStr(long long value);
int StrToInt(const String& text);             // EConvertError on failure
long double StrToFloat(const String& text);   // EConvertError on failure
// General format: up to 15 significant digits, shortest form, the user's separator.
String FloatToStr(long double value);
String FloatToStrF(long double value, int precision);  // general format, given digits

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(String& out, char32_t code_point);

String UpperCase(const String& text);  // ASCII letters only
String UpperCase(String&& text);       // the same in the text's own buffer
String LowerCase(const String& text);
String Trim(const String& text);
// Every line break (CR LF, a lone CR or a lone LF) as one LF, as a display
// keeps the text.
String WithLfLineBreaks(std::string_view text);

// 1-based position of the first occurrence; 0 when absent or when pattern is empty.
int Pos(const String& pattern, const String& text);

enum ReplaceFlags { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces the first (or every, with rfReplaceAll) occurrence. rfIgnoreCase
// compares ASCII letters and the Latin-1 letters of the system code page
// without regard to case.
String StringReplace(const String& text, const String& from, const String& to, int flags);

// Windows MulDiv: a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c);

}  // namespace quenvar
