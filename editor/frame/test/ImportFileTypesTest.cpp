/*
 * Checks the filter strings for importing and saving, and the look-up that tells whether an
 * automation server is installed. The filter tests compare whole strings while a language scope is
 * in force, because the functions take their texts from the interface language and not from an
 * argument. The server tests build their world in two independent steps, a program file in a
 * temporary folder and a class registration in the registry. A test can leave out either step and
 * see how the answer changes.
 */
#include "editor/frame/ImportFileTypes.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace editor {
namespace {

// One combination of inputs with the exact text it must give. The pdf flag adds *.pdf, and the
// word flag *.doc and *.rtf, both to the union at the front and as an entry of their own.
struct FilterCase {
    int language;
    bool pdf;
    bool word;
    // UTF-8, since it is compared with the result of toStdString.
    const char* expected;
};

// The whole filter text, so that order, descriptions and the ending are all checked.
const FilterCase kFilterCases[] = {
    {0, false, false,
     "All Recognized (*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.htm;*html;*.sgm;*sgml)|"
     "*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.htm;*html;*.sgm;*sgml|"
     "Translation Asssistant Workspace (*.tad)|*.tad|Translation Memory Exchange (*.tmx)|*.tmx|"
     "Text Files (*.txt)|*.txt|HTML Files (*.htm;*.html)|*.htm;*html|SGML Files (*.sgm;*.sgml)|*.sgm;*sgml|"
     "Old Version Workspace (*.wsp;*.xqp;*.xqw)|*.wsp;*.xqp;*.xqw;|All Files (*.*)|*.*||"},
    {0, true, true,
     "All Recognized (*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.pdf;*.htm;*html;*.sgm;*sgml;*.doc;*.rtf)|"
     "*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.pdf;*.htm;*html;*.sgm;*sgml;*.doc;*.rtf|"
     "Translation Asssistant Workspace (*.tad)|*.tad|Translation Memory Exchange (*.tmx)|*.tmx|"
     "Text Files (*.txt)|*.txt|Acrobat Files (*.pdf)|*.pdf|HTML Files (*.htm;*.html)|*.htm;*html|"
     "SGML Files (*.sgm;*.sgml)|*.sgm;*sgml|Old Version Workspace (*.wsp;*.xqp;*.xqw)|*.wsp;*.xqp;*.xqw;|"
     "Microsoft Word Files (*.doc;*.rtf)|*.doc;*.rtf;|All Files (*.*)|*.*||"},
    {1, true, false,
     "読み込み可能なファイル (*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.pdf;*.htm;*html;*.sgm;*sgml)|"
     "*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.pdf;*.htm;*html;*.sgm;*sgml|"
     "文書ファイル (*.tad)|*.tad|翻訳メモリエクスチェンジ (*.tmx)|*.tmx|テキストファイル (*.txt)|*.txt|"
     "Acrobat ファイル (*.pdf)|*.pdf|HTML ファイル (*.htm;*.html)|*.htm;*html|SGML ファイル (*.sgm;*.sgml)|*.sgm;*sgml|"
     "旧バージョンドキュメント (*.wsp;*.xqp;*.xqw)|*.wsp;*.xqp;*.xqw;|全てのファイル (*.*)|*.*||"},
    // Spanish has no texts of its own and gets the Japanese ones.
    {2, false, true,
     "読み込み可能なファイル (*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.htm;*html;*.sgm;*sgml;*.doc;*.rtf)|"
     "*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt;*.htm;*html;*.sgm;*sgml;*.doc;*.rtf|"
     "文書ファイル (*.tad)|*.tad|翻訳メモリエクスチェンジ (*.tmx)|*.tmx|テキストファイル (*.txt)|*.txt|"
     "HTML ファイル (*.htm;*.html)|*.htm;*html|SGML ファイル (*.sgm;*.sgml)|*.sgm;*sgml|"
     "旧バージョンドキュメント (*.wsp;*.xqp;*.xqw)|*.wsp;*.xqp;*.xqw;|Microsoft Word ファイル (*.doc;*.rtf)|*.doc;*.rtf;|"
     "全てのファイル (*.*)|*.*||"},
};

TEST(ImportFileFilterTest, OffersTheUnionThenEachTypeInTheLanguage)
{
    for (const FilterCase& filterCase : kFilterCases) {
        // The three values are printed without separators, so a failure in the first case is
        // marked 0falsefalse and one in the second 0truetrue.
        SCOPED_TRACE(testing::Message() << filterCase.language << filterCase.pdf << filterCase.word);
        client::testing::LanguageScope language(filterCase.language);
        EXPECT_EQ(ImportFileFilter(filterCase.pdf, filterCase.word).toStdString(), filterCase.expected);
    }
}

TEST(SaveAsFileFilterTest, OffersDocumentsThenTmxInTheLanguage)
{
    {
        // This scope ends with its block, before the Japanese one is made, so the two never
        // overlap.
        client::testing::LanguageScope english(0);
        // Unlike the import filter, this one has neither a union at the front nor an entry for all
        // files at the end.
        EXPECT_EQ(SaveAsFileFilter().toStdString(),
                  "Translation Asssistant Workspace (*.tad)|*.tad|Translation Memory Exchange (*.tmx)|*.tmx||");
    }
    client::testing::LanguageScope japanese(1);
    EXPECT_EQ(SaveAsFileFilter().toStdString(), "文書ファイル (*.tad)|*.tad|翻訳メモリエクスチェンジ (*.tmx)|*.tmx||");
}

class AutomationServerTest : public testing::Test {
protected:
    // Until this is called, Program() names a path where nothing exists. The file gets no execute
    // permission, so the tests that expect true show that its existence is enough.
    void MakeProgram() const
    {
        // The folder has to be made first, because ofstream does not create missing directories.
        std::filesystem::create_directories(program_.parent_path());
        std::ofstream(program_) << "#!/bin/sh\n";
    }
    // Registers "Word.Application" with its class's server value under `serverKey`.
    static void RegisterWord(const char16_t* serverKey, const std::u16string& value)
    {
        // The look-up takes two hops, from the ProgID to this class and from the class to its
        // server key, so both writes below must use the same value.
        const std::u16string clsid = u"{000209FF-0000-0000-C000-000000000046}";
        registry::RegKey progId;
        // A failed ASSERT leaves just this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_EQ(progId.Create(HKEY_CLASSES_ROOT, u"Word.Application\\CLSID"), ERROR_SUCCESS);
        ASSERT_EQ(progId.SetString(u"", clsid), ERROR_SUCCESS);
        registry::RegKey server;
        ASSERT_EQ(server.Create(HKEY_CLASSES_ROOT, u"CLSID\\" + clsid + u"\\" + serverKey), ERROR_SUCCESS);
        ASSERT_EQ(server.SetString(u"", value), ERROR_SUCCESS);
    }
    std::u16string Program() const { return program_.u16string(); }

