/*
 * Answers questions about a list of engine descriptions that is passed in, and holds no state of
 * its own. The caller names the text to compare or collect by a pointer to one of the
 * description's getters, so one filter serves language pairs and version-independent names alike.
 * Filtering keeps the list order, and the search for the latest version depends on it. The last
 * two functions pack a result into a VARIANT for the interface.
 */
#include "locator/LocatorQueries.h"

#include "platform/com/VariantArray.h"

namespace locator {

std::vector<std::u16string> TextsOf(const SpecificationList& engines, SpecificationText text)
{
    std::vector<std::u16string> texts;
    texts.reserve(engines.size());
    for (const client::TranslationEngineSpecificationRef& engine : engines)
        texts.push_back((engine.*text)());
    return texts;
}

SpecificationList Matching(const SpecificationList& engines, SpecificationText text, std::u16string_view wanted)
{
    SpecificationList matching;
    for (const client::TranslationEngineSpecificationRef& engine : engines) {
        if ((engine.*text)() == wanted)
            matching.push_back(engine);
    }
    return matching;
}

std::optional<client::TranslationEngineSpecificationRef> FindLatestInList(const SpecificationList& engines,
                                                                         std::u16string_view name)
{
    const SpecificationList versions =
        Matching(engines, &client::TranslationEngineSpecificationRef::GetVersionIndependentFullName, name);
    if (versions.empty())
        return std::nullopt;
    return versions.back();
}

std::optional<client::TranslationEngineSpecificationRef> FindByFullName(const SpecificationList& engines,
                                                                       std::u16string_view fullName)
{
    for (const client::TranslationEngineSpecificationRef& engine : engines) {
        if (engine.GetFullName() == fullName)
            return engine;
    }
    return std::nullopt;
}

HRESULT MakeStringArray(const std::vector<std::u16string>& texts, VARIANT* value)
{
    return com::MakeVariantArray(texts, VT_VARIANT, value);
}

HRESULT MakeSpecificationArray(const SpecificationList& engines, VARIANT* value)
{
    // These pointers carry no references of their own; `engines` has to stay alive until the array
    // is built.
    std::vector<IDispatch*> objects;
    objects.reserve(engines.size());
    for (const client::TranslationEngineSpecificationRef& engine : engines)
        objects.push_back(engine.Dispatch());
    return com::MakeVariantArray(objects, value);
}

} // namespace locator
