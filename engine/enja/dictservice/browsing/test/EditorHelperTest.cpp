/*
 * Checks the two questions an entry editor puts to the browsing manager: which postpositions to
 * offer for a part of speech, and how a Japanese translation inflects. Both calls name the part of
 * speech and its subtypes by text, and the helpers Menu and Choices wrap these texts in BSTRs and
 * unpack the returned arrays. Each test runs a table of cases through its helper. The fixture
 * names only kMain in the preferences and prepares no user dictionary of its own.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;
using Texts = std::vector<std::u16string>;

class EditorHelperTest : public TemporaryDictionaryFolders {
protected:
    EditorHelperTest()
    {
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(made->QueryInterface(IID_IDictionaryBrowsing_EJUDEditorHelper, helper.ReleaseAndGetVoidAddress()),
                  S_OK);
    }

    HRESULT Menu(const char16_t* pos, const char16_t* verb, const char16_t* preposition, const char16_t* adjective,
                 Texts* items)
    {
        com::Variant menu;
        const HRESULT hr = helper->GetKanaPostpositionMenuForPOS(
            com::Bstr(pos).Get(), com::Bstr(verb).Get(), com::Bstr(preposition).Get(), com::Bstr(adjective).Get(),
            menu.ReleaseAndGetAddressOf());
        if (SUCCEEDED(hr)) {
            // An empty menu is still an array of strings, not VT_EMPTY, so the type is checked for
            // every successful call.
            EXPECT_EQ(menu.Type(), VT_ARRAY | VT_BSTR);
            com::ReadVariantArray(*menu.Get(), items);
        }
        return hr;
    }

    // The preposition subtype comes last, out of the order of the interface, so that it can
    // default to not applicable and the table need not carry it.
    HRESULT Choices(const char16_t* pos, const char16_t* verb, const char16_t* adjective, const char16_t* japanese,
                    JPOSChoices* choice, Texts* candidates, const char16_t* preposition = u"PrepositionType_NotApplicable")
    {
        com::Variant buffer;
        const HRESULT hr = helper->GetJPOSMenu(com::Bstr(pos).Get(), com::Bstr(verb).Get(),
                                               com::Bstr(preposition).Get(), com::Bstr(adjective).Get(),
                                               com::Bstr(japanese).Get(), choice, buffer.ReleaseAndGetAddressOf());
        // VT_EMPTY stands for no candidates and is no array, so it must not be read as one;
        // candidates then stays as the caller passed it.
        if (SUCCEEDED(hr) && buffer.Type() != VT_EMPTY)
            com::ReadVariantArray(*buffer.Get(), candidates);
        return hr;
    }

    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({kMain});
    com::ComPtr<IDictionaryBrowsing_EJUDEditorHelper> helper;
};

TEST_F(EditorHelperTest, OffersThePostpositionMenuOfEachPartOfSpeechAndSubtype)
{
    // The particles in the order the dictionaries keep them.
    const Texts particles{u"を", u"に", u"から", u"と", u"で", u"へ", u"まで", u"より", u"の", u"が"};
    const Texts reporting{u"と", u"ことを", u"ことについて"};
    struct Case {
        const char16_t* pos;
        const char16_t* verb;
        const char16_t* preposition;
        const char16_t* adjective;
        HRESULT result;
        Texts items;
    };
    // Only the subtype that belongs to the part of speech is read: a verb passes with a bogus
    // adjective subtype, and a noun with three bogus ones. The names are matched by case, so vt,
    // Adj_Prep and noun are refused, while a known subtype without postpositions, such as VI,
    // gives an empty menu and S_OK.
    const Case cases[] = {
        {u"Verb", u"VT", u"bogus", u"bogus", S_OK, particles},
        {u"Verb", u"VI_prep", u"", u"", S_OK, particles},
        {u"Verb", u"VI", u"", u"", S_OK, {}},
        {u"Verb", u"VI_part", u"", u"", S_OK, {}},
        {u"Verb", u"VReporting", u"", u"", S_OK, reporting},
        {u"Verb", u"AdvancedVerbSubtype_NotApplicable", u"", u"", S_OK, particles},
        {u"Adjective", u"", u"", u"Adj_prep", S_OK, particles},
        {u"Adjective", u"", u"", u"Adj_plain", S_OK, {}},
        {u"Adjective", u"", u"", u"Adj_NotApplicable", S_OK, {}},
        {u"Noun", u"bogus", u"bogus", u"bogus", S_OK, {}},
        {u"Preposition", u"", u"Adverbish", u"", S_OK, {}},
        {u"Prepositional Phrase", u"", u"", u"", S_OK, {}},
        {u"Verb", u"vt", u"", u"", E_INVALIDARG, {}},
        {u"Adjective", u"", u"", u"Adj_Prep", E_INVALIDARG, {}},
        {u"Preposition", u"", u"Adverbial", u"", E_INVALIDARG, {}},
        {u"noun", u"", u"", u"", E_INVALIDARG, {}},
        {u"", u"", u"", u"", E_INVALIDARG, {}},
    };
    for (const Case& c : cases) {
        Texts items;
        EXPECT_EQ(Menu(c.pos, c.verb, c.preposition, c.adjective, &items), c.result)
            << text::ToUtf8(c.pos) << " " << text::ToUtf8(c.verb);
        EXPECT_EQ(items, c.items) << text::ToUtf8(c.pos) << " " << text::ToUtf8(c.verb);
    }
    // The missing result pointer decides the answer, although the names are null as well.
    EXPECT_EQ(helper->GetKanaPostpositionMenuForPOS(nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(EditorHelperTest, AnswersHowAJapaneseTranslationInflects)
{
    struct Case {
        const char16_t* pos;
        const char16_t* verb;
        const char16_t* adjective;
        const char16_t* japanese;
        HRESULT result;
        JPOSChoices choice;
        Texts candidates;
    };
    const char16_t* noVerb = u"AdvancedVerbSubtype_NotApplicable";
    // Unlike the menu, this call also checks subtypes of other parts of speech, so a noun with a
    // bogus verb subtype is refused. 書く has two possible past forms and both come back to choose
    // from; 見る needs no question. An ending that cannot inflect, as in abc, is an answer with
    // S_OK, not a failure.
    const Case cases[] = {
        {u"Verb", u"VT", u"Adj_NotApplicable", u"書く", S_OK, eJPOSChoices_OK, {u"書いた", u"書った"}},
        {u"Verb", u"VT", u"Adj_NotApplicable", u"見る", S_OK, eJPOSChoices_NoQuery, {}},
        {u"Verb", u"VI", u"Adj_NotApplicable", u"abc", S_OK, eJPOSChoices_BADENDING, {}},
        {u"Noun", noVerb, u"Adj_NotApplicable", u"本", S_OK, eJPOSChoices_NoQuery, {}},
        {u"Noun", u"bogus", u"Adj_NotApplicable", u"本", E_INVALIDARG, eJPOSChoices_Other, {}},
        {u"Verb", u"VT", u"Adj_Plain", u"書く", E_INVALIDARG, eJPOSChoices_Other, {}},
        {u"Nouns", noVerb, u"Adj_NotApplicable", u"本", E_INVALIDARG, eJPOSChoices_Other, {}},
    };
    for (const Case& c : cases) {
        JPOSChoices choice = eJPOSChoices_Other;
        Texts candidates;
        EXPECT_EQ(Choices(c.pos, c.verb, c.adjective, c.japanese, &choice, &candidates), c.result)
            << text::ToUtf8(c.japanese);
        EXPECT_EQ(choice, c.choice) << text::ToUtf8(c.japanese);
        EXPECT_EQ(candidates, c.candidates) << text::ToUtf8(c.japanese);
    }
    JPOSChoices choice = eJPOSChoices_Other;
    Texts candidates;
    EXPECT_EQ(Choices(u"Verb", u"VT", u"Adj_NotApplicable", u"書く", &choice, &candidates, u"Adverbial"),
              E_INVALIDARG);
}

} // namespace
} // namespace enja
