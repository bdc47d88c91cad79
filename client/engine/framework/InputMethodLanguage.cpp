/*
 * Picks the input method's mode by exact, case-sensitive comparison: "Japanese" opens it, while
 * "japanese" or an empty name gives Close.
 */
#include "client/engine/framework/InputMethodLanguage.h"

#include "platform/textkit/view/WordWrappedTextInteractor.h"

namespace client {

void SetIMEOpenForLanguage(textkit::WordWrappedTextInteractor& view, std::string_view language)
{
    const bool open = language == "Japanese" || language == "Chinese" || language == "Korean";
    view.SetImeMode(open ? textkit::WordWrappedTextInteractor::ImeMode::Open
                         : textkit::WordWrappedTextInteractor::ImeMode::Close);
}

} // namespace client
