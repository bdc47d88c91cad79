// The staged program with the staged engines: a client translates with the English-to-
// Japanese engine and has the program translate the result back with the reverse engine; a
// word added by the add-word command on a back-translation window of the test's own fills a
// new entry of the reverse engine's user-dictionary service for a user dictionary it made,
// which a fake browser is handed.
#include "roundtrip/RetraceApplication.h"
#include "roundtrip/RetraceInfo.h"
#include "roundtrip/RetraceLib.h"

#include "quick/DictionaryBrowserConnection.h"
#include "client/engine/test/StagedSuite.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/RetraceClient.h"
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/com/VariantArray.h"

#include <QCoreApplication>

#include <algorithm>

namespace roundtrip {
namespace {

// Fixture for the tests that run the staged engines. The home folder is declared before the two
// variables because their initializers use its path, and members are destroyed in reverse, so the
// environment is put back before the folder goes.
class RealEngines : public client::testing::StagedSuite {
protected:
    // The engines keep their user data under a home of the test's own.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    // Set along with HOME, since a value inherited from the developer's session would take
    // precedence over the .config folder below it.
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};

    void SetUp() override
    {
        client::testing::StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(RetraceLib::Library);
    }

    // The pair's staged engine.
    static com::ComPtr<ITranslationEngine3> Engine(const char* pair, client::TranslationEngineSpecificationRef& spec)
    {
        // The specification is handed out too, because callers pass it on to the window together
        // with the engine. The result is empty when the pair has no specification, when no engine
        // can be had or when the engine lacks the interface, so callers check it before use.
        spec = client::GetEngineSpecificationForLanguagePair(pair);
        com::ComPtr<ITranslationEngine3> typed;
        if (spec.IsEmpty())
            return typed;
        const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
        if (engine)
            engine.As(&typed);
        return typed;
    }

    // Line ends are turned into LF so that the text can be compared with what the window returns.
    // The adjuster is only there because the conversion asks for one; no offsets are tracked.
    static std::u16string Translate(ITranslationEngine3& engine, std::u16string_view text)
    {
        com::Bstr translation;
        EXPECT_EQ(engine.Translate(com::Bstr(text).Get(), translation.ReleaseAndGetAddressOf()), S_OK);
        client::TextOffsetAdjuster none;
        return client::ConvertLineEndsToLF(translation.View(), none);
    }
};

TEST_F(RealEngines, AClientsBackTranslationIsTheReverseEnginesOwnTranslation)
{
    client::TranslationEngineSpecificationRef forward;
    client::TranslationEngineSpecificationRef reverse;
    const com::ComPtr<ITranslationEngine3> enja = Engine("English to Japanese", forward);
    const com::ComPtr<ITranslationEngine3> jaen = Engine("Japanese to English", reverse);
    ASSERT_TRUE(enja && jaen) << "the staged engines cannot be had";
    // The Japanese text comes from the forward engine and isn't written into the test, so the test
    // doesn't depend on the exact wording an engine chooses.
    const std::u16string japanese = Translate(*enja, u"The boy reads a book.");
    ASSERT_TRUE(client::testing::HoldsJapanese(japanese));
    // The expected value: the same engine asked directly, without the program in between.
    const std::u16string own = Translate(*jaen, japanese);
    ASSERT_FALSE(own.empty());

    com::ComPtr<IDispatch> preferences;
    // The window gets the engine's default preferences, so that its translation can be compared
    // with the direct one above.
    ASSERT_EQ(jaen->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDispatch> engineDispatch;
    ASSERT_EQ(jaen.As(&engineDispatch), S_OK);
    const com::ComPtr<IUnknown> object = client::CreateRetraceApplication();
    client::RetraceClient retrace(object.Get());
    ASSERT_FALSE(retrace.IsEmpty());
    retrace.SetEngineEtc(engineDispatch.Get(), preferences.Get(), reverse.Dispatch());
    retrace.put_ClipboardObserverMode(false);
    retrace.put_ParentWindow(0);
    retrace.put_ShowTranslationPaneOnly(true);
    // Given last, once the engine, its preferences and the window's settings are in place.
    retrace.put_SourceText(japanese);
    com::ComPtr<IRetraceApplication> typed;
    ASSERT_EQ(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress()), S_OK);
    std::u16string shown;
    // The translation arrives some time after the text is set, so the property is read until it
    // matches. The last value read is kept outside the lambda for the failure message.
    EXPECT_TRUE(client::testing::WaitFor([&] {
        com::Bstr text;
        typed->get_TranslatedText(text.ReleaseAndGetAddressOf());
        shown = text.String();
        return shown == own;
    })) << "shown: " << QString::fromStdU16String(shown).toStdString()
        << "\nengine: " << QString::fromStdU16String(own).toStdString();
    // Equality alone would also hold if the engine handed the Japanese back unchanged. At least
    // one Latin letter shows that a translation took place.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }));
}

// A class of ours for the browser the reverse engine names.
constexpr CLSID kBrowserClass = {0x2F7C9A14, 0x58B1, 0x4E0D, {0x9A, 0x63, 0x1C, 0x4E, 0x7B, 0x22, 0x90, 0xD5}};

// The program's identity in this process while the object lives.
struct RetraceIdentityScope {
    RetraceIdentityScope() { quick::SetProgramIdentity(RetraceIdentity()); }
    // Sets GlanceIdentity whatever identity was in force before, so these scopes can't be nested.
    ~RetraceIdentityScope() { quick::SetProgramIdentity(quick::GlanceIdentity()); }
};

// Takes the getter as a member pointer, so one helper serves every plain string property of an
// entry.
std::u16string Text(IDictionaryLookupResultEntry& entry, HRESULT (IDictionaryLookupResultEntry::*get)(BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((entry.*get)(value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

// Like Text, for the properties that return an array: asks for the forms of all inflections at
// once. The array is read into strings of our own before the variant is cleared, as clearing frees
// it.
std::vector<std::u16string> Forms(IDictionaryLookupResultEntry& entry,
                                  HRESULT (IDictionaryLookupResultEntry::*get)(BSTR, VARIANT*))
{
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ((entry.*get)(com::Bstr(client::kMatchAllInflectionNames).Get(), &value), S_OK);
    std::vector<std::u16string> texts;
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    VariantClear(&value);
    return texts;
}

// A user dictionary of the reverse engine's own, made through its dictionary information.
void CreateUserDictionary(ITranslationEngine3& engine, const char16_t* name)
{
    // Returns nothing because the fatal assertions need a void function. They leave only this
    // function, so the caller has to check for a fatal failure itself.
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    com::ComPtr<IXQDictionaryInformation> information;
    ASSERT_EQ(com::ComPtr<ITranslationEngine3>(&engine).As(&information), S_OK);
    // Starts at a value that fails the check. The call reports in two ways, and both the HRESULT
    // and this result must be 0.
    INT result = -1;
    ASSERT_EQ(information->CreateDictionary(2, com::Bstr(name).Get(), &result), S_OK);
    ASSERT_EQ(result, 0);
}

TEST_F(RealEngines, TheAddWordCommandFillsANewEntryOfTheReverseEngineForTheBrowser)
{
    client::TranslationEngineSpecificationRef reverse;
    const com::ComPtr<ITranslationEngine3> jaen = Engine("Japanese to English", reverse);
    ASSERT_TRUE(jaen) << "the staged engine cannot be had";
    ASSERT_NO_FATAL_FAILURE(CreateUserDictionary(*jaen.Get(), u"MINE"));
    // Declared before the served class, whose factory refers to it and adds a browser for each
    // request. The count later shows how often a browser was asked for.
    std::vector<com::ComPtr<client::testing::TestDictionaryBrowser>> browsers;
    // Registers the fake browser under the very ProgID that the reverse engine names, so that the
    // program's ordinary way of starting a browser ends up here.
    const client::testing::ServedClass browserClass(
        QString::fromStdString(reverse.GetDictionaryBrowserProgID()).toStdU16String(), kBrowserClass,
        [&]() -> com::ComPtr<IUnknown> {
            browsers.push_back(client::testing::TestDictionaryBrowser::Create(true, true));
            return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(browsers.back().Get()));
        });
    // Set before the window is made and kept until the end of the test, since the windows run
    // under the identity.
    const RetraceIdentityScope identity;
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(jaen->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    const client::ITranslationPreferences2Helper settings(preferences.Get());
    // Puts the dictionary made above in the first place after Dictionary_0 and leaves the next one
    // empty, so the first user dictionary command has exactly this file to act on.
    settings.SetPreference(u"Dictionary_1", u"file:///MINE.WQUJE");
    settings.SetPreference(u"Dictionary_2", u"");
    // Read from the engine's defaults and not written out, because the expected browser call
    // further down has to contain it.
    const std::u16string systemDictionary = settings.GetPreference(u"Dictionary_0");
    com::ComPtr<IDispatch> engineDispatch;
    ASSERT_EQ(jaen.As(&engineDispatch), S_OK);
    // Made as a client's object, not the user's, so the window doesn't keep its settings in the
    // preferences.
    com::ComPtr<RetraceApplication> object = RetraceApplication::Create(false);
    ASSERT_EQ(object->SetEngineEtc(engineDispatch.Get(), preferences.Get(), reverse.Dispatch()), S_OK);
    ASSERT_EQ(object->put_ParentWindow(0), S_OK);
    ASSERT_EQ(object->put_SourceText(com::Bstr(u"本を読む。").Get()), S_OK);
    MainWindow& window = object->Window();
    window.StartTranslation();
    window.ClearTranslationPending();
    // The command needs a finished translation to fill the entry from, so it isn't run before
    // there is one.
    ASSERT_TRUE(client::testing::WaitFor([&] { return !window.GetTranslatedText().empty(); }))
        << "the sentence was not translated";
    // Taken before the command, to compare with the names after it.
    const std::vector<std::string> ownDictionaries = client::GetDictionaryNames(window.GetPreferences().Get());
    window.ShowMainWindow();
    window.Frame()->activateWindow();
    // Lets the activation take effect before the focus is moved, as the command works on the pane
    // that has the focus.
    QCoreApplication::processEvents();
    window.SourcePane()->setFocus();
    // An empty selection at the very start puts the caret before 本, the word that the new entry is
    // expected to hold.
    window.SourcePane()->SetSelection(0, 0);

    // Goes through the frame's command route, the way a menu choice would, and not straight to a
    // method of the window.
    ui::RunCommand(window.Frame()->Route(), quick::kFirstUserDictionaryCommand, ui::CommandSource::Posted);
    ASSERT_EQ(browsers.size(), 1u) << "the browser was not asked for";
    client::testing::TestDictionaryBrowser& browser = *browsers.back().Get();
    ASSERT_FALSE(browser.calls.empty());
    // The last call must be an edit that names the system dictionary first and the user dictionary
    // second.
    EXPECT_EQ(QString::fromStdString(browser.calls.back()),
              QStringLiteral("edit:%1:file:///MINE.WQUJE").arg(QString::fromStdU16String(systemDictionary)));
    ASSERT_FALSE(browser.entries.empty());
    com::ComPtr<IDictionaryLookupResultEntry> entry;
    ASSERT_EQ(browser.entries.back().As(&entry), S_OK);
    // Asking for this interface tells a new user dictionary entry from an ordinary lookup result.
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> editable;
    EXPECT_EQ(browser.entries.back().As(&editable), S_OK) << "not a new user-dictionary entry";
    // The engine's entry takes the translation's fields without keeping them (its translation
    // is set through a face of its own), so the source's are read back.
    EXPECT_EQ(Forms(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceInflection), std::vector<std::u16string>{u"本"});
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), u"Noun");
    ASSERT_FALSE(browser.preferences.empty());
    // Compares the objects and not their contents: the browser must get the window's own
    // preferences object, and a copy with equal values would fail.
    EXPECT_EQ(browser.preferences.back().Get(), window.GetPreferences().Get())
        << "the browser was not given the window's preferences";
    EXPECT_EQ(client::GetDictionaryNames(window.GetPreferences().Get()), ownDictionaries)
        << "the window's preferences changed";
    // The command must do its work without showing a message.
    EXPECT_TRUE(alerts.shown.empty());
    // The frame and the object go before the browser connection is deleted, so no window is left
    // that could still use it. The identity is put back after that, when the scope ends.
    window.DestroyFrame();
    object.Reset();
    quick::DictionaryBrowserConnection::Delete();
}

} // namespace
} // namespace roundtrip
