#pragma once
#include <optional>
#include <string>

namespace cse {

// The numbers typed into the transform dialogs: a real in plain or exponent notation
// ("-12.5", "1e2"), with blanks around it allowed, and nothing else. Infinities and NaN are
// no numbers, so nothing typed reaches the arithmetic as one.
std::optional<double> typedReal(const std::string& text);
// A whole number in the same way ("+7", "007"); a value beyond int's range is none.
std::optional<int> typedWhole(const std::string& text);
// The text as typed, without the blanks around it, for a message that names it.
std::string typedText(const std::string& text);

} // namespace cse
