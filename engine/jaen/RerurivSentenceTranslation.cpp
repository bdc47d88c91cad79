// The wrapper's sentence operations: translating a text with its word entries, and finding
// where its first sentence ends.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "engine/jaen/TranslationResultReader.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>
#include <array>

namespace jaen {
namespace {

constexpr std::uint32_t kFirstRuleMark = 65000;
constexpr std::uint32_t kFoundInMemory = 65001;

// The protected-span marks "┣" and "┫" as the library knows them: the unassigned codes
// 0x81B2 and 0x81B3. Only whole characters are replaced.
std::string WithLibraryMarks(std::string sjis)
{
    for (std::size_t i = 0; i < sjis.size(); i += text::SjisCharLength(sjis, i)) {
        if (i + 1 < sjis.size() && static_cast<unsigned char>(sjis[i]) == 0x84) {
            const unsigned char trail = static_cast<unsigned char>(sjis[i + 1]);
            if (trail == 0xB0 || trail == 0xB2) {
                sjis[i] = static_cast<char>(0x81);
                sjis[i + 1] = static_cast<char>(trail == 0xB0 ? 0xB2 : 0xB3);
            }
        }
    }
    return sjis;
}

// CR and LF that follow "！" or "？", directly or after other line ends, as blanks, so that
// the library ends the sentence at the mark.
std::u16string BlankLineBreaksAfterMarks(std::u16string text)
{
    bool afterMark = false;
    for (char16_t& c : text) {
        if (afterMark && (c == u'\r' || c == u'\n'))
            c = u' ';
        else
            afterMark = c == u'！' || c == u'？';
    }
    return text;
}

client::DictSourceEntry ToClientEntry(const DictSourceEntry& entry)
{
    return client::DictSourceEntry({entry.sourceStart, entry.sourceLength}, {entry.targetStart, entry.targetLength},
                                   entry.dictId, static_cast<std::uint32_t>(entry.dictWordLen), entry.srcPos,
                                   entry.trgPos);
}

// One entry over the whole of a sentence that rules changed.
client::DictSourceEntry RuleChangedEntry(std::u16string_view source, std::u16string_view target,
                                         const std::vector<DictSourceEntry>& collected, bool preEdited,
                                         bool postEdited)
{
    const auto lead = [](std::u16string_view text) { return static_cast<std::uint32_t>(LeadingBlanksW(text).size()); };
    const std::uint32_t sourceLead = lead(source), targetLead = lead(target);
    const bool memoryHit = collected.size() == 1 && collected.front().srcPos >= kFoundInMemory;
    return client::DictSourceEntry({sourceLead, static_cast<std::uint32_t>(source.size()) - sourceLead},
                                   {targetLead, static_cast<std::uint32_t>(target.size()) - targetLead},
                                   memoryHit ? collected.front().dictId : kNoDictionary, 0xFFFFFFFFu,
                                   memoryHit ? collected.front().srcPos : 0,
                                   kFirstRuleMark + (preEdited ? 1 : 0) + (postEdited ? 2 : 0));
}

} // namespace

std::u16string RerurivEngineWrapper::Translate(std::u16string_view source,
                                               std::vector<client::DictSourceEntry>& entries,
                                               std::int32_t fuzzyStrength)
{
    base::CriticalSectionLock own(lock_);
    std::u16string work;
    const bool preEdited = preEditor_.ApplyPreEdit(source, work);
    if (!preEdited)
        work = source;
    const std::string sjis = WithLibraryMarks(text::FromUtf16(work, 932));
    Check(L().mt_set_src(1, sjis.c_str()));
    const TranslationResultReader reader(L(), dictionaries_);
    const std::u16string comparison = text::ToUtf16(ToFullWidthSjis(sjis), 932);
    std::size_t consumed = 0; // characters of `comparison` that the sentences so far took
    std::u16string translation;
    std::vector<DictSourceEntry> collected;
    for (bool first = true;; first = false) {
        MtSentenceResult record{};
        if (fuzzyStrength > 0)
            Check(L().mt_exc_trans_and_chktm(1, 0, &fuzzyStrength, &record));
        else
            Check(L().mt_exc_trans(1, 0, &record));
        if (!record.source || !*record.source) {
            if (first)
                translation = LeadingBlanksW(work);
            break;
        }
        const int taken = CountAlignedChars(std::u16string_view(comparison).substr(consumed),
                                            text::ToUtf16(record.source, 932));
        if (taken == 0)
            throw RerurivStalled();
        consumed += static_cast<std::size_t>(taken);
        translation += reader.ReadTranslationResult(work, sjis, 0, record, first ? &collected : nullptr);
    }
    std::u16string target;
    const bool postEdited = postEditor_.ApplyPostEdit(work, translation, target);
    if (!postEdited)
        target = translation;
    if (!preEdited && !postEdited) {
        for (const DictSourceEntry& entry : collected)
            entries.push_back(ToClientEntry(entry));
    } else {
        entries.push_back(RuleChangedEntry(source, target, collected, preEdited, postEdited));
    }
    return target;
}

void RerurivEngineWrapper::GetSentenceAlternatives(std::uint32_t maximum, std::u16string_view sentence,
                                                   std::vector<std::u16string>& targets,
                                                   std::vector<std::vector<client::DictSourceEntry>>& entryLists)
{
    base::CriticalSectionLock own(lock_);
    std::u16string work;
    const bool preEdited = preEditor_.ApplyPreEdit(sentence, work);
    if (!preEdited)
        work = sentence;
    const std::string sjis = WithLibraryMarks(text::FromUtf16(work, 932));
    Check(L().mt_set_src(1, sjis.c_str()));
    std::array<MtSentenceResult, 4> records{};
    int count = 0;
    Check(L().mt_exc_trans_mx(1, 0, records.data(), static_cast<int>(std::min<std::uint32_t>(maximum, 4)), &count));
    const TranslationResultReader reader(L(), dictionaries_);
    for (int index = 1; index < count && index < static_cast<int>(records.size()); ++index) {
        std::vector<DictSourceEntry> collected;
        const std::u16string translation = reader.ReadTranslationResult(work, sjis, index, records[index], &collected);
        if (translation.empty())
            continue;
        std::u16string target;
        const bool postEdited = postEditor_.ApplyPostEdit(work, translation, target);
        if (!postEdited)
            target = translation;
        std::vector<client::DictSourceEntry> entries;
        if (!preEdited && !postEdited) {
            for (const DictSourceEntry& entry : collected)
                entries.push_back(ToClientEntry(entry));
        }
        targets.push_back(std::move(target));
        entryLists.push_back(std::move(entries));
    }
}

std::u16string RerurivEngineWrapper::GetFirstSentence(std::u16string_view text)
{
    base::CriticalSectionLock own(lock_);
    const std::string sjis = text::FromUtf16(BlankLineBreaksAfterMarks(std::u16string(text)), 932);
    Check(L().mt_set_src(1, sjis.c_str()));
    MtSentenceResult record{};
    Check(L().mt_get_src_sent(1, &record));
    if (!record.source || !*record.source)
        return std::u16string(text);
    const std::u16string lead = LeadingBlanksW(text);
    const std::u16string comparison = text::ToUtf16(ToFullWidthSjis(sjis), 932);
    const std::size_t from = std::min(lead.size(), comparison.size());
    const int count = CountAlignedChars(std::u16string_view(comparison).substr(from), text::ToUtf16(record.source, 932));
    return lead + std::u16string(text.substr(std::min(lead.size(), text.size()), static_cast<std::size_t>(count)));
}

} // namespace jaen
