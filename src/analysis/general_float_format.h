// Analysis core: the class library's general float format (FloatToStr), kept in
// this one file until the shared conversion of the class library replaces it.
#pragma once
#include <string>

namespace quenvar {

// 15 significant digits, correctly rounded, trailing zeros dropped; fixed
// notation for decimal exponents -5..14, otherwise "d.dddE+XX". The decimal
// separator is the user's ('.' or ',').
std::string FloatToStrF15(long double value, char decimal_separator);

}  // namespace quenvar
