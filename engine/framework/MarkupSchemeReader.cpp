#include "engine/framework/MarkupSchemeReader.h"

#include "engine/framework/BuiltinMarkupSchemes.h"
#include "engine/framework/MarkupTags.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TranslationErrorHelper.h"
#include "platform/base/CriticalSection.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace framework {

namespace {

constexpr std::u16string_view kBuiltinPrefix = u"builtin://";
constexpr std::u16string_view kFilePrefix = u"file:///";
constexpr unsigned kSchemeCodePage = 1252;

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && text::AsciiCompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// Parsed schemes by key (the upper-cased name of a built-in scheme, or a file's path),
// with the file's last-write time (0 for built-in schemes).
class SchemeCache {
public:
    struct Entry {
        std::int64_t lastWriteTime;
        std::shared_ptr<const MarkupTags> tables;
    };

    std::optional<Entry> Find(const std::u16string& key)
    {
        base::CriticalSectionLock hold(lock_);
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return std::nullopt;
        return found->second;
    }
    void Remove(const std::u16string& key)
    {
        base::CriticalSectionLock hold(lock_);
        entries_.erase(key);
    }
    void Insert(const std::u16string& key, std::int64_t lastWriteTime, const MarkupTags& tables)
    {
        std::shared_ptr<const MarkupTags> copy = tables.Clone();
        base::CriticalSectionLock hold(lock_);
        entries_.emplace(key, Entry{lastWriteTime, std::move(copy)});
    }

private:
    base::CriticalSection lock_;
    std::map<std::u16string, Entry> entries_;
};

SchemeCache& Cache()
{
    static SchemeCache cache;
    return cache;
}

void Report(ITranslationErrorHelper* errors, std::int32_t code, std::u16string_view argument)
{
    if (errors == nullptr)
        return;
    const std::int32_t severity = code == kSchemeFileNotFound ? kSchemeNotFoundSeverity : kSchemeWarningSeverity;
    errors->LogError(severity, code, argument);
}

std::optional<std::int64_t> LastWriteTime(const std::filesystem::path& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

// The bytes of a file and whether all of them could be read; nothing when it cannot be
// opened as a file.
std::optional<std::pair<std::string, bool>> ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return std::nullopt;
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool complete = bytes.size() == size;
    return std::make_pair(std::move(bytes), complete);
}

void LoadBuiltin(MarkupTags& tags, std::u16string_view name, ITranslationErrorHelper* errors)
{
    const std::u16string key = text::AsciiToUpper(name);
    if (const auto cached = Cache().Find(key)) {
        tags.CopyTablesFrom(*cached->tables);
        return;
    }
    const auto bytes = FindBuiltinMarkupScheme(key);
    if (!bytes || bytes->empty()) {
        Report(errors, kSchemeFileNotFound, name);
        return;
    }
    MarkupSchemeReader::Parse(tags, *bytes, name, errors);
    Cache().Insert(key, 0, tags);
}

void LoadFile(MarkupTags& tags, const std::u16string& path, ITranslationErrorHelper* errors)
{
    const std::filesystem::path file(path);
    const auto lastWriteTime = LastWriteTime(file);
    if (!lastWriteTime) {
        Cache().Remove(path);
        Report(errors, kSchemeFileNotFound, path);
        return;
    }
    if (const auto cached = Cache().Find(path)) {
        if (cached->lastWriteTime == *lastWriteTime) {
            tags.CopyTablesFrom(*cached->tables);
            return;
        }
        Cache().Remove(path);
    }
    const auto read = ReadWholeFile(file);
    if (!read || !read->second)
        Report(errors, kSchemeNotFullyRead, path);
    if (!read)
        return;
    MarkupSchemeReader::Parse(tags, read->first, path, errors);
    if (read->second)
        Cache().Insert(path, *lastWriteTime, tags);
}

} // namespace

void MarkupSchemeReader::Load(MarkupTags& tags, std::u16string_view url, TokenTextTable* textTable,
                              ITranslationErrorHelper* errors)
{
    if (StartsWithNoCase(url, kBuiltinPrefix))
        LoadBuiltin(tags, url.substr(kBuiltinPrefix.size()), errors);
    else if (const auto path = FilePathOf(url))
        LoadFile(tags, *path, errors);
    else
        return;
    tags.SetTextTable(textTable);
}

