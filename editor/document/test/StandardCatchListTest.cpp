// The editor's standard catch list: every kind of failure reaches the user as its one
// message in the interface language and the operation then ends silently; the two retry
// requests pass through, except in the variant without them.
#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/StandardCatchList.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/framework/ApplicationInfo.h"
#include "client/framework/test/AlertCapture.h"
#include "common/prefs/DisplayNames.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/FileException.h"
#include "platform/base/HResult.h"
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace editor {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;
using client::testing::TestApplicationInfo;

// A row drives one run of the parameterised test: `raise` throws the failure, `alert` is the
// template id that must then be shown, and the two text functions give the wording to compare. An
// `alert` of 0 means that nothing may be shown. The text functions are called only after an alert
// has been checked, so only a row with `alert` 0 may leave them null.
struct CatchCase {
    // Becomes the last part of the googletest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // A function, not a stored exception object, because every kind has its own type and each row
    // is thrown twice, once per language.
    std::function<void()> raise;
    int alert;
    // The text shown in English and in Japanese.
    std::function<std::u16string()> english, japanese;
};

// Googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// `CatchCase`. Without it a failing row would be printed as raw bytes.
void PrintTo(const CatchCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<std::u16string()> Text(std::u16string text)
{
    // The lambda keeps its own copy of the string, because the parameter is gone by the time the
    // test asks for the text.
    return [text] { return text; };
}

// A message of the framework's own, read in the language in force when it is shown.
std::function<std::u16string()> FileErrorText(FileErrorCode code)
{
    // The lookup waits inside the lambda because `kCases` is built during static initialisation,
    // before a `LanguageScope` exists. Called in the test's loop it reads the language of that
    // pass, which is why a row can give the same function for English and for Japanese.
    return [code] { return client::FileErrorMessage(code).value(); };
}

// Works as `FileErrorText` does, for a failed call's result: the message is looked up when the
// test compares, not when the table is built.
std::function<std::u16string()> CallFailureText(HRESULT hr)
{
    return [hr] { return client::CallFailureMessage(hr).value(); };
}

// Googletest builds a new fixture for each row, so alerts cannot carry over from one row to
// another. Both languages of a row share the one capture.
class CatchList : public ::testing::TestWithParam<CatchCase> {
protected:
    AlertCapture alerts;
    TestApplicationInfo info;
};

TEST_P(CatchList, ShowsTheMessageInEitherLanguageAndEndsSilently)
{
    const CatchCase& c = GetParam();
    // 0 is English and 1 is Japanese, matching the choice of the expected text below.
    for (int language : {0, 1}) {
        LanguageScope scope(language);
        // Without this the Japanese pass would still hold the English alert, and the check for
        // exactly one would fail.
        alerts.shown.clear();
        try {
            c.raise();
            // Reached only when `raise` returns normally. `FAIL` leaves the test function, so the
            // second language is not tried.
            FAIL() << "nothing thrown";
        } catch (...) {
            // The list takes no argument and can learn of the failure only from the exception
            // being handled, so it has to be called inside this handler. `EXPECT_THROW` catches
            // what the list throws, which keeps the loop going.
            EXPECT_THROW(StandardCatchList(), SilentErrorException);
        }
        // The `continue` also keeps the null text functions of such a row from being called, which
        // would throw `std::bad_function_call`.
        if (c.alert == 0) {
            EXPECT_TRUE(alerts.shown.empty());
            continue;
        }
        // Exactly one alert: a failure reported twice is as wrong as one not reported. The
        // assertion also stops the test before `shown[0]` is read from an empty list.
        ASSERT_EQ(alerts.shown.size(), 1u) << "language " << language;
        EXPECT_EQ(alerts.shown[0].templateId, c.alert);
        const std::u16string expected = language == 0 ? c.english() : c.japanese();
        // An empty expected text means that only the template id is checked, as in the rows for
        // 300 and 301.
        if (!expected.empty()) {
            EXPECT_EQ(alerts.shown[0].text, expected) << "language " << language;
        }
    }
}

// Starts with a space because it is appended to an English sentence; the Japanese counterpart
// needs none. Both must be defined above `kCases`, whose rows concatenate them while the statics
// of this file are initialised in order.
const std::u16string kReinstall = u" Please re-install the translation software.";
const std::u16string kReinstallJa = u"翻訳ソフトウェアを再インストールしてください。";

// Clauses match by exact thrown type, so the number rows spell theirs out: a plain 19 would be an
// `int`, not the `std::uint16_t` of a file error code. Specific kinds stand beside general ones,
// so answering `PreferencesCannotBeFound` with the wording of `Preferences` fails. For an engine
// that cannot be started, -1 means no code and the sentence ends at "damaged", while -2147221164
// is quoted in the text. The `double` 3.5 is expected to end as 301. A new row needs both
// languages, or empty texts to check the id alone.
const CatchCase kCases[] = {
    {"SharingViolation", [] { throw ui::FileException(ui::FileException::sharingViolation); }, 304,
     Text(u"Sharing violation exception."), Text(u"ファイル共有違反です。")},
    {"OtherFileException", [] { throw ui::FileException(ui::FileException::diskFull); }, 304,
     Text(u"Miscellaneous file exception."), Text(u"特定できないファイルエラーが発生しました。")},
    {"Locked", [] { throw CannotChangeCuzSentenceLocked(); }, 304,
     Text(u"Cannot update this sentence because it is locked."), Text(u"この文は更新できません。ロックされています。")},
    {"FeatureNotSupported", [] { throw FeatureNotSupportedBySelectedEngine(); }, 304,
     Text(u"That feature is not supported with the currently selected engine."),
     Text(u"この機能は現在の翻訳エンジンではサポートされていません。")},
    {"NoAcceptableSelection", [] { throw NoAcceptableSelectionForThatOperation(); }, 304,
     Text(u"That is not a supported command to perform with the current selection."),
     Text(u"このコマンドは現在指定されている選択範囲には使えません。")},
    {"EngineInErrorState", [] { throw TranslatorAssistantDoc::EngineInErrorStateException(); }, 304,
     Text(u"Some error has occurred with the translation engine associated with this document which must be addressed "
          u"first. Try changing the translation engine, or editing its options."),
     Text(u"翻訳エンジンにエラーが発生しました。別の翻訳エンジンをロードするか、あるいは翻訳スタイルを変更してください。")},
    {"NoSubStream", [] { throw WorkspaceFileCorrupted_NoSubStreamFound(); }, 304,
     Text(u"Workspace file corrupted: important section missing."),
     Text(u"この文書ファイルは壊れています。重要なセクションが見つかりません。")},
    {"Corrupted", [] { throw WorkspaceFileCorrupted(); }, 304, Text(u"Workspace file corrupted."),
     Text(u"この文書ファイルは壊れています。")},
    {"FileFunctions", [] { throw client::CorruptFile("notes.tad"); }, 304,
     Text(u"Error accessing that file; it appears corrupted."),
     Text(u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。")},
    {"Silent", [] { throw SilentErrorException(); }, 0, nullptr, nullptr},
    {"LayerOutOfMemory", [] { throw ui::MemoryException(); }, 300, Text(u""), Text(u"")},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, 300, Text(u""), Text(u"")},
    {"LayerException", [] { throw ui::ResourceException(); }, 301, Text(u""), Text(u"")},
    {"ErrorCode", [] { throw std::uint16_t{19}; }, 304, FileErrorText(19), FileErrorText(19)},
    {"Result", [] { throw HRESULT{RPC_E_DISCONNECTED}; }, 304, CallFailureText(RPC_E_DISCONNECTED),
     CallFailureText(RPC_E_DISCONNECTED)},
    {"EngineCannotBeStartedWithoutCode", [] { throw client::TranslationEngineCreationError_CannotBeStarted(-1); }, 304,
     Text(u"An error occurred finding or starting the translation engine: a required component is missing or damaged." +
          kReinstall),
     Text(u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"EngineCannotBeStartedWithCode", [] { throw client::TranslationEngineCreationError_CannotBeStarted(-2147221164); },
     304,
     Text(u"An error occurred finding or starting the translation engine: a required component is missing or damaged "
          u"(Error code -2147221164)." + kReinstall),
     Text(u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています（エラー"
          u"コード = -2147221164）。" + kReinstallJa)},
    {"EngineCreation", [] { throw client::TranslationEngineCreationError(); }, 304,
     Text(u"An error occurred finding or starting the translation engine: a required component is missing or damaged." +
          kReinstall),
     Text(u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"PreferencesCannotBeFound", [] { throw client::TranslationPreferencesCreationError_CannotBeFound(); }, 304,
     Text(u"An error occurred finding the translation options in the translation engine: a required component is "
          u"missing or damaged." + kReinstall),
     Text(u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または"
          u"壊れています。" + kReinstallJa)},
    {"PreferencesNotSupported", [] { throw client::TranslationPreferencesCreationError_NotSupported(); }, 302,
     Text(u"This translation engine does not support translation options."),
     Text(u"この翻訳エンジンでは翻訳スタイルを編集することができません。")},
    {"PreferencesCannotBeStarted", [] { throw client::TranslationPreferencesCreationError_CannotBeStarted(); }, 304,
     Text(u"An error occurred opening the translation options in the translation engine: a required component is "
          u"missing or damaged." + kReinstall),
     Text(u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコンポーネントが見つからないか、または"
          u"壊れています。" + kReinstallJa)},
    {"Locator", [] { throw client::TranslationEngineLocatorCreationError(); }, 304,
     Text(u"An error occurred creating or opening the translation engine locator: a required component is missing or "
          u"damaged." + kReinstall),
     Text(u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れて"
          u"います。" + kReinstallJa)},
    {"Preferences", [] { throw client::TranslationPreferencesCreationError(); }, 304,
     Text(u"An error occurred creating the translation options in the translation engine: a required component is "
          u"missing or damaged." + kReinstall),
     Text(u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポーネントが見つからないか、または"
          u"壊れています。" + kReinstallJa)},
    {"AppletNotFound", [] { throw client::AppletCreationError_CannotBeFound(); }, 304,
     Text(u"An error occurred finding an applet: a required component is missing or damaged." + kReinstall),
     Text(u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"NamedAppletNotFound", [] { throw client::AppletCreationError_CannotBeFound("Dictionary Browser"); }, 304,
     Text(u"An error occurred finding Dictionary Browser: a required component is missing or damaged." + kReinstall),
     Text(u"Dictionary Browser を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"AppletNotStarted", [] { throw client::AppletCreationError_CannotBeStarted(); }, 304,
     Text(u"An error occurred starting an applet: a required component is missing or damaged." + kReinstall),
     Text(u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"NamedAppletNotStarted", [] { throw client::AppletCreationError_CannotBeStarted("Dictionary Browser"); }, 304,
     Text(u"An error occurred starting Dictionary Browser: a required component is missing or damaged." + kReinstall),
     Text(u"Dictionary Browser を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"Applet", [] { throw client::AppletCreationError(); }, 304,
     Text(u"An error occurred creating or opening an applet: a required component is missing or damaged." + kReinstall),
     Text(u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
          kReinstallJa)},
    {"NamedApplet", [] { throw client::AppletCreationError("Dictionary Browser"); }, 304,
     Text(u"An error occurred creating or opening Dictionary Browser: a required component is missing or damaged." +
          kReinstall),
     Text(u"Dictionary Browser を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れて"
          u"います。" + kReinstallJa)},
    {"CodePage", [] { throw client::CodePageNotInstalledException(932); }, 304,
     [] { return u"The required codepage, " + client::CodePageDisplayName("932") + u", is not installed."; },
     [] { return u"必要なコードページ " + client::CodePageDisplayName("932") + u" がインストールされていません。"; }},
    {"InvalidCharacter", [] { throw client::InvalidCharacterEnteredException(0x1f); }, 304,
     Text(u"Invalid character: '0x1f' cannot be entered here."), Text(u"不正な文字（0x1f）が含まれています。入力できません。")},
    {"Unknown", [] { throw 3.5; }, 301, Text(u""), Text(u"")},
};
// The generator turns the row's name into the test's suffix, for example
// `Clauses/CatchList.ShowsTheMessageInEitherLanguageAndEndsSilently/Locked`, so a single row can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Clauses, CatchList, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CatchCase>& info) { return std::string(info.param.name); });

// Each request is thrown and handed to the list in its handler, and must come out with its own
// type, so that a caller further up can still catch it and retry.
TEST(CatchListRetries, PassTheTwoRetryRequestsOnUnchanged)
{
    AlertCapture alerts;
    TestApplicationInfo info;
    try {
        throw SentencesChangedException();
    } catch (...) {
        EXPECT_THROW(StandardCatchList(), SentencesChangedException);
    }
    try {
        throw InsertAtEndMovedToStartException();
    } catch (...) {
        EXPECT_THROW(StandardCatchList(), InsertAtEndMovedToStartException);
    }
    // Checked once after both requests, since the capture is not cleared between them: neither may
    // have shown anything.
    EXPECT_TRUE(alerts.shown.empty());
}

// The same two requests go to the other variant, which has to treat them like any unexpected
// error: an alert first, then the silent exception.
TEST(CatchListRetries, AreUnexpectedErrorsForTheListWithoutThem)
{
    AlertCapture alerts;
    TestApplicationInfo info;
    // The element type is written out because each lambda has a type of its own. The temporary
    // vector lives until the loop ends.
    for (const std::function<void()>& raise : std::vector<std::function<void()>>{
             [] { throw SentencesChangedException(); }, [] { throw InsertAtEndMovedToStartException(); }}) {
        try {
            raise();
        } catch (...) {
            EXPECT_THROW(StandardCatchListWithoutRetries(), SilentErrorException);
        }
    }
    // The capture collects across both passes, so two entries mean one alert per request.
    // Asserting the size first protects the two index reads below.
    ASSERT_EQ(alerts.shown.size(), 2u);
    // 301 is also what the table expects for the `Unknown` row.
    EXPECT_EQ(alerts.shown[0].templateId, 301);
    EXPECT_EQ(alerts.shown[1].templateId, 301);
}

} // namespace
} // namespace editor
