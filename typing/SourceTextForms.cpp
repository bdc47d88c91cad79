/*
 * Builds both forms in one pass, so they differ only in their line ends.
 */
#include "typing/SourceTextForms.h"

namespace typing {

SourceTextForms SourceTextForms::From(std::u16string_view text)
{
    SourceTextForms forms;
    forms.stored.reserve(text.size());
    forms.engine.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool lineEnd = c == u'\n' || c == u'\r';
        // Skips the LF of a pair, so "a\r\nb" holds one line end: 4 characters stored, 3 for the
        // engine.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (lineEnd) {
            forms.stored += u"\r\n";
            forms.engine += u'\n';
        } else {
            forms.stored += c;
            forms.engine += c;
        }
    }
    return forms;
}

} // namespace typing
