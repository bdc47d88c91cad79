// Reads a markup scheme into a tag table: the scheme built into the program
// ("builtin://" and its name) or a scheme file ("file:///" and its path). Parsed schemes
// are kept in a process-wide cache, so that each translation copies a table instead of
// parsing again; a file is parsed again when its last-write time changes. Problems go to
// the translation's error helper, and the table keeps what was read.
#pragma once

#include "engine/framework/MarkupTags.h"
#include "engine/framework/MarkupTagsTokenizer.h"

#include <optional>
#include <string>
#include <string_view>

namespace framework {

class ITranslationErrorHelper;
class MarkupTags;
class TokenTextTable;

// The messages of the scheme reader, with their severities.
enum MarkupSchemeError : std::int32_t {
    kSchemeFileNotFound = 27,
    kSchemeUnrecognizedInput = 28,
    kSchemeNotFullyRead = 29,
    kSchemeUnrecognizedAttribute = 30,
    kSchemeEmptyAndAtomic = 31,
};
inline constexpr std::int32_t kSchemeNotFoundSeverity = 3;
inline constexpr std::int32_t kSchemeWarningSeverity = 2;

class MarkupSchemeReader {
public:
    // Fills `tags` from the scheme the URL names and lends it `textTable`. An empty URL,
    // or one of another kind, loads nothing. `errors` may be null.
    static void Load(MarkupTags& tags, std::u16string_view url, TokenTextTable* textTable,
                     ITranslationErrorHelper* errors);

    // Parses a scheme's text (code page 1252) into `tags`; `source` names the scheme in
    // messages.
    static void Parse(MarkupTags& tags, std::string_view bytes, std::u16string_view source,
                      ITranslationErrorHelper* errors);

    // The path of a "file:///" URL: what follows the prefix, with a "/" in front when it
    // has none. Nothing for other URLs.
    static std::optional<std::u16string> FilePathOf(std::u16string_view url);
    // A path as a "file:///" URL; a URL is returned as it is.
    static std::u16string FileUrlOf(std::u16string_view pathOrUrl);

private:
    MarkupSchemeReader(std::u16string text, MarkupTags& tags, std::u16string_view source,
                       ITranslationErrorHelper* errors);
    void ParseItems();
    SchemeToken Next(std::u16string& text);
    void PushBack(SchemeToken token, std::u16string text);
    void ReadTagDefinition(std::u16string_view openingTag);
    void ReadGlobalTranslateList();
    void ReadCharacterReference(std::u16string_view tag);
    void ReadWordList(NameSet& names);
    void Warn(std::int32_t code, std::u16string_view argument);

    MarkupTagsTokenizer tokenizer_;
    std::optional<std::pair<SchemeToken, std::u16string>> pushedBack_;
    MarkupTags& tags_;
    std::u16string_view source_;
    ITranslationErrorHelper* errors_;
};

} // namespace framework
