// Opening a text view's input method for the language typed into it: open for Japanese,
// Chinese and Korean, closed (a hint that Latin text comes; the input method stays enabled and
// the user can still switch it on) for any other language.
#pragma once

#include <string_view>

namespace textkit {
class WordWrappedTextInteractor;
}

namespace client {

// The language is an English language name, compared exactly ("Japanese").
void SetIMEOpenForLanguage(textkit::WordWrappedTextInteractor& view, std::string_view language);

} // namespace client
