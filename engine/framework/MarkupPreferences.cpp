#include "engine/framework/MarkupPreferences.h"

#include "engine/framework/MarkupSchemeReader.h"

namespace framework {

std::u16string MarkupSchemeUrl(const MarkupPreferences& preferences)
{
    if (preferences.IsHTMLDocument())
        return u"builtin://HTMLMarkup";
    return MarkupSchemeReader::FileUrlOf(preferences.MarkupSchemeFilePath());
}

void LoadDocumentScheme(MarkupTags& tags, const MarkupPreferences& preferences, TokenTextTable* textTable,
                        ITranslationErrorHelper* errors)
{
    const std::u16string url = MarkupSchemeUrl(preferences);
    if (!url.empty())
        MarkupSchemeReader::Load(tags, url, textTable, errors);
}

} // namespace framework
