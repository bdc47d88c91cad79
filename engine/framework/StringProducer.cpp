/*
 * Serves a string one UTF-16 unit per token, so a surrogate pair comes out as two tokens.
 */
#include "engine/framework/StringProducer.h"

namespace framework {

TokenCode StringProducer::NextToken()
{
    if (static_cast<std::size_t>(next_) >= text_.size())
        return MakeToken(kTokenEOF);
    return MakeToken(kTokenWord, std::u16string_view(text_).substr(static_cast<std::size_t>(next_++), 1));
}

} // namespace framework
