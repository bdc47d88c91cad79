// The editor's outer error guard: one case per kind it catches, in English, Japanese and
// Spanish (which reads the Japanese texts); each derived kind reported as itself and not as
// its base; the guard always returns, telling whether the operation ended normally.
#include "editor/frame/CommandErrorGuard.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/framework/test/AlertCapture.h"
#include "common/prefs/DisplayNames.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/FileException.h"
#include "platform/base/HResult.h"
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace editor {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;

// Records which of the program's reports the guard asked for, instead of showing them.
class RecordingApplicationInfo : public client::testing::TestApplicationInfo {
public:
    // An exception_ptr cannot be asked for its type, so the error is thrown again and sorted by
    // the handlers.
    void ReportException(std::exception_ptr error) override
    {
        try {
            std::rethrow_exception(error);
        } catch (const ui::Exception& layer) {
            // Caught by reference, so a derived exception keeps its own text: the LayerException
            // row expects the prefix followed by what() of a ui::ResourceException.
            reports.push_back(std::string("exception:") + layer.what());
        } catch (...) {
            // No row of kCases expects this mark, so an error from outside the ui::Exception
            // family that arrives here makes its test fail.
            reports.push_back("exception:other");
        }
    }
    // Two kinds lead to this mark, ui::MemoryException and std::bad_alloc. The first must not end
    // up in ReportException with the other layer exceptions.
    void ReportOutOfMemory() override { reports.push_back("memory"); }
    void ReportUnknownError() override { reports.push_back("unknown"); }
    // Reached by throwing a bare std::uint16_t: 19 is recorded as "file:19". A handler for a
    // number matches its exact type, without arithmetic conversion, so std::int16_t{42} does not
    // come here but is reported as unknown.
    void ReportFileError(FileErrorCode code) override { reports.push_back("file:" + std::to_string(code)); }
    // The code is written as a signed decimal: RPC_E_DISCONNECTED, 0x80010108, becomes
    // "hresult:-2147417848". The expected text in kCases is built with the same conversion.
    void ReportHResult(HRESULT hr) override { reports.push_back("hresult:" + std::to_string(hr)); }

    // One mark for each report, in order of arrival, so a kind reported twice or through two
    // channels shows up as an extra element.
    std::vector<std::string> reports;
};

// One thrown kind and what must come of it. A row has either an alert with both texts or a report,
// and the fields of the other stay empty; the Silent row has neither, since that exception must
// end the operation without a word.
struct GuardCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there.
    const char* name;
    // Called once per language, three times in a test, so it has to throw a fresh exception on
    // every call.
    std::function<void()> raise;
    // The alert shown (0 for none) with its text in English and in Japanese.
    int alert;
    std::u16string english;
    std::u16string japanese;
    // The program's report asked for instead, when there is one.
    std::string report;
};

// GoogleTest finds this by argument-dependent lookup, which is why it stands in the namespace of
// GuardCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out)
{
    *out << c.name;
}

// CommandErrorGuard is handed neither member; their existence alone lets them receive its alerts
// and reports, so both must be alive while it runs.
class Guard : public ::testing::TestWithParam<GuardCase> {
protected:
    AlertCapture alerts;
    RecordingApplicationInfo info;
};

// Runs one row in all three languages. The alert and the report are checked separately, so a kind
// that is both shown and reported fails, as does one that does neither when it should.
TEST_P(Guard, ReportsTheKindOnceInTheInterfaceLanguageAndReturns)
{
    const GuardCase& c = GetParam();
    for (int language : {0, 1, 2}) {
        LanguageScope scope(language);
        // The fixture's members serve all three passes, so both records are emptied first;
        // otherwise the second pass would already find the alert of the first.
        alerts.shown.clear();
        info.reports.clear();
        // The false result says that the operation was cut short. It also shows that the guard
        // returned, since an exception that got past it would end the test here.
        EXPECT_FALSE(CommandErrorGuard(c.raise)) << "language " << language;
        if (c.alert == 0) {
            EXPECT_TRUE(alerts.shown.empty()) << "language " << language;
        } else {
            // ASSERT rather than EXPECT, because the next lines read element 0 and must not run on
            // an empty list.
            ASSERT_EQ(alerts.shown.size(), 1u) << "language " << language;
            EXPECT_EQ(alerts.shown[0].templateId, c.alert);
            // Languages 1 and 2 are both held to the Japanese text, so a row needs no third
            // string.
            EXPECT_EQ(alerts.shown[0].text, language == 0 ? c.english : c.japanese) << "language " << language;
        }
        if (c.report.empty())
            EXPECT_TRUE(info.reports.empty()) << "language " << language;
        else
            EXPECT_EQ(info.reports, std::vector<std::string>{c.report}) << "language " << language;
    }
}

