/*
 * Swaps the case particle in front of a replaced verb or adjective. AdjustParticleForChoice drives
 * the work: it checks the client's ranges and the word's class, has FindOldParticle recognise the
 * particle now in the text, and lets ReplaceParticle edit the output and shift the records.
 * Recognition compares romanised text, while the edit is made in UTF-16 kana, so offsets and
 * lengths always count UTF-16 units. Each failed check returns before anything is changed.
 */
#include "engine/enja/core/alternates/ParticleAdjustment.h"

#include "common/services/StringConversion.h"
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/FrameReading.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/tables/NameTables.h"

#include <array>
#include <string_view>

namespace enja {

namespace {

constexpr UINT kShiftJis = 932;
constexpr std::string_view kDefaultParticle = "wo";

// Matched as whole prefixes: a name must begin with the full "VI07VI08" to match that entry,
// "VI07" alone does not.
constexpr std::array<std::string_view, 15> kParticleFramePrefixes = {
    "VT01", "VT07", "VI03", "VI04", "VI06", "VI07VI08", "VI12", "ADJ01",
    "ADJ02", "ADJ04", "ADJ05", "ADJ06", "ADJ07", "ADJ10", "ADJ13"};

std::string RomanisedFramePostposition(const TranslationChoice& choice)
{
    return KanaToRomajiOffsets(FramePostposition(choice.paraphrase.GetSecondText())).text;
}

std::u16string ParticleKana(const std::string& romanised)
{
    return client::NarrowToWideString(RomajiToKanaText(romanised, false), kShiftJis);
}

// Whether every target range of the records lies inside the output text.
bool RangesInsideText(const std::vector<client::DictSourceEntry>& records, const client::DictSourceEntry& word,
                      std::size_t textLength)
{
    const auto inside = [textLength](const client::DictSourceEntry& record) {
        for (const client::TextRange& range : record.TargetRanges()) {
            // Written as a subtraction so that a huge length cannot wrap a sum of start and
            // length. With 10 characters of text, start 8 and length 3 fail because 3 > 2; start
            // 10 with length 0 passes.
            if (range.start > textLength || range.length > textLength - range.start)
                return false;
        }
        return true;
    };
    for (const client::DictSourceEntry& record : records) {
        if (!inside(record))
            return false;
    }
    return inside(word);
}

bool IsVerbOrPredicate(std::uint32_t targetPOS)
{
    // Only the low byte holds the class; higher bits can carry variant marks and must not reach
    // the lookup.
    const int family = JapaneseCategoryClass(JapaneseCodeOfClass(static_cast<int>(targetPOS & 0xFF)));
    return family == 2 || family == 3;
}

} // namespace

bool IsParticleFrameFeature(int featureCode)
{
    const char* name = CategoryName(featureCode);
    if (!name)
        return false;
    const std::string_view text(name);
    for (const std::string_view prefix : kParticleFramePrefixes) {
        if (text.starts_with(prefix))
            return true;
    }
    return false;
}

std::optional<std::string> FindOldParticle(const client::DictSourceEntry& word,
                                           const std::vector<TranslationChoice>& alternatives,
                                           const std::u16string& output)
{
    // The start must be checked before the view below is built, since the view takes it as its
    // length.
    if (word.TargetRanges().empty() || word.TargetRanges().front().start > output.size())
        return std::nullopt;
    const std::u16string_view before(output.data(), word.TargetRanges().front().start);
    const std::string romanised = KanaToRomajiOffsets(client::WideToNarrowCodePage(before, kShiftJis)).text;
    for (const TranslationChoice& alternative : alternatives) {
        std::string particle = RomanisedFramePostposition(alternative);
        if (particle.empty())
            particle = kDefaultParticle;
        // The first match wins, so the order of the alternatives counts when one particle is the
        // tail of another, as "de" is of "made".
        if (romanised.ends_with(particle))
            return particle;
    }
    return std::nullopt;
}

void ReplaceParticle(const std::string& oldParticle, const std::string& newParticle,
                     std::vector<client::DictSourceEntry>& records, std::size_t wordIndex, std::u16string& output)
{
    if (wordIndex >= records.size() || records[wordIndex].TargetRanges().empty())
        return;
    const std::u16string oldKana = ParticleKana(oldParticle);
    const std::u16string newKana = ParticleKana(newParticle);
    const std::size_t start = records[wordIndex].TargetRanges().front().start;
    // Keeps the subtraction below from wrapping when the word stands too close to the beginning of
    // the text to have the particle before it.
    if (start < oldKana.size() || start > output.size())
        return;
    const std::size_t at = start - oldKana.size();
    if (output.compare(at, oldKana.size(), oldKana) != 0)
        return;
    output.replace(at, oldKana.size(), newKana);
    if (newKana.size() == oldKana.size())
        return;
    // A shorter particle gives a negative difference that wraps: from two characters to one, delta
    // is 0xFFFFFFFF, and adding it to a 32-bit start moves that start back by one.
    const auto delta = static_cast<std::uint32_t>(newKana.size() - oldKana.size());
    for (client::DictSourceEntry& record : records) {
        for (client::TextRange& range : record.TargetRanges()) {
            // With a one-character particle at 4 replaced by two characters, the word's start goes
            // from 5 to 6, while a range starting at 4 or earlier stays. Range lengths are left
            // alone.
            if (range.start > at)
                range.start += delta;
        }
    }
}

void AdjustParticleForChoice(const client::DictSourceEntry& word, const std::vector<TranslationChoice>& alternatives,
                             const TranslationChoice& chosen, std::vector<client::DictSourceEntry>& records,
                             std::size_t wordIndex, std::u16string& output)
{
    // Both the word and the record at its index need a range: FindOldParticle reads the first,
    // ReplaceParticle the second.
    if (wordIndex >= records.size() || word.TargetRanges().empty() || records[wordIndex].TargetRanges().empty()
        || !RangesInsideText(records, word, output.size()))
        return;
    if (!IsVerbOrPredicate(word.GetTrgPOS()))
        return;
    const int feature = FeatureIndexFromCode(static_cast<int>(word.GetSrcPOS()));
    // A choice of another gross part of speech than the word's source feature leaves the particle
    // alone.
    if (!IsParticleFrameFeature(feature)
        || GrossPOSFromFeatureCode(chosen.finePOS.GetCategory()) != GrossPOSFromFeatureCode(feature))
        return;
    std::string wanted = FramePostposition(chosen.paraphrase.GetSecondText());
    const std::optional<std::string> old = FindOldParticle(word, alternatives, output);
    if (!old)
        return;
    if (wanted.empty())
        wanted = kDefaultParticle;
    if (wanted != *old)
        ReplaceParticle(*old, wanted, records, wordIndex, output);
}

} // namespace enja
