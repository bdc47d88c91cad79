/*
 * Answers questions about what a browser can show, from the vocabulary functions and the
 * UserSemantics label table; the object keeps no state, so calls need no order. Texts go out
 * through TextResult and lists through ListResult, and both refuse a null result pointer before
 * any work is done. A part-of-speech name passed in selects the list of inflections or slots that
 * comes back.
 */
#include "engine/enja/dictservice/DictionaryBrowsingSchema.h"

#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/dictservice/BrowsingVocabulary.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "platform/com/Bstr.h"

namespace enja {

namespace {

HRESULT TextResult(std::u16string_view text, BSTR* result)
{
    if (result == nullptr)
        return E_POINTER;
    return com::Bstr(text).CopyTo(result);
}

// The list comes as a callable, not a finished value, so that it is built inside GuardedCall: an
// exception while collecting names then becomes an HRESULT and does not cross the COM boundary.
template <class MakeList>
HRESULT ListResult(VARIANT* result, MakeList&& makeList)
{
    if (result == nullptr)
        return E_POINTER;
    return GuardedCall([&] { StringsToVariantArray(makeList(), result); });
}

} // namespace

HRESULT DictionaryBrowsingSchema::get_SourceLanguage(BSTR* language)
{
    return TextResult(u"English", language);
}

HRESULT DictionaryBrowsingSchema::get_TranslationLanguage(BSTR* language)
{
    return TextResult(u"Japanese", language);
}

HRESULT DictionaryBrowsingSchema::get_SourcePOSVector(VARIANT* posNames)
{
    return ListResult(posNames, [] { return BrowsingPartsOfSpeech(); });
}

HRESULT DictionaryBrowsingSchema::get_SourceInflectionNames(BSTR srcPosName, VARIANT* inflectionNames)
{
    return ListResult(inflectionNames, [&] { return SourceInflectionNamesFor(TextOf(srcPosName)); });
}

// The name is ignored and the answer is 1 for every English inflection; the Japanese counterpart
// below decides name by name.
HRESULT DictionaryBrowsingSchema::get_SourceInflectionNamePreferredShown(BSTR, LONG* show)
{
    if (show == nullptr)
        return E_POINTER;
    *show = 1;
    return S_OK;
}

HRESULT DictionaryBrowsingSchema::get_TranslationPOSVector(VARIANT* posNames)
{
    return ListResult(posNames, [] { return BrowsingPartsOfSpeech(); });
}

HRESULT DictionaryBrowsingSchema::get_TranslationInflectionNames(BSTR transPosName, VARIANT* inflectionNames)
{
    return ListResult(inflectionNames, [&] { return TranslationInflectionNamesFor(TextOf(transPosName)); });
}

HRESULT DictionaryBrowsingSchema::get_TranslationInflectionNamePreferredShown(BSTR inflectionName, LONG* show)
{
    if (show == nullptr)
        return E_POINTER;
    *show = TranslationInflectionShownByDefault(TextOf(inflectionName)) ? 1 : 0;
    return S_OK;
}

HRESULT DictionaryBrowsingSchema::get_SemanticSlotNames(BSTR srcPosName, VARIANT* SemanticSlotNames)
{
    return ListResult(SemanticSlotNames, [&] { return SemanticSlotNamesFor(TextOf(srcPosName)); });
}

// Names come in label order, so element i of the array is the name of label i, for i from 0 to
// count - 1.
HRESULT DictionaryBrowsingSchema::get_SemanticAtomNames(VARIANT* SemanticAtomNames)
{
    return ListResult(SemanticAtomNames, [] {
        NameList names;
        const int count = UserSemantics::GetLabelCount();
        for (int i = 0; i < count; ++i)
            names.push_back(UserSemantics::GetLabelName(i));
        return names;
    });
}

} // namespace enja
