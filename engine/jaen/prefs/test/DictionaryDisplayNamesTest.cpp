/*
 * Checks the shown dictionary names at two levels: through the preference object's COM interface,
 * with null arguments among the inputs, and by direct calls to PrettyTechDictionaryName with a
 * list made here, so that the lookup does not depend on the program's own list files.
 */
#include "engine/jaen/prefs/DictionaryDisplayNames.h"
#include "engine/jaen/prefs/TranslationPreferences.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace jaen {
namespace {

using NameMethod = HRESULT (IDictionaryNameInfo::*)(BSTR, BSTR, BSTR*);

TEST(JaEnDictionaryDisplayNames, EachKindShowsItsName)
{
    const auto preferences = TranslationPreferences::Create();
    com::ComPtr<IDictionaryNameInfo> names;
    // Asking for the interface by its IID also checks that the object exposes it to clients; the
    // calls below go through that pointer.
    ASSERT_EQ(static_cast<ITranslationPreferences2*>(preferences.Get())
                  ->QueryInterface(IID_IDictionaryNameInfo, names.ReleaseAndGetVoidAddress()),
              S_OK);
    // The language must match exactly, so "japanese" gives the English name. "LEARN_" loses its
    // "_" as a user dictionary, while "MEM_" keeps it as a translation memory. The technical row
    // uses English, which leaves the program's list unread.
    const struct {
        NameMethod method;
        const char16_t* file;
        const char16_t* language;
        std::u16string_view pretty;
    } cases[] = {
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"x.sdje", u"Japanese", u"Quillmark J to E システム辞書"},
        {&IDictionaryNameInfo::GetPrettySystemDictName, nullptr, u"japanese", u"Quillmark J to E System Dictionary"},
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"x.sdje", nullptr, u"Quillmark J to E System Dictionary"},
        {&IDictionaryNameInfo::GetPrettyUserDictName, u"file:///MINE.WQUJE", u"Japanese", u"MINE"},
        {&IDictionaryNameInfo::GetPrettyUserDictName, u"C:\\dicts\\LEARN_.WQUJE", nullptr, u"LEARN"},
        {&IDictionaryNameInfo::GetPrettyUserDictName, u"TWICE__.WQUJE", nullptr, u"TWICE_"},
        {&IDictionaryNameInfo::GetPrettyUserDictName, u"_", nullptr, u""},
        {&IDictionaryNameInfo::GetPrettyUserDictName, nullptr, nullptr, u""},
        {&IDictionaryNameInfo::GetPrettyUserTMAName, u"file:///MEM_.WQMJE", nullptr, u"MEM_"},
        {&IDictionaryNameInfo::GetPrettySEFDictName, u"/home/me/ENDS.SEFJE", nullptr, u"ENDS"},
        {&IDictionaryNameInfo::GetPrettyPreDictName, u"D:PRE.PREJE", nullptr, u"PRE"},
        {&IDictionaryNameInfo::GetPrettyPostDictName, u"POST.PSTJE", nullptr, u"POST"},
        {&IDictionaryNameInfo::GetPrettyTechDictName, u"file:///MEDICAL.WQTJE", u"English", u"MEDICAL"},
    };
    for (const auto& c : cases) {
        com::Bstr pretty;
        // A null table entry becomes a default Bstr, kept apart from a Bstr built from text.
        const com::Bstr file = c.file ? com::Bstr(c.file) : com::Bstr();
        const com::Bstr language = c.language ? com::Bstr(c.language) : com::Bstr();
        EXPECT_EQ((names.Get()->*c.method)(file.Get(), language.Get(), pretty.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(pretty.String(), c.pretty);
    }
    // A null result pointer gives E_POINTER here, not the E_INVALIDARG that get_DictionarySuffixes
    // returns.
    EXPECT_EQ(names->GetPrettyUserDictName(nullptr, nullptr, nullptr), E_POINTER);
}

TEST(JaEnDictionaryDisplayNames, ATechnicalDictionaryShowsItsListedNameInJapaneseOnly)
{
    // LAW.JTD is listed twice to show that the first entry wins: 法律, not 法律二. MEDICAL.JTD carries
    // a folder to show that only base names are compared, and MEDICALX below shows that a shared
    // beginning is not a match.
    const std::vector<TechnicalDictionary> listed = {{u"C:\\TECH\\MEDICAL.JTD", u"医学"}, {u"LAW.JTD", u"法律"},
                                                     {u"LAW.JTD", u"法律二"}};
    const struct {
        std::u16string_view file;
        bool japanese;
        std::u16string_view pretty;
    } cases[] = {
        {u"file:///medical.WQTJE", true, u"医学"},  {u"file:///LAW.WQTJE", true, u"法律"},
        {u"file:///LAW.WQTJE", false, u"LAW"},       {u"file:///OTHER.WQTJE", true, u"OTHER"},
        {u"file:///MEDICALX.WQTJE", true, u"MEDICALX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrettyTechDictionaryName(c.file, c.japanese, listed), c.pretty);
}

} // namespace
} // namespace jaen
