// The two forms in which the pop-up keeps the typed text: the stored form with CR LF line
// ends, and the engine's form with LF line ends, which is measured against the length
// limit, sent and cut into sentence pieces. A lone CR counts as a line end in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace typing {

// The longest text, in characters of the engine's form, that the pop-up translates.
inline constexpr std::size_t kMaxSourceLength = 1024;

struct SourceTextForms {
    std::u16string stored;
    std::u16string engine;

    static SourceTextForms From(std::u16string_view text);
    bool TooLong() const { return engine.size() > kMaxSourceLength; }
};

} // namespace typing
