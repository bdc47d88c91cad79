/*
 * Copies strings and arrays into deques and hands out raw pointers to them. Adding to the end of a
 * deque doesn't move its existing elements, so earlier pointers stay valid until Clear. Each array
 * is finished with an end mark before its address is taken, since a growing vector may reallocate.
 */
#include "platform/jaen-lib/ResultStore.h"

#include "platform/jaen-lib/SjisText.h"

namespace jaenlib {

// Ends the life of every pointer handed out so far, so callers must be done with them first.
void ResultStore::Clear()
{
    strings_.clear();
    sourceWords_.clear();
    targetWords_.clear();
    tags_.clear();
    textArrays_.clear();
    candidates_.clear();
    dicTranslations_.clear();
    dicRecords_.clear();
}

const char* ResultStore::Text(std::string_view utf8) { return strings_.emplace_back(Utf8ToSjis(utf8)).c_str(); }

const char* ResultStore::Raw(std::string_view bytes) { return strings_.emplace_back(bytes).c_str(); }

void ResultStore::Fill(const Translation& t, int resultIndex, MtSentenceResult& record)
{
    // Resets a reused record, so no similar pair from an earlier sentence remains when the score
    // is 0.
    record = MtSentenceResult{};
    record.source = Text(t.source);
    record.translation = Text(t.English());
    record.foundInMemory = t.foundInMemory ? 1 : 0;
    record.fuzzyScore = t.fuzzyScore;
    if (t.fuzzyScore > 0) {
        record.similarSource = Text(t.similarSource);
        record.similarTarget = Text(t.similarTarget);
    }
    auto& sources = sourceWords_.emplace_back();
    sources.reserve(t.words.size() + 1);
    for (const TranslatedWord& w : t.words)
        sources.push_back({w.id, Text(w.text), w.id, Text(w.partOfSpeech), 0});
    // Source words end with a special id, whereas target words end with a null text.
    sources.push_back({kEndOfWords, nullptr, 0, nullptr, 0});
    auto& targets = targetWords_.emplace_back();
    targets.reserve(t.targets.size() + 1);
    for (const TargetWord& w : t.targets)
        targets.push_back({w.sourceId, Text(w.text), 0, 0, w.tag.empty() ? nullptr : Raw(w.tag), resultIndex, w.candidate, 0, 0});
    targets.push_back({0, nullptr, 0, 0, nullptr, 0, 0, 0, 0});
    auto& tags = tags_.emplace_back();
    tags.reserve(t.tags.size() + 1);
    for (const Tag& tag : t.tags)
        tags.push_back({Text(tag.key), Text(tag.value)});
    // The key pointer of this end mark isn't null; only its null value tells it from a real tag,
    // whose value Text always sets.
    tags.push_back({Raw(""), nullptr});
    record.sourceWords = sources.data();
    record.targetWords = targets.data();
    record.tags = tags.data();
}

const char* const* ResultStore::TextArray(const std::vector<std::string>& utf8)
{
    // Empty input still gives a valid array holding just the closing null.
    auto& array = textArrays_.emplace_back();
    for (const std::string& s : utf8)
        array.push_back(Text(s));
    array.push_back(nullptr);
    return array.data();
}

const MtWordCandidate* ResultStore::Candidates(const std::vector<Candidate>& candidates, int resultIndex)
{
    auto& array = candidates_.emplace_back();
    // Numbers start at 1: three candidates get 1, 2 and 3, and the end mark has 0.
    int number = 0;
    for (const Candidate& c : candidates)
        array.push_back({Text(c.text), resultIndex, ++number, c.tag.empty() ? nullptr : Raw(c.tag)});
    array.push_back({nullptr, 0, 0, nullptr});
    return array.data();
}

const MtDicRecord* ResultStore::DicRecords(const std::vector<std::pair<std::string, std::string>>& heads,
                                           const std::vector<std::vector<std::pair<std::string, std::string>>>& translations)
{
    auto& records = dicRecords_.emplace_back();
    // Needs a translations entry for each head, matched by index; a head without translations gets
    // a list with only the end mark.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        auto& pairs = dicTranslations_.emplace_back();
        for (const auto& [text, code] : translations[i])
            pairs.push_back({Text(text), Raw(code)});
        pairs.push_back({nullptr, nullptr});
        records.push_back({Text(heads[i].first), Text(heads[i].second), {}, pairs.data(), 0});
    }
    records.push_back({nullptr, nullptr, {}, nullptr, 0});
    return records.data();
}

} // namespace jaenlib