std::optional<std::u16string> MarkupSchemeReader::FilePathOf(std::u16string_view url)
{
    if (!StartsWithNoCase(url, kFilePrefix))
        return std::nullopt;
    std::u16string path(url.substr(kFilePrefix.size()));
    if (!path.starts_with(u'/'))
        path.insert(path.begin(), u'/');
    return path;
}

std::u16string MarkupSchemeReader::FileUrlOf(std::u16string_view pathOrUrl)
{
    if (pathOrUrl.empty() || StartsWithNoCase(pathOrUrl, kFilePrefix) || StartsWithNoCase(pathOrUrl, kBuiltinPrefix))
        return std::u16string(pathOrUrl);
    return std::u16string(kFilePrefix) + std::u16string(pathOrUrl);
}

void MarkupSchemeReader::Parse(MarkupTags& tags, std::string_view bytes, std::u16string_view source,
                               ITranslationErrorHelper* errors)
{
    MarkupSchemeReader reader(text::ToUtf16(bytes, kSchemeCodePage), tags, source, errors);
    reader.ParseItems();
}

MarkupSchemeReader::MarkupSchemeReader(std::u16string text, MarkupTags& tags, std::u16string_view source,
                                       ITranslationErrorHelper* errors)
    : tokenizer_(std::move(text)), tags_(tags), source_(source), errors_(errors)
{
}

void MarkupSchemeReader::ParseItems()
{
    std::u16string text;
    for (;;) {
        switch (Next(text)) {
        case SchemeToken::End:
            return;
        case SchemeToken::Comment:
        case SchemeToken::WhiteSpace:
        case SchemeToken::RootTag:
            break;
        case SchemeToken::TagOpen:
            ReadTagDefinition(text);
            break;
        case SchemeToken::TranslateAttributesOpen:
            ReadGlobalTranslateList();
            break;
        case SchemeToken::CharRef:
            ReadCharacterReference(text);
            break;
        default:
            Warn(kSchemeUnrecognizedInput, text);
            break;
        }
    }
}

SchemeToken MarkupSchemeReader::Next(std::u16string& text)
{
    if (pushedBack_) {
        const SchemeToken token = pushedBack_->first;
        text = std::move(pushedBack_->second);
        pushedBack_.reset();
        return token;
    }
    return tokenizer_.NextToken(text);
}

void MarkupSchemeReader::PushBack(SchemeToken token, std::u16string text)
{
    pushedBack_.emplace(token, std::move(text));
}

void MarkupSchemeReader::Warn(std::int32_t code, std::u16string_view argument)
{
    Report(errors_, code, argument);
}

