// The shared table of failure messages: its groups, the two ways of naming an applet, and
// the kinds it leaves to its callers. The texts themselves are checked through the catch
// list and the application's guard, which show them.
#include "editor/document/DocumentExceptions.h"
#include "editor/document/FailureMessages.h"

#include "common/services/EngineClientErrors.h"
#include "platform/base/HResult.h"
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace editor {
namespace {

// The listing function is given no exception, only the language and the naming, so it has to be
// called inside the handler, while the raised exception is still the current one. A raise that
// returns normally is recorded as a test failure before the empty result goes back.
std::optional<FailureMessage> MessageOf(const std::function<void()>& raise, bool japanese, AppletNaming naming)
{
    try {
        raise();
    } catch (...) {
        return ListedFailureMessage(japanese, naming);
    }
    ADD_FAILURE() << "nothing thrown";
    return std::nullopt;
}

struct GroupCase {
    const char* name;
    std::function<void()> raise;
    FailureGroup group;
};

TEST(FailureMessages, SortsEachListedKindIntoItsGroup)
{
    const GroupCase cases[] = {
        {"locked", [] { throw CannotChangeCuzSentenceLocked(); }, FailureGroup::document},
        {"corrupted", [] { throw WorkspaceFileCorrupted(); }, FailureGroup::document},
        {"engine", [] { throw client::TranslationEngineCreationError(); }, FailureGroup::setUp},
        {"applet", [] { throw client::AppletCreationError(); }, FailureGroup::setUp},
        {"character", [] { throw client::InvalidCharacterEnteredException(0x1f); }, FailureGroup::setUp},
        {"no options", [] { throw client::TranslationPreferencesCreationError_NotSupported(); },
         FailureGroup::optionsUnsupported},
    };
    for (const GroupCase& c : cases) {
        const std::optional<FailureMessage> message = MessageOf(c.raise, false, AppletNaming::asCarried);
        // Stops the test here if the kind is not listed, since the lines below read through the
        // optional. The case name tells which row failed.
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->group, c.group) << c.name;
        EXPECT_FALSE(message->text.empty()) << c.name;
    }
}

TEST(FailureMessages, NamesAnAppletAsCarriedOrByItsWindowTitle)
{
    // One exception carrying one name is asked for twice. As carried it stays "Dictionary
    // Browser"; by window title it becomes "Quillmark Dictionary Browser", here in the Japanese
    // sentence.
    const auto raise = [] { throw client::AppletCreationError_CannotBeStarted("Dictionary Browser"); };
    EXPECT_EQ(MessageOf(raise, false, AppletNaming::asCarried)->text,
              u"An error occurred starting Dictionary Browser: a required component is missing or damaged. Please "
              u"re-install the translation software.");
    EXPECT_EQ(MessageOf(raise, true, AppletNaming::windowTitle)->text,
              u"Quillmark Dictionary Browser を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れ"
              u"ています。翻訳ソフトウェアを再インストールしてください。");
    // A name with no different window title comes through unchanged even when the title is asked
    // for: "Word Counter" stays "Word Counter".
    const auto untitled = [] { throw client::AppletCreationError_CannotBeStarted("Word Counter"); };
    EXPECT_EQ(MessageOf(untitled, false, AppletNaming::windowTitle)->text,
              u"An error occurred starting Word Counter: a required component is missing or damaged. Please "
              u"re-install the translation software.");
}

TEST(FailureMessages, LeavesEveryOtherKindToTheCaller)
{
    // Exceptions are matched by type without integer conversions, so a 16-bit number, an HRESULT
    // and a plain int are different kinds, and each needs its own row. The std::function element
    // type lets lambdas of different types share the array.
    const std::function<void()> others[] = {
        [] { throw ui::FileException(ui::FileException::diskFull); },
        [] { throw std::bad_alloc(); },
        [] { throw SilentErrorException(); },
        [] { throw std::uint16_t{19}; },
        [] { throw HRESULT{E_FAIL}; },
        [] { throw 7; },
    };
    // An empty result would also come from a raise that threw nothing; the failure recorded in
    // MessageOf keeps the two apart, so this check cannot pass by accident.
    for (const std::function<void()>& raise : others)
        EXPECT_FALSE(MessageOf(raise, false, AppletNaming::windowTitle));
}

} // namespace
} // namespace editor
