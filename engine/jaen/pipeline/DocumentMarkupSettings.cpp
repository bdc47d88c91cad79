#include "engine/jaen/pipeline/DocumentMarkupSettings.h"

#include "common/services/TranslationPreferencesRef.h"
#include "common/prefs/SharedPrefFiles.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "platform/text/Conversion.h"

#include <cstdlib>

namespace jaen {
namespace {

bool Switch(const std::u16string& value) { return std::atoi(text::ToUtf8(value).c_str()) != 0; }

} // namespace

std::u16string SGMLSchemeURL(const std::u16string& publicDocTypeId)
{
    std::u16string path;
    if (!client::GetSGMLCatalogFilePath(publicDocTypeId, path) || path.empty())
        return {};
    return framework::MarkupSchemeReader::FileUrlOf(path);
}

DocumentMarkupSettings::DocumentMarkupSettings(IUnknown* preferences)
{
    const client::TranslationPreferencesRef ref(preferences);
    html = Switch(ref.GetPreference(std::u16string_view(u"HTML")));
    if (html) {
        htmlBaseUrl = ref.GetPreference(std::u16string_view(u"HTMLBaseURL"));
        htmlLinkPrefix = ref.GetPreference(std::u16string_view(u"HTMLLinkPrefix"));
    }
    sgml = Switch(ref.GetPreference(std::u16string_view(u"SGML")));
    sgmlPublicDocTypeId = text::ToUtf16(ref.GetPreference(std::string_view("SGMLPublicDocTypeID")), 932);
    const std::u16string prefixes = ref.GetPreference(std::u16string_view(u"HandleInputEMailPrefixes"));
    handleInputEMailPrefixes = prefixes.empty() || Switch(prefixes);
}

std::u16string DocumentMarkupSettings::MarkupSchemeFilePath() const
{
    if (!sgml || sgmlPublicDocTypeId.empty())
        return {};
    return SGMLSchemeURL(sgmlPublicDocTypeId);
}

} // namespace jaen
