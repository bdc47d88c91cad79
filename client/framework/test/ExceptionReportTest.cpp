/*
 * Throws one kind of exception after another at ReportCaughtException and checks the alert that
 * comes up: its template number and, for template 304, its exact text in English, Japanese or
 * Spanish. The fixture's Report wraps an exception, has it reported and returns the captured
 * alerts, which ExpectShown compares with the expected one. RecordingInfo notes which errors also
 * reach the application's own hooks. The last test checks the application info itself: how its key
 * name is formed and that a second instance is refused.
 */
#include "client/framework/ExceptionReport.h"

#include "AlertCapture.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/FileException.h"
#include "common/prefs/FrameworkExceptions.h"
#include "platform/com/Apartment.h"
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace client {
namespace {

using namespace client::testing;

// Notes what reaches the two hooks, then passes it on to TestApplicationInfo so that the alert
// still appears.
class RecordingInfo : public TestApplicationInfo {
public:
    void ReportHResult(HRESULT hr) override
    {
        reportedHResults.push_back(hr);
        TestApplicationInfo::ReportHResult(hr);
    }
    void ReportException(std::exception_ptr error) override
    {
        // An exception_ptr can only be read by throwing it again. Something not derived from
        // std::exception would pass this handler and leave the method.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            reportedExceptions.emplace_back(caught.what());
        }
        TestApplicationInfo::ReportException(error);
    }
    std::vector<HRESULT> reportedHResults;
    std::vector<std::string> reportedExceptions;
};

// The info is a member, so a test gets a new one with empty lists. A second TestApplicationInfo
// cannot be created while it lives, so a test in this fixture must not declare its own.
class ExceptionReportTest : public ::testing::Test {
protected:
    // The alerts that reporting the exception showed.
    template <class Exception>
    std::vector<AlertContent> Report(Exception exception)
    {
        // Cleared first, so that the result holds the alerts of this report alone. The recorded
        // lists in info are not cleared and grow through the whole test.
        capture.shown.clear();
        // The template keeps the argument's own type, and the handler is chosen by that type:
        // FileErrorCode{202} and an HRESULT are both numbers but take different paths. Passing a
        // derived exception as its base would slice it and test the base's message.
        ReportCaughtException(std::make_exception_ptr(exception));
        return capture.shown;
    }

    RecordingInfo info;
    AlertCapture capture;
};

struct Shown {
    int templateId;
    std::u16string text;
};

// Without an expected value no alert may appear; otherwise there must be exactly one. The text is
// compared for template 304 only, so Shown{301, {}} says nothing about the wording.
void ExpectShown(const std::vector<AlertContent>& shown, std::optional<Shown> expected, const char* what)
{
    if (!expected) {
        EXPECT_TRUE(shown.empty()) << what;
        return;
    }
    // Must be an ASSERT: it leaves the function before shown[0] is read from an empty list.
    ASSERT_EQ(shown.size(), 1u) << what;
    EXPECT_EQ(shown[0].templateId, expected->templateId) << what;
    if (expected->templateId == 304) {
        EXPECT_EQ(shown[0].text, expected->text) << what;
    }
}

TEST_F(ExceptionReportTest, EachRowOfTheGuardInEnglish)
{
    // Begins with the colon because it is joined straight to the end of the sentences below.
    const std::u16string reinstall = u": a required component is missing or damaged. Please re-install the translation software.";
    const std::u16string unknown = u"An exception occurred in processing that command. If problems persist, check the "
                                   u"trouble shooting section of the manual, or you can access technical support.";
    ExpectShown(Report(SilentErrorException()), std::nullopt, "silent");
    ExpectShown(Report(ui::MemoryException()), Shown{300, {}}, "the UI layer's memory exception");
    ExpectShown(Report(ui::FileException(ui::FileException::fileNotFound, 2, "/tmp/x")), Shown{301, {}},
                "the UI layer's file exception");
    ExpectShown(Report(ui::ResourceException()), Shown{301, {}}, "the UI layer's resource exception");
    ExpectShown(Report(ui::UserException()), Shown{301, {}}, "the UI layer's user exception");
    // The silent and the memory exception were reported before this line too, and their absence
    // from the list is part of the check.
    EXPECT_EQ(info.reportedExceptions,
              (std::vector<std::string>{"ui::FileException", "ui::ResourceException", "ui::UserException"}))
        << "every exception of the family but the memory one goes to ReportException";
    ExpectShown(Report(std::bad_alloc()), Shown{300, {}}, "allocation");
    ExpectShown(Report(FileErrorCode{202}), Shown{304, u"The file has been damaged. Please restore the file from a backup."},
                "file error");
    ExpectShown(Report(HRESULT{E_NOTIMPL}), Shown{301, {}}, "HRESULT");
    // The file error just before must not be here: its number belongs to the file error table and
    // is no HRESULT.
    EXPECT_EQ(info.reportedHResults, std::vector<HRESULT>{E_NOTIMPL});
    // A code of -1 leaves the code out of the message, which then equals that of the base class
    // two rows down. Another code is shown as a signed decimal number in brackets, as in the A2
    // row.
    ExpectShown(Report(TranslationEngineCreationError_CannotBeStarted(-1)),
                Shown{304, u"An error occurred finding or starting the translation engine" + reinstall}, "A1");
    ExpectShown(Report(TranslationEngineCreationError_CannotBeStarted(-2147024894)),
                Shown{304, u"An error occurred finding or starting the translation engine: a required component is "
                           u"missing or damaged (Error code -2147024894). Please re-install the translation software."},
                "A2");
    ExpectShown(Report(TranslationEngineCreationError()),
                Shown{304, u"An error occurred finding or starting the translation engine" + reinstall}, "A1 base");
    ExpectShown(Report(TranslationPreferencesCreationError_CannotBeFound()),
                Shown{304, u"An error occurred finding the translation options in the translation engine" + reinstall}, "B1");
    ExpectShown(Report(TranslationPreferencesCreationError_NotSupported()),
                Shown{304, u"This translation engine does not support translation options."}, "B2");
    ExpectShown(Report(TranslationPreferencesCreationError_CannotBeStarted()),
                Shown{304, u"An error occurred opening the translation options in the translation engine" + reinstall}, "B3");
    ExpectShown(Report(TranslationEngineLocatorCreationError()),
                Shown{304, u"An error occurred creating or opening the translation engine locator" + reinstall}, "C1");
    ExpectShown(Report(TranslationPreferencesCreationError()),
                Shown{304, u"An error occurred creating the translation options in the translation engine" + reinstall}, "B4");
    // An empty name gives the general wording "an applet". The brand word is put before "TMA
    // Browser" and "Dictionary Browser" but not before "Spell Checker", so the name is not simply
    // pasted in.
    ExpectShown(Report(AppletCreationError_CannotBeFound("")), Shown{304, u"An error occurred finding an applet" + reinstall}, "D1");
    ExpectShown(Report(AppletCreationError_CannotBeFound("TMA Browser")),
                Shown{304, u"An error occurred finding Quillmark TMA Browser" + reinstall}, "D2");
    ExpectShown(Report(AppletCreationError_CannotBeStarted("")), Shown{304, u"An error occurred starting an applet" + reinstall}, "D3");
    ExpectShown(Report(AppletCreationError_CannotBeStarted("Spell Checker")),
                Shown{304, u"An error occurred starting Spell Checker" + reinstall}, "D4");
    ExpectShown(Report(AppletCreationError("")), Shown{304, u"An error occurred creating or opening an applet" + reinstall}, "D5");
    ExpectShown(Report(AppletCreationError("Dictionary Browser")),
                Shown{304, u"An error occurred creating or opening Quillmark Dictionary Browser" + reinstall}, "D6");
    // The number is turned into the code page's readable name: 51949 appears as "Korean (EUC)".
    ExpectShown(Report(CodePageNotInstalledException(51949)),
                Shown{304, u"The required codepage, Korean (EUC), is not installed."}, "E1");
    ExpectShown(Report(InvalidCharacterEnteredException(0x3000)),
                Shown{304, u"Invalid character: '0x3000' cannot be entered here."}, "E2");
    ExpectShown(Report(FileNoSpaceError("/tmp/x")), Shown{301, {}}, "the file library's exceptions");
    // A type outside the std::exception family must still end in the general alert and not escape
    // from the report.
    ExpectShown(Report(std::string("anything")), Shown{301, {}}, "anything else");
}

TEST_F(ExceptionReportTest, SomeRowsInJapaneseAndSpanish)
{
    {
        // Language 1 is Japanese and 2 below is Spanish. The braces end one scope before the next
        // begins.
        LanguageScope scope(1);
        ExpectShown(Report(TranslationEngineCreationError_CannotBeStarted(5)),
                    Shown{304, u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、"
                               u"または壊れています（エラーコード = 5）。翻訳ソフトウェアを再インストールしてください。"},
                    "A2");
        ExpectShown(Report(AppletCreationError_CannotBeFound("Fuzzy Match Editor")),
                    Shown{304, u"Quillmark Fuzzy Match Editor を検索中にエラーが起きました。必要なコンポーネントが"
                               u"見つからないか、または壊れています。翻訳ソフトウェアを再インストールしてください。"},
                    "D2");
        ExpectShown(Report(CodePageNotInstalledException(932)),
                    Shown{304, u"必要なコードページ 日本語 (Shift-JIS) がインストールされていません。"}, "E1");
        // Report returns a copy, so the last alert is still in the capture. The caption is
        // translated as well, with the application's name after it.
        EXPECT_EQ(capture.shown.back().caption, u"エラー：Quillmark Framework Test");
    }
    {
        LanguageScope scope(2);
        ExpectShown(Report(TranslationEngineCreationError_CannotBeStarted(5)),
                    Shown{304, u"Ocurrió un error al encontrar o iniciar la máquina de traducción: un componente "
                               u"requerido falta o está dañado. (Código de error 5). Reinstale el software de traducción."},
                    "A2");
        ExpectShown(Report(AppletCreationError_CannotBeFound("TMA Browser")),
                    Shown{304, u"Ocurrió un error al encontrar Quillmark TMA Browser: un componente requerido falta o "
                               u"está dañado. Reinstale el software de traducción."},
                    "D2");
        // The name of the code page is translated along with the sentence: 437 appears as "Estados
        // Unidos (MS-DOS)".
        ExpectShown(Report(CodePageNotInstalledException(437)),
                    Shown{304, u"La página de código requerida, Estados Unidos (MS-DOS), no está instalada."}, "E1");
    }
}

TEST_F(ExceptionReportTest, AReportRaisedDuringAReportIsDropped)
{
    int nested = 0;
    // Runs while the first alert is being answered, so the second report starts inside the first.
    // If that one showed an alert too, this function would be called again, nested would pass 1
    // and the calls would go on without end.
    capture.answer = [&](const AlertContent&) {
        ++nested;
        ReportCaughtException(std::make_exception_ptr(std::bad_alloc()));
        return 1;
    };
    Report(TranslationEngineLocatorCreationError());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(capture.shown.size(), 1u);
    // The mark that blocks nested reports must be taken back when the outer one ends, or later
    // errors would stay silent.
    EXPECT_FALSE(info.IsReporting());
    // Taken out before the next report, which would otherwise run it again and raise another
    // report from within.
    capture.answer = nullptr;
    ExpectShown(Report(std::bad_alloc()), Shown{300, {}}, "the next report shows again");
}

TEST_F(ExceptionReportTest, EveryFileErrorOfTheTable)
{
    // The pairs are FileErrorCode values, not plain integers, because the type leads the report to
    // this table.
    const std::pair<FileErrorCode, std::u16string> cases[] = {
        {5, u"This file was created by an incompatible Quillmark product, such as a much older version."},
        {19, u"There is no space left on the disk where the file is being written.  Delete other files to create "
             u"more space, and try again."},
        {202, u"The file has been damaged. Please restore the file from a backup."},
        {203, u"An English word contains more than 80 characters. Shorten the word to less than 80 characters or "
              u"delete it."},
        {204, u"The entry duplicates an existing. Change the entry and try again."},
        {206, u"The information entered in this field is not valid. Change it and try again."},
        {301, u"The Japanese translation has an invalid ending. Change the Japanese text and try again."},
        {311, u"Invalid ASCII in english words."},
    };
    for (const auto& [code, text] : cases)
        ExpectShown(Report(code), Shown{304, text}, std::to_string(code).c_str());
    // Two codes without a text of their own, with different results: 81 is dropped silently, while
    // 7 is unknown and gets the general alert 301.
    ExpectShown(Report(FileErrorCode{81}), std::nullopt, "81 shows nothing");
    ExpectShown(Report(FileErrorCode{7}), Shown{301, {}}, "7 is not in the table");
    // Lasts to the end of the test, so English rows must stay above it.
    LanguageScope scope(1);
    ExpectShown(Report(FileErrorCode{19}),
                Shown{304, u"ディスクにファイルを保存する空きスペースがありません。他のファイルを削除して空きスペースを"
                           u"作り、もう一度試みてください。"},
                "19 in Japanese");
}

// A stopped engine and one that did not answer in time each have their own message, in
// every interface language; other codes stay unknown errors.
TEST_F(ExceptionReportTest, AFailedCallSaysWhatBecameOfTheEngine)
{
    struct Case {
        HRESULT code;
        int language;
        std::optional<Shown> shown;
    };
    // The code field is an HRESULT, so these rows take the HRESULT path, where E_NOTIMPL gave only
    // the general alert 301. RPC_E_SERVERFAULT is the counterexample here: it also comes from a
    // failed call but has no message of its own.
    const Case cases[] = {
        {RPC_E_DISCONNECTED, 0, Shown{304, u"The translation engine has stopped. Translate again to start it anew."}},
        {RPC_E_DISCONNECTED, 1,
         Shown{304, u"翻訳エンジンが停止しました。もう一度翻訳すると、翻訳エンジンが新しく起動します。"}},
        {RPC_E_DISCONNECTED, 2,
         Shown{304, u"La máquina de traducción se ha detenido. Traduzca de nuevo para iniciarla otra vez."}},
        {RPC_E_TIMEOUT, 0,
         Shown{304, u"The translation engine did not answer in time, and the translation was stopped. If the engine "
                    u"does not answer again, end the engine program and translate again."}},
        {RPC_E_TIMEOUT, 1,
         Shown{304, u"翻訳エンジンが時間内に応答しなかったため、翻訳を中止しました。翻訳エンジンが応答しない場合は、"
                    u"翻訳エンジンのプログラムを終了してから、もう一度翻訳してください。"}},
        {RPC_E_TIMEOUT, 2,
         Shown{304, u"La máquina de traducción no respondió a tiempo y se detuvo la traducción. Si la máquina no "
                    u"vuelve a responder, cierre el programa de la máquina y vuelva a traducir."}},
        {RPC_E_SERVERFAULT, 0, Shown{301, {}}},
    };
    for (const Case& c : cases) {
        // Made anew in the loop, so that one row's language does not carry over to the next.
        LanguageScope scope(c.language);
        ExpectShown(Report(c.code), c.shown,
                    ("0x" + std::to_string(static_cast<unsigned>(c.code)) + " in " + std::to_string(c.language)).c_str());
    }
}

TEST(ApplicationInfoTest, KeyNameWithoutTheBrandWord)
{
    TestApplicationInfo info;
    // Only the exact prefix "Quillmark " with its blank is cut, and case counts. "Quillmark" alone
    // lacks the blank and stays whole, while "Quillmark " leaves an empty key name.
    const std::pair<const char*, const char*> cases[] = {
        {"Quillmark Framework Test", "Framework Test"},
        {"DeroveravozEzuzezeve", "DeroveravozEzuzezeve"},
        {"quillmark Lower", "quillmark Lower"},
        {"Quillmark", "Quillmark"},
        {"Quillmark ", ""},
    };
    for (const auto& [internalName, keyName] : cases) {
        info.internalName = internalName;
        EXPECT_EQ(info.GetAppKeyName(), keyName);
    }
    EXPECT_EQ(ApplicationInfo::Global(), &info);
    // Checked while info is alive: the constructor throws because an instance is already
    // registered as the global one.
    EXPECT_THROW(TestApplicationInfo(), std::logic_error);
}

} // namespace
} // namespace client
