// Adding a translated word to a user dictionary from the quick translator with the staged
// locator and English-to-Japanese engine: the engine makes the new entry, the window fills it
// with the word's part-of-speech names and base form as the engine gives them, and a fake
// dictionary browser, served under the browser's ProgID, is handed the entry to edit.
#include "quick/DictionaryBrowserConnection.h"
#include "quick/MainWindow.h"
#include "client/engine/test/StagedSuite.h"

#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>

namespace quick {
namespace {

using client::testing::TestDictionaryBrowser;
using client::testing::WaitFor;

// Differs from both class ids that LookupsTest serves in its first field alone, so the three can
// be registered side by side.
constexpr CLSID kBrowserClass = {0x7C2E3F53, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
constexpr int kPatienceMs = 60000;

// Takes the getter as a pointer to member, so one helper reads each plain text property. A failed
// call is a non-fatal failure and the test goes on.
std::u16string Read(IDictionaryLookupResultEntry_UDEntry& entry, HRESULT (IDictionaryLookupResultEntry_UDEntry::*get)(BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((entry.*get)(value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

// The same for getters that also want an inflection name. The temporary Bstr lives to the end of
// the full expression, so the name stays valid throughout the call.
std::u16string ReadInflection(IDictionaryLookupResultEntry_UDEntry& entry,
                              HRESULT (IDictionaryLookupResultEntry_UDEntry::*get)(BSTR, BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((entry.*get)(com::Bstr(client::kMatchAllInflectionNames).Get(), value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

class LookupsWithTheRealEngine : public client::testing::StagedSuite {
protected:
    // The connection is reached through a static member and outlives the test body's window, so it
    // is dropped here, before the base class takes the staged engine down.
    void TearDown() override
    {
        DictionaryBrowserConnection::Delete();
        StagedSuite::TearDown();
    }
};

TEST_F(LookupsWithTheRealEngine, ANewUserDictionaryEntryTakesThePartOfSpeechAndBaseFormTheEngineGives)
{
    // Declared before the served class, whose factory appends to it by reference: locals are
    // destroyed in reverse order, so the vector outlives the factory.
    std::vector<com::ComPtr<TestDictionaryBrowser>> browsers;
    const client::testing::ServedClass browserClass(u"LexiconBrowser.Application", kBrowserClass,
                                                    [&browsers]() -> com::ComPtr<IUnknown> {
                                                        // One element for each browser created, which makes
                                                        // the vector's size the number of launches.
                                                        browsers.push_back(TestDictionaryBrowser::Create(true, true));
                                                        return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(
                                                            browsers.back().Get()));
                                                    });
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.SetSourceText(u"The boy read a book.");
    ASSERT_TRUE(WaitFor(
        [&] {
            // The predicate also does the window's idle work on each turn. Demanding text as well
            // as "not pending" and "not translating" keeps a window that has produced nothing from
            // passing as finished.
            window.DoIdle();
            return !window.TranslationPending() && !window.IsTranslating() && !window.GetTranslatedText().empty();
        },
        kPatienceMs))
        << "the translation did not end";
    // A user dictionary after the staged ones.
    const com::ComPtr<IDispatch> preferences = window.GetPreferences();
    // Names are numbered from 0, so the count of those listed is the next free index. A higher
    // number would leave a gap in the list.
    const std::size_t listed = client::GetDictionaryNames(preferences.Get()).size();
    const std::string userDictionary = (registryFolder.Path() / "mine.wquej").string();
    client::ITranslationPreferences2Helper(preferences.Get())
        .SetPreference("Dictionary_" + std::to_string(listed), userDictionary);
    const std::vector<std::string> userDictionaries = client::GetUserDictionaryNames(preferences.Get());
    // With exactly one user dictionary, the first user-dictionary command below can only mean this
    // one.
    ASSERT_EQ(userDictionaries, std::vector<std::string>{userDictionary});
    window.ShowMainWindow();
    // Qt gives keyboard focus inside the active window, so the window is activated and its events
    // handled before the pane asks for focus.
    window.Frame()->activateWindow();
    QCoreApplication::processEvents();
    window.SourcePane()->setFocus();
    // "The boy " takes 8 characters, so "read" covers 8 to 11 and the end, 12, is exclusive.
    window.SourcePane()->SetSelection(8, 12);
    ASSERT_EQ(window.GetSelectedWord(), u"read");

    ui::RunCommand(window.Frame()->Route(), kFirstUserDictionaryCommand, ui::CommandSource::Posted);
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_EQ(browsers.size(), 1u);
    TestDictionaryBrowser& browser = *browsers[0].Get();
    ASSERT_FALSE(browser.entries.empty());
    // A result of 0 from rfind with start 0 means "begins with".
    EXPECT_EQ(browser.calls.back().rfind("edit:", 0), 0u);
    // The dictionary's name follows the last colon of the recorded call. The preferences helper
    // gives it as narrow text, which is widened from code page 932 and then turned into UTF-8 to
    // compare with the record.
    EXPECT_EQ(browser.calls.back().substr(browser.calls.back().rfind(':') + 1),
              text::ToUtf8(client::NarrowToWideString(userDictionaries[0], 932)));
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
    ASSERT_EQ(browser.entries.back().As(&entry), S_OK);
    EXPECT_EQ(ReadInflection(*entry.Get(), &IDictionaryLookupResultEntry_UDEntry::get_SourceInflection), u"read");
    // This is the verb's dictionary form, whatever inflection stands in the translated sentence.
    EXPECT_EQ(ReadInflection(*entry.Get(), &IDictionaryLookupResultEntry_UDEntry::get_TranslationInflection), u"読む");
    EXPECT_EQ(Read(*entry.Get(), &IDictionaryLookupResultEntry_UDEntry::get_SourcePartOfSpeech), u"Verb");
    EXPECT_EQ(Read(*entry.Get(), &IDictionaryLookupResultEntry_UDEntry::get_SourceSubPartOfSpeech), u"Transitive");
    // Part-of-speech names are filled for the source side alone.
    EXPECT_EQ(Read(*entry.Get(), &IDictionaryLookupResultEntry_UDEntry::get_TranslationPartOfSpeech), u"");
}

} // namespace
} // namespace quick
