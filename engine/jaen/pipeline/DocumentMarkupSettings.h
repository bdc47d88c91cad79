// The markup settings of one request, read from its preferences: whether the text is HTML
// or SGML, the HTML page's base address and link prefix, the SGML document type, and
// whether e-mail quotation marks are blanked. As the framework's MarkupPreferences it names
// the scheme a markup chain loads: the built-in HTML scheme, or the scheme file the SGML
// catalog registers for the document type.
#pragma once

#include "engine/framework/MarkupPreferences.h"
#include "platform/com/Unknown.h"

#include <string>

namespace jaen {

// The "file:///" URL of the scheme the SGML catalog registers for a public document type;
// empty when none is registered.
std::u16string SGMLSchemeURL(const std::u16string& publicDocTypeId);

struct DocumentMarkupSettings : public framework::MarkupPreferences {
    // Throws the failures of preference reads; an absent preference reads as empty.
    explicit DocumentMarkupSettings(IUnknown* preferences);

    bool IsHTMLDocument() const override { return html; }
    bool IsSGMLDocument() const override { return sgml; }
    std::u16string MarkupSchemeFilePath() const override;
    std::u16string HTMLBaseAddress() const override { return htmlBaseUrl; }

    bool html = false;
    std::u16string htmlBaseUrl;    // only with html
    std::u16string htmlLinkPrefix; // only with html
    bool sgml = false;
    std::u16string sgmlPublicDocTypeId;
    bool handleInputEMailPrefixes = true; // an empty value counts as on
};

} // namespace jaen
