/*
 * Checks that SetIMEOpenForLanguage opens the input method for Japanese, Chinese and Korean and
 * closes it for other names, while input-method support itself stays enabled.
 */
#include "client/engine/framework/InputMethodLanguage.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using textkit::WordWrappedTextInteractor;

TEST(InputMethodLanguageTest, EastAsianLanguagesOpenTheInputMethodAndOthersCloseIt)
{
    textkit::TextStore store;
    WordWrappedTextInteractor view;
    view.SpecifyTextStore(&store);
    // Names must match exactly: lower case, a trailing space or an empty name counts as another
    // language and closes it.
    const std::pair<const char*, WordWrappedTextInteractor::ImeMode> cases[] = {
        {"Japanese", WordWrappedTextInteractor::ImeMode::Open},
        {"Chinese", WordWrappedTextInteractor::ImeMode::Open},
        {"Korean", WordWrappedTextInteractor::ImeMode::Open},
        {"English", WordWrappedTextInteractor::ImeMode::Close},
        {"japanese", WordWrappedTextInteractor::ImeMode::Close},
        {"Japanese ", WordWrappedTextInteractor::ImeMode::Close},
        {"", WordWrappedTextInteractor::ImeMode::Close},
    };
    // One view serves all cases, so English right after Korean also shows that an open input
    // method gets closed.
    for (const auto& [language, mode] : cases) {
        SetIMEOpenForLanguage(view, language);
        EXPECT_EQ(view.GetImeMode(), mode) << language;
        EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled)) << "never disabled: " << language;
        // Closing also asks for Latin input through the hints, and opening leaves no hint set.
        EXPECT_EQ(view.inputMethodHints(),
                  mode == WordWrappedTextInteractor::ImeMode::Open ? Qt::ImhNone : Qt::ImhPreferLatin)
            << language;
    }
}

} // namespace
} // namespace client