// The English sentence starts with a space because it is appended to another; the Japanese one
// needs none. These strings are built at start-up in order of definition and kCases copies them,
// so they have to stay above it.
const std::u16string kReinstall = u" Please re-install the translation software.";
const std::u16string kReinstallJa = u"翻訳ソフトウェアを再インストールしてください。";

// Expected by two rows: the engine creation base class, and the cannot-be-started kind with code
// -1, which counts as no code. Code 0 is a real code and has its own text with "(Error code 0)",
// so a test for zero in place of -1 would be caught.
const std::u16string kEngineNotStarted =
    u"An error occurred finding or starting the translation engine: a required component is missing or damaged." +
    kReinstall;
const std::u16string kEngineNotStartedJa =
    u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
    kReinstallJa;

// A function and not a constant, so the name is looked up while the test runs, under the same
// LanguageScope as the guard's own lookup.
std::u16string CodePageName()
{
    return client::CodePageDisplayName("932");
}

// Base and derived kinds have rows of their own because C++ takes the first handler that fits: a
// base handler placed ahead of a derived one would give the general text, such as "Workspace file
// corrupted." where the missing section should be named. The applet rows also fix how a title is
// shown: "Dictionary Browser" and "TMA Browser" get "Quillmark" in front, "Word Counter" stays as
// it is, and no title gives "an applet". A new kind needs a row here and a handler ahead of its
// base.
const GuardCase kCases[] = {
    {"EngineInErrorState", [] { throw TranslatorAssistantDoc::EngineInErrorStateException(); }, 304,
     u"Some error has occurred with the translation engine associated with this document which must be addressed "
     u"first. Try changing the translation engine, or editing its options.",
     u"翻訳エンジンにエラーが発生しました。別の翻訳エンジンをロードするか、あるいは翻訳スタイルを変更してください。", ""},
    {"CannotSaveWithThatSuffix", [] { throw CannotSaveToFileWithThatSuffix(); }, 304,
     u"Cannot save a workspace to a file name with that suffix. Try the Export command if you want to export portions "
     u"of a workspace in a format readable by other applications.",
     u"このファイルは保存できません。ファイル名に不正な拡張子が指定されています。この文書を他のアプリケーションで開きたい"
     u"ときはファイルメニューの[テキストの書き出し]を使ってください。",
     ""},
    {"SharingViolation", [] { throw ui::FileException(ui::FileException::sharingViolation); }, 304,
     u"Sharing violation exception.", u"ファイル共有違反です。", ""},
    {"OtherFileException", [] { throw ui::FileException(ui::FileException::diskFull); }, 304,
     u"Miscellaneous file exception.", u"特定できないファイルエラーが発生しました。", ""},
    {"Locked", [] { throw CannotChangeCuzSentenceLocked(); }, 304, u"Cannot update this sentence because it is locked.",
     u"この文は更新できません。ロックされています。", ""},
    {"FeatureNotSupported", [] { throw FeatureNotSupportedBySelectedEngine(); }, 304,
     u"That feature is not supported with the currently selected engine.",
     u"この機能は現在の翻訳エンジンではサポートされていません。", ""},
    {"NoAcceptableSelection", [] { throw NoAcceptableSelectionForThatOperation(); }, 304,
     u"That is not a supported command to perform with the current selection.",
     u"このコマンドは現在指定されている選択範囲には使えません。", ""},
    {"NoSubStream", [] { throw WorkspaceFileCorrupted_NoSubStreamFound(); }, 304,
     u"Workspace file corrupted: important section missing.",
     u"この文書ファイルは壊れています。重要なセクションが見つかりません。", ""},
    {"Corrupted", [] { throw WorkspaceFileCorrupted(); }, 304, u"Workspace file corrupted.",
     u"この文書ファイルは壊れています。", ""},
    {"SuiteFileException", [] { throw client::CorruptFile("notes.tad"); }, 304,
     u"Error accessing that file; it appears corrupted.",
     u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。", ""},
    {"Silent", [] { throw SilentErrorException(); }, 0, u"", u"", ""},
    {"LayerOutOfMemory", [] { throw ui::MemoryException(); }, 0, u"", u"", "memory"},
    {"LayerException", [] { throw ui::ResourceException(); }, 0, u"", u"",
     std::string("exception:") + ui::ResourceException().what()},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, 0, u"", u"", "memory"},
    {"ErrorCode", [] { throw std::uint16_t{19}; }, 0, u"", u"", "file:19"},
    {"Result", [] { throw HRESULT{RPC_E_DISCONNECTED}; }, 0, u"", u"",
     "hresult:" + std::to_string(HRESULT{RPC_E_DISCONNECTED})},
    {"EngineCannotBeStartedWithoutCode", [] { throw client::TranslationEngineCreationError_CannotBeStarted(-1); }, 304,
     kEngineNotStarted, kEngineNotStartedJa, ""},
    {"EngineCannotBeStartedWithCodeZero", [] { throw client::TranslationEngineCreationError_CannotBeStarted(0); }, 304,
     u"An error occurred finding or starting the translation engine: a required component is missing or damaged "
     u"(Error code 0)." + kReinstall,
     u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています（エラー"
     u"コード = 0）。" + kReinstallJa,
     ""},
    {"EngineCreation", [] { throw client::TranslationEngineCreationError(); }, 304, kEngineNotStarted,
     kEngineNotStartedJa, ""},
    {"PreferencesCannotBeFound", [] { throw client::TranslationPreferencesCreationError_CannotBeFound(); }, 304,
     u"An error occurred finding the translation options in the translation engine: a required component is missing "
     u"or damaged." + kReinstall,
     u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れ"
     u"ています。" + kReinstallJa,
     ""},
    {"PreferencesNotSupported", [] { throw client::TranslationPreferencesCreationError_NotSupported(); }, 304,
     u"This translation engine does not support translation options.",
     u"この翻訳エンジンでは翻訳スタイルを編集することができません。", ""},
    {"PreferencesCannotBeStarted", [] { throw client::TranslationPreferencesCreationError_CannotBeStarted(); }, 304,
     u"An error occurred opening the translation options in the translation engine: a required component is missing "
     u"or damaged." + kReinstall,
     u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊"
     u"れています。" + kReinstallJa,
     ""},
    {"Locator", [] { throw client::TranslationEngineLocatorCreationError(); }, 304,
     u"An error occurred creating or opening the translation engine locator: a required component is missing or "
     u"damaged." + kReinstall,
     u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
         kReinstallJa,
     ""},
    {"Preferences", [] { throw client::TranslationPreferencesCreationError(); }, 304,
     u"An error occurred creating the translation options in the translation engine: a required component is missing "
     u"or damaged." + kReinstall,
     u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れ"
     u"ています。" + kReinstallJa,
     ""},
    {"AppletNotFound", [] { throw client::AppletCreationError_CannotBeFound(); }, 304,
     u"An error occurred finding an applet: a required component is missing or damaged." + kReinstall,
     u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" + kReinstallJa,
     ""},
    {"TitledAppletNotFound", [] { throw client::AppletCreationError_CannotBeFound("User Dictionary Editor"); }, 304,
     u"An error occurred finding Quillmark User Dictionary Editor: a required component is missing or damaged." +
         kReinstall,
     u"Quillmark User Dictionary Editor を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れて"
     u"います。" + kReinstallJa,
     ""},
    {"AppletNotStarted", [] { throw client::AppletCreationError_CannotBeStarted(); }, 304,
     u"An error occurred starting an applet: a required component is missing or damaged." + kReinstall,
     u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" + kReinstallJa,
     ""},
    {"TitledAppletNotStarted", [] { throw client::AppletCreationError_CannotBeStarted("Dictionary Browser"); }, 304,
     u"An error occurred starting Quillmark Dictionary Browser: a required component is missing or damaged." +
         kReinstall,
     u"Quillmark Dictionary Browser を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れていま"
     u"す。" + kReinstallJa,
     ""},
    {"UntitledAppletNotStarted", [] { throw client::AppletCreationError_CannotBeStarted("Word Counter"); }, 304,
     u"An error occurred starting Word Counter: a required component is missing or damaged." + kReinstall,
     u"Word Counter を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
         kReinstallJa,
     ""},
    {"Applet", [] { throw client::AppletCreationError(); }, 304,
     u"An error occurred creating or opening an applet: a required component is missing or damaged." + kReinstall,
     u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。" +
         kReinstallJa,
     ""},
    {"TitledApplet", [] { throw client::AppletCreationError("TMA Browser"); }, 304,
     u"An error occurred creating or opening Quillmark TMA Browser: a required component is missing or damaged." +
         kReinstall,
     u"Quillmark TMA Browser を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れていま"
     u"す。" + kReinstallJa,
     ""},
    {"InvalidCharacter", [] { throw client::InvalidCharacterEnteredException(0xfffe); }, 304,
     u"Invalid character: '0xfffe' cannot be entered here.", u"不正な文字（0xfffe）が含まれています。入力できません。", ""},
    // The base layer's HRESULT is the platform's int, so a plain int is an HRESULT here; the
    // number types beside it are of no listed kind.
    {"UnsignedNumber", [] { throw 42u; }, 0, u"", u"", "unknown"},
    {"WideNumber", [] { throw 42L; }, 0, u"", u"", "unknown"},
    {"ShortNumber", [] { throw std::int16_t{42}; }, 0, u"", u"", "unknown"},
    {"OtherStandardException", [] { throw std::runtime_error("elsewhere"); }, 0, u"", u"", "unknown"},
};
// Makes a separate test of each row, named after it, so that one failing kind does not hide the
// others and can be run alone.
INSTANTIATE_TEST_SUITE_P(Kinds, Guard, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The code page's display name depends on the installed tables, so it is read as the
// guard reads it.
TEST(GuardCodePage, NamesTheMissingCodePageByItsDisplayName)
{
    AlertCapture alerts;
    RecordingApplicationInfo info;
    for (int language : {0, 1}) {
        LanguageScope scope(language);
        alerts.shown.clear();
        // The exception carries the number 932, while the display name is looked up by the string
        // "932"; the alert must show the name.
        EXPECT_FALSE(CommandErrorGuard([] { throw client::CodePageNotInstalledException(932); }));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        EXPECT_EQ(alerts.shown[0].text, language == 0
                                            ? u"The required codepage, " + CodePageName() + u", is not installed."
                                            : u"必要なコードページ " + CodePageName() + u" がインストールされていません。");
    }
    // Unlike the alerts, the reports are not cleared between passes, so this one check covers both
    // languages.
    EXPECT_TRUE(info.reports.empty());
}

TEST(GuardNormalEnd, RunsTheOperationOnceAndReportsNothing)
{
    AlertCapture alerts;
    RecordingApplicationInfo info;
    int runs = 0;
    // The only case here in which the guard returns true. The counter shows that the operation
    // really ran, and ran once, as true alone would not.
    EXPECT_TRUE(CommandErrorGuard([&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(info.reports.empty());
}

// A failure met while the program's report of another is shown (in a command run from the
// alert's own loop) is dropped; once that report has ended the next one shows again.
TEST(GuardReentry, DropsTheProgramsReportsWhileOneIsShown)
{
    AlertCapture alerts;
    // The plain class and not RecordingApplicationInfo, whose overrides would swallow the reports;
    // here they must go on to become alerts, so that a second error can arise while one is shown.
    client::testing::TestApplicationInfo info;
    bool nestedRan = false;
    alerts.answer = [&](const client::AlertContent&) {
        // The handler answers later alerts too, so the flag limits the nested failure to the first
        // one.
        if (!nestedRan) {
            nestedRan = true;
            EXPECT_TRUE(info.IsReporting());
            // The inner guard still catches the error and returns false; only its report is lost.
            // The count of one alert after the outer call proves that.
            EXPECT_FALSE(CommandErrorGuard([] { throw std::bad_alloc(); }));
        }
        return 1;
    };
    // An unsigned int is of no listed kind, so this takes the unknown-error report, whose alert is
    // 301. The nested std::bad_alloc would have shown 300, so the number tells which of the two
    // got through.
    EXPECT_FALSE(CommandErrorGuard([] { throw 7u; }));
    EXPECT_TRUE(nestedRan);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 301);
    // The mark must be taken back when the report ends. If it stayed set, the std::bad_alloc
    // thrown next would be dropped like the nested one.
    EXPECT_FALSE(info.IsReporting());
    EXPECT_FALSE(CommandErrorGuard([] { throw std::bad_alloc(); }));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].templateId, 300);
}

// No application info object is created here, so the guard has nobody to report to: it must still
// catch the error and return false, and show nothing itself.
TEST(GuardNormalEnd, ReportsOnlyWhenAProgramObjectExists)
{
    AlertCapture alerts;
    // A plain int has the same type as HRESULT, so both calls take the same path, once with a
    // positive value and once with a failure code.
    EXPECT_FALSE(CommandErrorGuard([] { throw 42; }));
    EXPECT_FALSE(CommandErrorGuard([] { throw HRESULT{E_FAIL}; }));
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor
