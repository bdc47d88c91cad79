// What a client asks the real English-to-Japanese engine program about a translated word
// before it hands the word to the dictionary browser, with the program registered in a
// registry of the test's own and its built system dictionary beside it: the word's
// part-of-speech names and Japanese base form, the dictionary browsing service of a
// preferences object with its new user-dictionary entries, and the client's own look-up
// entry read back by the engine across the process boundary.
#include "client/engine/DictionaryBrowsingFinderRef.h"
#include "client/engine/FinePOSQueries.h"
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "EngineOutcomes.h"
#include "client/engine/test/RealEngineTest.h"
#include "RealProgramStaging.h"
#include "RealTranslation.h"
#include "platform/com/Bstr.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/ProcessWaits.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::HexResult;
using testing::OneTranslation;
using testing::Outcome;

class WordLookupRealEngineTest : public testing::RealEngineTest {
protected:
    com::ComPtr<ITranslationEngine3> Translator() const
    {
        com::ComPtr<ITranslationEngine3> translator;
        EXPECT_EQ(engine.As(&translator), S_OK);
        return translator;
    }

    // New preferences of the engine, as a client makes them for a user-dictionary entry.
    com::ComPtr<IDispatch> NewPreferences() const
    {
        com::ComPtr<IDispatch> preferences;
        EXPECT_EQ(Translator()->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        return preferences;
    }
};

// The plain style, so that the past tense is the plain 読んだ.
void UsePlainStyle(ITranslationEngine3& translator)
{
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(translator.get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    ITranslationPreferences2Helper(preferences.Get()).SetPreference("Politeness", "Da");
    ASSERT_EQ(translator.put_Preferences(preferences.Get()), S_OK);
}

// Each translated word's part-of-speech names come from its source code, and the base form
// of its Japanese words from its target code and dictionary length, as a client fills a new
// user-dictionary entry.
TEST_F(WordLookupRealEngineTest, ATranslatedWordsNamesAndBaseFormComeFromItsRecord)
{
    UsePlainStyle(*Translator().Get());
    const std::u16string sentence = u"The boy read a book.";
    const com::ComPtr<OneTranslation> run = testing::TranslateOneSentence(engine.Get(), sentence);
    ASSERT_EQ(run->translation, u"少年は本を読んだ。");
    struct Case {
        std::uint32_t start;
        std::u16string source, target, name, subName, base;
    };
    const Case cases[] = {
        {4, u"boy", u"少年", u"Noun", u"", u"少年"},
        {8, u"read", u"読んだ", u"Verb", u"Transitive", u"読む"},
        {15, u"book", u"本", u"Noun", u"", u"本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.source));
        const DictSourceEntry& word = testing::EntryAt(run->entries, c.start);
        const TextRange source = word.SourceRanges()[0];
        const TextRange target = word.TargetRanges()[0];
        ASSERT_EQ(sentence.substr(source.start, source.length), c.source);
        ASSERT_EQ(run->translation.substr(target.start, target.length), c.target);
        std::u16string subName = u"left from before";
        EXPECT_EQ(GetFinePOSName(engine.Get(), word.GetSrcPOS(), subName), c.name);
        EXPECT_EQ(subName, c.subName);
        EXPECT_EQ(QueryJapaneseBaseForm(engine.Get(), c.target, static_cast<int>(word.GetTrgPOS()),
                                        static_cast<int>(word.GetDictWordLen())),
                  c.base);
    }
    std::u16string subName = u"left from before";
    EXPECT_EQ(GetFinePOSName(engine.Get(), 0xFFFFFFFF, subName), u"MiscOther") << "a code the engine does not name";
    EXPECT_EQ(subName, u"");
}

TEST_F(WordLookupRealEngineTest, OnceTheEngineHasDiedNamesAndBaseFormsAreEmpty)
{
    constexpr std::uint32_t kTransitiveVerb = 451;
    std::u16string subName;
    ASSERT_EQ(GetFinePOSName(engine.Get(), kTransitiveVerb, subName), u"Verb");
    KillEngine();
    subName = u"left from before";
    EXPECT_EQ(GetFinePOSName(engine.Get(), kTransitiveVerb, subName), u"");
    EXPECT_EQ(subName, u"");
    EXPECT_EQ(QueryJapaneseBaseForm(engine.Get(), u"読んだ", 35, 3), u"");
}

// As a client adds a word to a user dictionary: the browsing service of new preferences
// holds those preferences and makes a new entry, which takes the word, its base form and
// its part of speech.
TEST_F(WordLookupRealEngineTest, TheBrowsingServiceOfPreferencesMakesNewUserDictionaryEntries)
{
    const DictionaryBrowsingFinderRef finder(engine.Get());
    ASSERT_TRUE(finder);
    const com::ComPtr<IDispatch> preferences = NewPreferences();
    const com::ComPtr<IDispatch> browsing = finder.GetDictionaryBrowsingInterface(preferences.Get());
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(browsing.As(&editing), S_OK);
    com::ComPtr<IDispatch> held;
    ASSERT_EQ(editing->get_TranslationPreferencesObject(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), preferences.Get()) << "the client's own preferences object";

    com::ComPtr<IDispatch> made;
    ASSERT_EQ(editing->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
    ASSERT_EQ(made.As(&entry), S_OK);
    const com::Bstr all(kMatchAllInflectionNames);
    EXPECT_EQ(entry->put_SourceInflection(all.Get(), com::Bstr(u"read").Get()), S_OK);
    EXPECT_EQ(entry->put_TranslationInflection(all.Get(), com::Bstr(u"読む").Get()), S_OK);
    EXPECT_EQ(entry->put_SourcePartOfSpeech(com::Bstr(u"Verb").Get()), S_OK);
    EXPECT_EQ(entry->put_SourceSubPartOfSpeech(com::Bstr(u"Transitive").Get()), S_OK);
    EXPECT_EQ(entry->put_TranslationPartOfSpeech(com::Bstr(u"").Get()), S_OK);
    com::Bstr source, translation, partOfSpeech, subPartOfSpeech, translationPartOfSpeech;
    ASSERT_EQ(entry->get_SourceInflection(all.Get(), source.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(entry->get_TranslationInflection(all.Get(), translation.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(entry->get_SourcePartOfSpeech(partOfSpeech.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(entry->get_SourceSubPartOfSpeech(subPartOfSpeech.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(entry->get_TranslationPartOfSpeech(translationPartOfSpeech.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(source.View(), u"read");
    EXPECT_EQ(translation.View(), u"読む");
    EXPECT_EQ(partOfSpeech.View(), u"Verb");
    EXPECT_EQ(subPartOfSpeech.View(), u"Transitive");
    EXPECT_EQ(translationPartOfSpeech.View(), u"");
}

TEST_F(WordLookupRealEngineTest, TheEnginesRefusalsAreThrown)
{
    const DictionaryBrowsingFinderRef finder(engine.Get());
    EXPECT_EQ(Outcome([&] { finder.GetDictionaryBrowsingInterface(nullptr); }), HexResult(E_INVALIDARG))
        << "no preferences";
    const com::ComPtr<IDispatch> preferences = NewPreferences();
    KillEngine();
    EXPECT_EQ(Outcome([&] { finder.GetDictionaryBrowsingInterface(preferences.Get()); }),
              HexResult(RPC_E_DISCONNECTED));
}

class LookupEntry final : public SingleDictionaryBrowsingLookupResultEntry<LookupEntry> {};

// Lines of the engine's entry exchange text: CR LF ends, TAB indents.
std::u16string Lines(std::initializer_list<const char16_t*> lines)
{
    std::u16string text;
    for (const char16_t* line : lines)
        text += std::u16string(line) + u"\r\n";
    return text;
}

// The engine's exporter reads the client's entry through both its interfaces, by the names
// of the engine's schema: the inflections and slot of a noun, the learning count that is
// not the default; the entry's other names are not asked for.
TEST_F(WordLookupRealEngineTest, TheEngineReadsTheClientsLookupEntryAcrossTheProcesses)
{
    auto entry = LookupEntry::Create();
    entry->dictionaryName = u"user.wquej";
    entry->sourcePOS = u"Noun";
    entry->sourceSubPOS = u"Count";
    entry->sourceInflections = {{u"Singular", u"book"}, {u"Plural", u"books"}, {kMatchAllInflectionNames, u"book"}};
    entry->translationPOS = u"Noun";
    entry->translationInflections = {{u"Noun Base Form", u"本"}};
    entry->semanticSlots = {{u"1", {u"Thing", u"Document"}}};
    entry->learningCounts = {{u"Singular", 0.5f}, {u"Plural", 0.0f}};
    const com::ComPtr<IDispatch> browsing =
        DictionaryBrowsingFinderRef(engine.Get()).GetDictionaryBrowsingInterface(NewPreferences().Get());
    com::ComPtr<IDictionaryBrowsing_ExportEntry> exporter;
    ASSERT_EQ(browsing.As(&exporter), S_OK);
    com::Bstr text;
    ASSERT_EQ(exporter->ExportOneEntry(static_cast<IDictionaryLookupResultEntry*>(entry.Get()),
                                       text.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(text.View(), Lines({
                               u"\t<Entry>",
                               u"\t\t<Language Name=\"English\">",
                               u"\t\t\t<POS>Noun</POS>",
                               u"\t\t\t<SubPOS>Count</SubPOS>",
                               u"\t\t\t<Inflections>",
                               u"\t\t\t\t<Plural>books</Plural>",
                               u"\t\t\t\t<Singular>book</Singular>",
                               u"\t\t\t</Inflections>",
                               u"\t\t</Language>",
                               u"\t\t<Language Name=\"Japanese\">",
                               u"\t\t\t<POS>Noun</POS>",
                               u"\t\t\t<Inflections>",
                               u"\t\t\t\t<Noun-Base-Form>本</Noun-Base-Form>",
                               u"\t\t\t</Inflections>",
                               u"\t\t</Language>",
                               u"\t\t<LearningData>",
                               u"\t\t\t<Singular>0.500000</Singular>",
                               u"\t\t</LearningData>",
                               u"\t\t<Semantics>",
                               u"\t\t\t<Slot Name=\"1\">",
                               u"\t\t\t\t<I-0>Thing</I-0>",
                               u"\t\t\t\t<I-1>Document</I-1>",
                               u"\t\t\t</Slot>",
                               u"\t\t</Semantics>",
                               u"\t</Entry>",
                           }));
}

} // namespace
} // namespace client
