#include "engine/jaen/TranslationResultReader.h"

#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"
#include "platform/text/Width.h"

#include <filesystem>

namespace jaen {
namespace {

constexpr int kEndOfWords = -81;

std::u16string Wide(const char* sjis) { return sjis ? text::ToUtf16(sjis, 932) : std::u16string(); }

bool Blank(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u'\u3000'; }

// The file name of a dictionary name without folder and extension, and its extension.
std::pair<std::u16string, std::u16string> SplitName(std::u16string_view name)
{
    std::size_t slash = name.find_last_of(u"/\\:");
    std::u16string file(slash == std::u16string_view::npos ? name : name.substr(slash + 1));
    std::size_t dot = file.rfind(u'.');
    if (dot == std::u16string::npos)
        return {file, u""};
    return {file.substr(0, dot), file.substr(dot)};
}

} // namespace

int CountAlignedChars(std::u16string_view text, std::u16string_view sentence)
{
    int count = 0;
    std::size_t s = 0;
    for (std::size_t t = 0; t < text.size() && s < sentence.size(); ++t) {
        char16_t c = text[t];
        if (c == sentence[s] || (c == u'\u2500' && sentence[s] == u'\uFF0D') || c == u'\t' || c == u'\u309B' ||
            c == u'\u309C')
            ++s;
        ++count;
    }
    return count;
}

std::uint32_t PartOfSpeechCode(std::string_view sjisName)
{
    std::u16string n = text::ToUtf16(sjisName, 932);
    auto first = [&](char16_t c) { return !n.empty() && n[0] == c; };
    if (n == u"名") return 1;
    if (n == u"固名" || (n.size() > 1 && n[1] == u'固')) return 2;
    if (n == u"サ名" || n == u"両名") return 3;
    if (n == u"動" || first(u'五') || first(u'下') || first(u'上') || first(u'か') || first(u'さ')) return 4;
    if (n == u"形") return 5;
    if (n == u"形動" || n == u"容") return 6;
    if (n == u"副" || first(u'副')) return 7;
    if (n == u"接続" || n == u"接") return 8;
    if (n == u"連体" || first(u'連')) return 9;
    if (n == u"接頭" || first(u'頭')) return 11;
    if (n == u"別尾") return 13;
    if (n == u"接尾" || first(u'尾')) return 12;
    if (n == u"冠") return 10;
    if (n == u"機能") return 14;
    return 0;
}

std::u16string LeadingBlanksW(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        if (!Blank(c))
            break;
        out += c == u'\u3000' ? u' ' : c;
    }
    return out;
}

std::string ToFullWidthSjis(std::string_view sjis)
{
    return text::FromUtf16(text::ToFullWidth(text::ToUtf16(sjis, 932), text::WidthClasses::All), 932);
}

std::uint32_t TranslationResultReader::FindDictionaryIndex(std::string_view sjisName, std::u16string_view extension) const
{
    std::u16string wantedExtension = text::AsciiToLower(extension);
    std::string wantedName = text::AsciiToLower(sjisName);
    for (std::size_t i = 0; i < dictionaries_.size(); ++i) {
        auto [base, ext] = SplitName(dictionaries_[i]);
        if (text::AsciiToLower(ext) != wantedExtension)
            continue;
        if (wantedExtension == u".sdje" || text::AsciiToLower(text::FromUtf16(base, 932)) == wantedName)
            return static_cast<std::uint32_t>(i);
    }
    return kNoDictionary;
}

std::uint32_t TranslationResultReader::DictionaryIndexOfTag(const char* tag, const MtTag* table) const
{
    if (!tag || !table)
        return kNoDictionary;
    std::string_view t(tag);
    std::size_t open = t.find('('), close = t.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || open > close)
        return FindDictionaryIndex("", u".SDJE");
    std::string key(t.substr(open + 1, close - open - 1));
    std::string value;
    for (const MtTag* entry = table; entry->key && *entry->key; ++entry) {
        if (text::AsciiCompareNoCase(entry->key, key) == 0) {
            value = entry->value ? entry->value : "";
            break;
        }
    }
    if (key.empty() || value.empty())
        return kNoDictionary;
    switch (key[0]) {
    case 'c': return FindDictionaryIndex("", u".SDJE");
    case 't': return FindDictionaryIndex(value, u".WQTJE");
    case 'u': return FindDictionaryIndex(value, u".WQUJE");
    default: return kNoDictionary;
    }
}

