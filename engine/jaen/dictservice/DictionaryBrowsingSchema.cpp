/*
 * Serves a client the fixed description of what an entry can contain. Each method writes a
 * constant or a vocabulary table into the caller's out value, and the object holds no state of its
 * own, so calls may come in any order.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingSchema.h"

#include "engine/jaen/dictservice/BrowsingVocabulary.h"
#include "engine/jaen/dictservice/ServiceValues.h"
#include "engine/server/MethodBoundary.h"

namespace jaen {

namespace {

// A list holding one empty name, which is not the same as an empty list: the client receives one
// element for slots and for atoms.
const std::vector<std::u16string> kOneEmptyName{u""};

// Shared by the source and translation sides; both ignore the part of speech they are asked about
// and answer 1.
HRESULT AlwaysShown(LONG* show)
{
    if (show == nullptr)
        return E_POINTER;
    *show = 1;
    return S_OK;
}

} // namespace

HRESULT DictionaryBrowsingSchema::get_SourceLanguage(BSTR* language)
{
    return server::EngineMethod([&] { PutText(u"Japanese", language); });
}

HRESULT DictionaryBrowsingSchema::get_TranslationLanguage(BSTR* language)
{
    return server::EngineMethod([&] { PutText(u"English", language); });
}

HRESULT DictionaryBrowsingSchema::get_SourcePOSVector(VARIANT* posNames)
{
    return server::EngineMethod([&] { PutTexts(SourcePartsOfSpeech(), posNames); });
}

HRESULT DictionaryBrowsingSchema::get_SourceInflectionNames(BSTR, VARIANT* inflectionNames)
{
    // Built on the first call and shared by later ones. The part of speech argument is unused, so
    // a verb and a noun both get this one name.
    static const std::vector<std::u16string> baseForm{u"Base Form"};
    return server::EngineMethod([&] { PutTexts(baseForm, inflectionNames); });
}

HRESULT DictionaryBrowsingSchema::get_SourceInflectionNamePreferredShown(BSTR, LONG* show)
{
    return AlwaysShown(show);
}

HRESULT DictionaryBrowsingSchema::get_TranslationPOSVector(VARIANT* posNames)
{
    return server::EngineMethod([&] { PutTexts(TranslationPartsOfSpeech(), posNames); });
}

HRESULT DictionaryBrowsingSchema::get_TranslationInflectionNames(BSTR transPosName, VARIANT* inflectionNames)
{
    // The one answer here that depends on its argument: the translation part of speech selects the
    // list of names.
    return server::EngineMethod(
        [&] { PutTexts(TranslationInflectionNames(TextOf(transPosName)), inflectionNames); });
}

HRESULT DictionaryBrowsingSchema::get_TranslationInflectionNamePreferredShown(BSTR, LONG* show)
{
    return AlwaysShown(show);
}

HRESULT DictionaryBrowsingSchema::get_SemanticSlotNames(BSTR, VARIANT* SemanticSlotNames)
{
    return server::EngineMethod([&] { PutTexts(kOneEmptyName, SemanticSlotNames); });
}

HRESULT DictionaryBrowsingSchema::get_SemanticAtomNames(VARIANT* SemanticAtomNames)
{
    return server::EngineMethod([&] { PutTexts(kOneEmptyName, SemanticAtomNames); });
}

} // namespace jaen