namespace {

// The attributes of a keyword tag's text: the pieces after the keyword, separated by
// white space, up to the closing ">".
std::vector<std::u16string_view> AttributesOf(std::u16string_view tag)
{
    if (tag.ends_with(u'>'))
        tag.remove_suffix(1);
    std::size_t at = 1;
    while (at < tag.size() && !IsSchemeWhiteSpace(tag[at]))
        ++at;
    std::vector<std::u16string_view> attributes;
    while (at < tag.size()) {
        while (at < tag.size() && IsSchemeWhiteSpace(tag[at]))
            ++at;
        const std::size_t start = at;
        while (at < tag.size() && !IsSchemeWhiteSpace(tag[at]))
            ++at;
        if (at > start)
            attributes.push_back(tag.substr(start, at - start));
    }
    return attributes;
}

bool IsNoCase(std::u16string_view text, std::u16string_view word)
{
    return text::AsciiCompareNoCase(text, word) == 0;
}

// What follows the first "=", without one pair of surrounding double quotes.
std::u16string_view ValueOf(std::u16string_view attribute)
{
    const std::size_t equals = attribute.find(u'=');
    std::u16string_view value = equals == std::u16string_view::npos ? std::u16string_view() : attribute.substr(equals + 1);
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// A "unicodehex" value: hexadecimal digits after an optional "x"; nothing when it holds
// any other character or does not fit 16 bits.
std::optional<char16_t> HexCharacter(std::u16string_view value)
{
    if (value.starts_with(u'x') || value.starts_with(u'X'))
        value.remove_prefix(1);
    if (value.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    for (char16_t c : value) {
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            return std::nullopt;
        number = number * 16 + digit;
        if (number > 0xFFFF)
            return std::nullopt;
    }
    return static_cast<char16_t>(number);
}

} // namespace

void MarkupSchemeReader::ReadTagDefinition(std::u16string_view openingTag)
{
    std::u16string name;
    TagInfo info;
    for (std::u16string_view attribute : AttributesOf(openingTag)) {
        if (StartsWithNoCase(attribute, u"name="))
            name = UpperCaseName(ValueOf(attribute));
        else if (IsNoCase(attribute, u"EMPTY"))
            info.empty = true;
        else if (IsNoCase(attribute, u"TREATASEMPTY"))
            info.treatAsEmpty = true;
        else if (IsNoCase(attribute, u"BREAKING"))
            info.breaking = true;
        else if (IsNoCase(attribute, u"DONTCOPY"))
            info.dontCopy = true;
        else if (IsNoCase(attribute, u"DONTTRANSLATE"))
            info.dontTranslate = true;
        else
            Warn(kSchemeUnrecognizedAttribute, attribute);
    }
    if (info.empty && info.treatAsEmpty) {
        Warn(kSchemeEmptyAndAtomic, name);
        info.empty = false;
    }
    std::u16string text;
    for (bool reading = true; reading;) {
        const SchemeToken token = Next(text);
        switch (token) {
        case SchemeToken::End:
        case SchemeToken::TagClose:
            reading = false;
            break;
        case SchemeToken::CanContainOpen:
            ReadWordList(info.canContain);
            break;
        case SchemeToken::RequiredContainersOpen:
            ReadWordList(info.requiredContainers);
            break;
        case SchemeToken::DontCopyAttributesOpen:
            ReadWordList(info.dontCopyAttributes);
            break;
        case SchemeToken::TranslateAttributesOpen:
            ReadWordList(info.translateAttributes);
            break;
        case SchemeToken::Comment:
        case SchemeToken::WhiteSpace:
        case SchemeToken::CanContainClose:
        case SchemeToken::RequiredContainersClose:
        case SchemeToken::DontCopyAttributesClose:
        case SchemeToken::TranslateAttributesClose:
            break;
        default:
            PushBack(token, std::move(text));
            reading = false;
            break;
        }
    }
    if (!name.empty())
        tags_.AddTag(name, std::move(info));
}

void MarkupSchemeReader::ReadGlobalTranslateList()
{
    NameSet names;
    ReadWordList(names);
    for (const std::u16string& name : names)
        tags_.AddGlobalTranslateAttribute(name);
    std::u16string text;
    const SchemeToken token = Next(text);
    if (token != SchemeToken::TranslateAttributesClose)
        PushBack(token, std::move(text));
}

void MarkupSchemeReader::ReadCharacterReference(std::u16string_view tag)
{
    std::u16string_view name;
    std::optional<char16_t> character;
    bool preserved = false;
    for (std::u16string_view attribute : AttributesOf(tag)) {
        if (StartsWithNoCase(attribute, u"NAME"))
            name = ValueOf(attribute);
        else if (StartsWithNoCase(attribute, u"UNICODEHEX"))
            character = HexCharacter(ValueOf(attribute));
        else if (StartsWithNoCase(attribute, u"PRESERVE"))
            preserved = true;
    }
    if (!name.empty() && character)
        tags_.AddReference(*character, name, preserved);
}

void MarkupSchemeReader::ReadWordList(NameSet& names)
{
    std::u16string text;
    for (;;) {
        const SchemeToken token = Next(text);
        if (token == SchemeToken::Word) {
            names.insert(UpperCaseName(text));
        } else if (token != SchemeToken::Comment && token != SchemeToken::WhiteSpace) {
            PushBack(token, std::move(text));
            return;
        }
    }
}

} // namespace framework
