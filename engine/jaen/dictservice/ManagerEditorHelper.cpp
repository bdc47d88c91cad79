/*
 * Implements the browsing manager's COM getters that supply an editor with names, values and
 * display texts. Most of them convert their BSTR arguments, ask one helper function and write its
 * answer to the output argument; the two for valid parts of speech ask the library through a
 * short-lived session opened on the manager's preferences. Each body runs inside
 * server::EngineMethod, whose result is the HRESULT the caller gets.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/AttributeDisplay.h"
#include "engine/jaen/dictservice/EditorTables.h"
#include "engine/jaen/dictservice/ServiceValues.h"
#include "engine/server/MethodBoundary.h"

namespace jaen {

HRESULT DictionaryBrowsingManager::get_SourceAttrNames(BSTR srcPOS, VARIANT* names)
{
    return server::EngineMethod([&] { PutTexts(SourceAttrNames(TextOf(srcPOS)), names); });
}

HRESULT DictionaryBrowsingManager::get_SourceAttrValues(BSTR srcPOS, BSTR attrName, VARIANT* values)
{
    return server::EngineMethod([&] { PutTexts(SourceAttrValues(TextOf(srcPOS), TextOf(attrName)), values); });
}

HRESULT DictionaryBrowsingManager::get_SourceAttrDefaultValue(BSTR srcPOS, BSTR attrName, BSTR* value)
{
    return server::EngineMethod([&] { PutText(SourceAttrDefaultValue(TextOf(srcPOS), TextOf(attrName)), value); });
}

HRESULT DictionaryBrowsingManager::get_TranslationPOSNames(BSTR srcPOS, VARIANT* names)
{
    return server::EngineMethod([&] { PutTexts(TranslationPOSNames(TextOf(srcPOS)), names); });
}

HRESULT DictionaryBrowsingManager::get_TranslationAttrNames(BSTR trgPOS, VARIANT* names)
{
    return server::EngineMethod([&] { PutTexts(TranslationAttrNames(TextOf(trgPOS)), names); });
}

HRESULT DictionaryBrowsingManager::get_TranslationAttrValues(BSTR trgPOS, BSTR attrName, VARIANT* values)
{
    return server::EngineMethod([&] { PutTexts(TranslationAttrValues(TextOf(trgPOS), TextOf(attrName)), values); });
}

HRESULT DictionaryBrowsingManager::get_TranslationAttrDefaultValue(BSTR trgPOS, BSTR attrName, BSTR* value)
{
    return server::EngineMethod(
        [&] { PutText(TranslationAttrDefaultValue(TextOf(trgPOS), TextOf(attrName)), value); });
}

// The source text plays no part in how a source value is shown.
HRESULT DictionaryBrowsingManager::get_SourceAttributeForUI(BSTR, BSTR srcPOS, BSTR attrName, BSTR attrValue,
                                                            BSTR* shown)
{
    return server::EngineMethod(
        [&] { PutText(SourceAttributeForUI(TextOf(srcPOS), TextOf(attrName), TextOf(attrValue)), shown); });
}

// Unlike the source getter, this one passes the text itself on, so the shown form can depend on
// the translation as well as on its attribute.
HRESULT DictionaryBrowsingManager::get_TranslationAttributeForUI(BSTR trgText, BSTR trgPOS, BSTR attrName,
                                                                 BSTR attrValue, BSTR* shown)
{
    return server::EngineMethod([&] {
        PutText(TranslationAttributeForUI(TextOf(trgText), TextOf(trgPOS), TextOf(attrName), TextOf(attrValue)),
                shown);
    });
}

HRESULT DictionaryBrowsingManager::get_ValidSourcePOS(BSTR srcText, VARIANT* partsOfSpeech)
{
    return server::EngineMethod([&] {
        std::vector<std::u16string> names;
        {
            // The inner block ends the session before the answer is written out; the list is
            // declared outside it so that it outlives the session.
            EngineSession session(preferences_.Get(), 0, false);
            names = session.GetValidSourcePOS(TextOf(srcText));
        }
        // Reached only when the library call has returned; an exception leaves the lambda earlier,
        // before anything is written to the output.
        PutTexts(names, partsOfSpeech);
    });
}

HRESULT DictionaryBrowsingManager::get_ValidSourceSubPOS(BSTR srcText, BSTR srcPOS, VARIANT* subPartsOfSpeech)
{
    return server::EngineMethod([&] {
        std::vector<std::u16string> names;
        {
            // The entry check judges source attributes by this same library call with the same
            // session arguments; changing them in one place only could make the offered and the
            // accepted values differ.
            EngineSession session(preferences_.Get(), 0, false);
            names = session.GetValidSourceSubPOS(TextOf(srcText), TextOf(srcPOS));
        }
        PutTexts(names, subPartsOfSpeech);
    });
}

} // namespace jaen