    TestRegistry registry_;
    TempFolder folder_;
    // Initialised from folder_, so it must stay declared after it. The blank in the folder name
    // makes the tests cover paths that must not be cut at a blank.
    std::filesystem::path program_ = folder_.Path() / "word dir" / "winword";
};

TEST_F(AutomationServerTest, FindsAnExistingLocalServerEvenInQuotes)
{
    MakeProgram();
    RegisterWord(u"LocalServer32", u"\"" + Program() + u"\"");
    EXPECT_TRUE(IsAutomationServerInstalled("Word.Application"));
}

TEST_F(AutomationServerTest, TakesASwitchAfterABlankAsPartOfThePath)
{
    MakeProgram();
    // Taken whole, the value names a file "Automation" in a folder "winword ", which does not
    // exist. The answer is therefore false although the program itself is there.
    RegisterWord(u"LocalServer32", Program() + u" /Automation");
    EXPECT_FALSE(IsAutomationServerInstalled("Word.Application"));
}

TEST_F(AutomationServerTest, AnswersFalseForAMissingFileOrAnUnknownProgId)
{
    // Nothing is registered yet, so this is the unknown ProgID.
    EXPECT_FALSE(IsAutomationServerInstalled("Word.Application"));
    RegisterWord(u"LocalServer32", Program());
    // Now the registration is complete but MakeProgram was not called, so the file is what is
    // missing.
    EXPECT_FALSE(IsAutomationServerInstalled("Word.Application"));
}

TEST_F(AutomationServerTest, FallsBackToTheInprocServer)
{
    MakeProgram();
    // No LocalServer32 key exists here, so the answer can come from this key alone. The path
    // stands without quotes and is still found despite its blank.
    RegisterWord(u"InprocServer32", Program());
    EXPECT_TRUE(IsAutomationServerInstalled("Word.Application"));
}

} // namespace
} // namespace editor
