// Learning counts as the dictionary-entry exchange format writes them: as printf's "%f"
// does in the C locale (six decimals, a full stop, "inf" and "nan" for the special values),
// and read back as scanf's "%f" does, whatever the process's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

std::u16string FormatLearningCount(float count);

// The number at the start of the text after any white space: decimal with an optional
// sign and exponent, hexadecimal after "0x", or infinity or NaN; what follows it is
// ignored. A magnitude beyond a float's range reads as an infinity, one below it as zero.
// Nothing when the text does not start with a number.
std::optional<float> ParseLearningCount(std::u16string_view text);

} // namespace framework
