// The wrapper's word alternatives and learning: the library's candidate translations of a
// word of one of its translations of a sentence, and the candidate the user chose.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "engine/jaen/TranslationResultReader.h"
#include "platform/text/Conversion.h"

#include <array>

namespace jaen {
namespace {

// The id that ends a sentence's source words, besides a word without text.
constexpr std::int32_t kEndOfWords = -81;
constexpr std::size_t kMaxTranslations = 4;

std::u16string Wide(const char* sjis) { return sjis ? text::ToUtf16(sjis, 932) : std::u16string(); }

// Gives the first target word made from the source word `id`, or null when the translation has
// none. The list ends at a word without text.
const MtTargetWord* TargetOf(const MtSentenceResult& record, std::int32_t id)
{
    for (const MtTargetWord* word = record.targetWords; word && word->text; ++word) {
        if (word->sourceId == id)
            return word;
    }
    return nullptr;
}

} // namespace

std::vector<RerurivEngineWrapper::WordAlternative> RerurivEngineWrapper::GetWordAlternatives(
    std::int32_t resultIndex, std::u16string_view sentence, std::int32_t wordStart, std::int32_t learnNumber)
{
    base::CriticalSectionLock own(lock_);
    const std::string sjis = text::FromUtf16(sentence, 932);
    // The sentence is set and translated afresh under the lock, so the candidates asked for below
    // belong to this sentence and not to one another call left behind.
    Check(L().mt_set_src(1, sjis.c_str()));
    std::array<MtSentenceResult, kMaxTranslations> records{};
    int count = 0;
    Check(L().mt_exc_trans_mx(1, 0, records.data(), static_cast<int>(records.size()), &count));
    std::vector<WordAlternative> alternatives;
    // The index is checked against the reported count and the array size, so a count above four
    // cannot lead past the records.
    if (resultIndex < 0 || resultIndex >= count || resultIndex >= static_cast<std::int32_t>(records.size()))
        return alternatives;
    const MtSentenceResult& record = records[static_cast<std::size_t>(resultIndex)];
    if (!record.source || !*record.source)
        return alternatives;
    const TranslationResultReader reader(L(), dictionaries_);
    // Source words are aligned against the full-width form of the sentence, not against the text
    // as the caller passed it.
    const std::u16string comparison = text::ToUtf16(ToFullWidthSjis(sjis), 932);
    std::size_t consumed = 0;
    for (const MtSourceWord* word = record.sourceWords; word && word->text && word->id != kEndOfWords; ++word) {
        // Walks the words until the running offset equals wordStart. If the first two words align
        // with 2 and 3 characters, words start at 0, 2 and 5: wordStart 2 picks the second word,
        // while 3 matches none and the result is empty.
        if (static_cast<std::size_t>(wordStart) != consumed || wordStart < 0) {
            // The offset is capped at the sentence length because substr throws for a start beyond
            // the end.
            consumed += static_cast<std::size_t>(
                CountAlignedChars(std::u16string_view(comparison).substr(std::min(consumed, comparison.size())),
                                  Wide(word->text)));
            continue;
        }
        const std::u16string source = Wide(word->text);
        const std::uint32_t sourcePOS = PartOfSpeechCode(word->partOfSpeech ? word->partOfSpeech : "");
        const MtTargetWord* target = TargetOf(record, word->id);
        // The translation now in use comes first in the list, ahead of the library's candidates.
        if (target)
            alternatives.push_back({source, Wide(target->text), sourcePOS, 0, 0,
                                    reader.DictionaryIndexOfTag(target->tag, record.tags), true, 0});
        const MtWordCandidate* candidates = nullptr;
        Check(L().mt_get_twcand_mx(1, resultIndex, word->id, &candidates));
        std::int32_t number = 1;
        // Candidates are numbered from 1, so a learnNumber of 0 learns nothing and lists them all.
        // With learnNumber 2 the first candidate is listed, the second is learned but not listed,
        // and the rest are skipped.
        for (const MtWordCandidate* candidate = candidates; candidate && candidate->text; ++candidate, ++number) {
            if (number == learnNumber) {
                // Without a target word of the source word, the target's values are zeros.
                Check(L().mt_memorize_tw_preference(1, 0, word->learnKey, word->partOfSpeech,
                                                    target ? target->learnA : 0, target ? target->learnB : 0,
                                                    candidate->learnA, candidate->learnB, 0));
                break;
            }
            alternatives.push_back({source, Wide(candidate->text), sourcePOS, 0, 0,
                                    reader.DictionaryIndexOfTag(candidate->tag, record.tags), true, 0});
        }
        // Only the word that starts at wordStart is handled.
        break;
    }
    return alternatives;
}

} // namespace jaen
