// What the markup chains read of a translation's preferences: whether the document is
// HTML or SGML (either selects the markup chains), the markup scheme file of SGML
// documents and the base address of an HTML page; and the scheme a chain loads for them.
// The engine server implements it over the engine's preferences.
#pragma once

#include <string>

namespace framework {

class ITranslationErrorHelper;
class MarkupTags;
class TokenTextTable;

class MarkupPreferences {
public:
    virtual ~MarkupPreferences() = default;
    virtual bool IsHTMLDocument() const = 0;
    virtual bool IsSGMLDocument() const = 0;
    // A path or a "file:///" URL; empty when none is set.
    virtual std::u16string MarkupSchemeFilePath() const = 0;
    virtual std::u16string HTMLBaseAddress() const = 0;
};

// The scheme of the document: the built-in HTML scheme for HTML, else the preferences'
// scheme file as a "file:///" URL; empty when there is none.
std::u16string MarkupSchemeUrl(const MarkupPreferences& preferences);

// Loads the document's scheme into a chain's tag table, lending it the chain's text table.
void LoadDocumentScheme(MarkupTags& tags, const MarkupPreferences& preferences, TokenTextTable* textTable,
                        ITranslationErrorHelper* errors);

} // namespace framework
