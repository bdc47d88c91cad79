// What the stages that must let markup pass untouched ask of a chain's markup tag table:
// whether a token is one of its tags, by its code or by its text. The markup tag table
// implements it; a chain without markup has none.
#pragma once

#include "engine/framework/TokenCode.h"

#include <string_view>

namespace framework {

class MarkupTagRecognizer {
public:
    virtual ~MarkupTagRecognizer() = default;
    virtual bool IsTagToken(TokenCode code) const = 0;
    virtual bool IsTagText(std::u16string_view text) const = 0;
};

} // namespace framework