std::u16string TranslationResultReader::ReadMemoryHit(std::u16string_view workText, std::u16string_view comparison,
                                                      std::u16string output, const MtSentenceResult& record,
                                                      std::vector<DictSourceEntry>* entries) const
{
    std::u16string target;
    if (record.foundInMemory) {
        target = Wide(record.translation);
    } else {
        const char* made = nullptr;
        library_.mt_tm_make_tgt(1, record.source, &made, record.similarSource, record.similarTarget);
        target = made && *made ? Wide(made) : Wide(record.similarTarget);
    }
    if (!entries)
        return target;
    const std::size_t lead = output.size();
    int span = CountAlignedChars(comparison.substr(lead), Wide(record.source));
    std::string spanSjis = text::FromUtf16(workText.substr(lead, static_cast<std::size_t>(span)), 932);
    MtTmHit hit{};
    library_.mt_tm_find_str_ex(1, 0, record.foundInMemory ? 100 : record.fuzzyScore, spanSjis.c_str(), &hit);
    std::string memory = hit.similarity && hit.memoryName ? hit.memoryName : "";
    DictSourceEntry entry;
    entry.sourceStart = static_cast<std::uint32_t>(lead);
    entry.sourceLength = static_cast<std::uint32_t>(span);
    entry.targetStart = static_cast<std::uint32_t>(output.size());
    entry.targetLength = static_cast<std::uint32_t>(target.size());
    entry.srcPos = record.foundInMemory ? 65001 : 65002 + static_cast<std::uint32_t>(record.fuzzyScore);
    entry.dictId = FindDictionaryIndex(memory, u".WQMJE");
    entry.dictWordLen = -1;
    entries->push_back(entry);
    return output + target;
}

std::u16string TranslationResultReader::ReadTranslationResult(std::u16string_view workText, std::string_view sjisText,
                                                              int resultIndex, const MtSentenceResult& record,
                                                              std::vector<DictSourceEntry>* entries) const
{
    const std::u16string comparison = text::ToUtf16(ToFullWidthSjis(sjisText), 932);
    std::u16string output = LeadingBlanksW(workText);
    const std::size_t lead = output.size();
    if (record.foundInMemory || record.fuzzyScore)
        return ReadMemoryHit(workText, comparison, output, record, entries);
    if (!entries)
        return Wide(record.translation);
    std::size_t consumed = 0;
    for (const MtSourceWord* word = record.sourceWords; word && word->text && word->id != kEndOfWords; ++word) {
        std::size_t from = std::min(comparison.size(), lead + consumed);
        int span = CountAlignedChars(std::u16string_view(comparison).substr(from), Wide(word->text));
        std::u16string prefix;
        for (const MtTargetWord* target = record.targetWords; target && target->text; ++target) {
            if (target->sourceId == word->id) {
                DictSourceEntry entry;
                entry.sourceStart = static_cast<std::uint32_t>(lead + consumed);
                entry.sourceLength = static_cast<std::uint32_t>(span);
                entry.targetStart = static_cast<std::uint32_t>(output.size() + prefix.size());
                entry.targetLength = static_cast<std::uint32_t>(Wide(target->text).size());
                entry.srcPos = PartOfSpeechCode(word->partOfSpeech ? word->partOfSpeech : "");
                entry.dictId = DictionaryIndexOfTag(target->tag, record.tags);
                entry.dictWordLen = resultIndex;
                entries->push_back(entry);
                break;
            }
            prefix += Wide(target->text);
        }
        consumed += static_cast<std::size_t>(span);
    }
    return output + Wide(record.translation);
}

} // namespace jaen
