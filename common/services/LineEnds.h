// Converting a UTF-16 text between LF line ends (how the programs keep texts) and CR LF
// line ends (how the engines take and give them), telling an adjuster of every character
// inserted or removed so that ranges kept beside the text follow the conversion.
#pragma once

#include "common/services/TextOffsetAdjuster.h"

#include <string>
#include <string_view>

namespace client {

// Every LF gets a CR in front (a CR LF already there becomes CR CR LF); each inserted CR
// is reported as (its position in the output, 1, grow at start).
std::u16string ConvertLineEndsToCRLF(std::u16string_view text, TextOffsetAdjuster& adjuster);

// A CR LF pair becomes one LF, reported as one character removed at (output length so far
// + 1); a lone CR becomes LF with no report.
std::u16string ConvertLineEndsToLF(std::u16string_view text, TextOffsetAdjuster& adjuster);

// The same, replacing the string; a null string is left alone.
void ConvertLineEndsToCRLFInPlace(std::u16string* text, TextOffsetAdjuster& adjuster);
void ConvertLineEndsToLFInPlace(std::u16string* text, TextOffsetAdjuster& adjuster);

} // namespace client
