// The readings of user dictionaries: a user reading is dropped when a system reading of
// the same span has exactly the user dictionary's domains; every other user reading is
// copied into a shadow dictionary with the user dictionary's id and given the semantic
// features of the system noun readings of its span, so the user dictionary itself never
// changes.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/front/DerivedEntries.h"
#include "engine/framework/DictionaryPriorities.h"

#include <set>
#include <stdexcept>

namespace enja {
namespace {

// The ids of the user dictionaries and of the system dictionaries.
bool IsUserId(WORD id) { return id >= 10000 && id <= 30000; }
bool IsSystemId(WORD id) { return id >= 1 && id <= 99; }

WORD IdOf(const Reading& reading) { return reading.GetDictionary().GetId(); }

// The domains of a reading's records; a domain outside 1 to 80 throws std::out_of_range.
DomainBits DomainsOfReading(const Reading& reading)
{
    // Domains count from 1 and bits from 0, so domain 1 sets bit 0 and domain 80 sets bit 79.
    DomainBits domains;
    for (const FinePOSItem& record : reading.GetDomains()) {
        if (record.value < 1 || record.value > static_cast<DWORD>(kDomainCount))
            throw std::out_of_range("a reading's domain lies outside 1 to 80");
        domains.set(record.value - 1);
    }
    return domains;
}

// Empty when the reading has no paraphrase; callers must test for that before using the result.
std::optional<Paraphrase_EX> FirstParaphrase(const Reading& reading)
{
    auto it = reading.GetParaphrases();
    if (it.AtEnd())
        return std::nullopt;
    return it.Current();
}

// The position in the first construction key that a merged noun reading changes.
constexpr std::size_t kMergedNounPosition = 11;

} // namespace

// Takes each user reading of a cell through three outcomes: removed as redundant, replaced by a
// copy with the slots of a system noun of the same translation, or handed to MergeByCodes.
// Readings already in a shadow dictionary are passed over, so the extra ones that MergeByCodes
// appends to the cell are not merged a second time.
void LexicalAnalyzer::MergeUserReadings()
{
    ForEachCellBySpan([&](std::size_t first, std::size_t last) {
        ChartCell& cell = Chart().Cell(first, last);
        // The index advances only when the item stays, since after a removal another item may
        // stand at the same place. The count is read anew each round because the cell can shrink
        // or grow meanwhile.
        for (std::size_t i = 0; i < cell.Count();) {
            // Most readings are no user readings: they are checked in place, and only a
            // user reading is copied, since adding a merged reading may move the table.
            const Reading& held = Chart().ReadingOf(cell.Items()[i]);
            if (!IsUserId(IdOf(held)) || IsShadowReading(held)) {
                ++i;
                continue;
            }
            const Reading reading = held;
            if (IsRedundantUserReading(cell, i)) {
                cell.RemoveAt(i);
                continue;
            }
            if (const std::optional<Paraphrase_EX> noun = FindSystemNounParaphrase(cell, i)) {
                const Reading merged = BuildMergedReading(reading, noun->GetSemanticSlots());
                // Only the cell's item is pointed at the merged reading; the user dictionary's
                // reading is left as it was.
                cell.Items()[i].index = Chart().AddReading(merged);
            } else {
                MergeByCodes(last, last - first, i);
            }
            ++i;
        }
    });
}

// A shadow dictionary carries the id of its user dictionary, so the id alone cannot tell them
// apart; the representation behind the handle decides.
bool LexicalAnalyzer::IsShadowReading(const Reading& reading) const
{
    const auto shadow = context_.shadowDictionaries.find(IdOf(reading));
    return shadow != context_.shadowDictionaries.end() &&
           shadow->second.GetRep() == reading.GetDictionary().GetRep();
}

// Only span and domains count here, not translation or category. For a user dictionary with
// domains 3 and 7, a system reading with exactly 3 and 7 makes the user reading redundant; one
// with 3 alone, or with 3, 7 and 9, does not.
bool LexicalAnalyzer::IsRedundantUserReading(const ChartCell& cell, std::size_t item) const
{
    const DomainBits userDomains =
        DomainSetOfDictionary(context_.chart.ReadingOf(cell.Items()[item]).GetEntry().GetDictionary());
    // A user dictionary without domains never loses a reading here.
    if (userDomains.none())
        return false;
    for (const ChartItem& other : cell.Items()) {
        const Reading& reading = context_.chart.ReadingOf(other);
        if (IsSystemId(IdOf(reading)) && reading.GetDomainCount() > 0 && DomainsOfReading(reading) == userDomains)
            return true;
    }
    return false;
}

// Compares the user reading's first paraphrase with every paraphrase of the system nouns in the
// cell and returns the first whose stored text is equal. The caller takes its semantic slots.
std::optional<Paraphrase_EX> LexicalAnalyzer::FindSystemNounParaphrase(const ChartCell& cell, std::size_t item) const
{
    const std::optional<Paraphrase_EX> own = FirstParaphrase(context_.chart.ReadingOf(cell.Items()[item]));
    if (!own)
        return std::nullopt;
    const std::string translation = own->GetStoredText();
    for (std::size_t i = 0; i < cell.Count(); ++i) {
        const Reading& reading = context_.chart.ReadingOf(cell.Items()[i]);
        if (i == item || reading.GetCategory() != kNounCategory || !IsSystemId(IdOf(reading)))
            continue;
        for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance())
            if (it.Current().GetStoredText() == translation)
                return it.Current();
    }
    return std::nullopt;
}

// The fallback when no system noun shares the translation: pools the codes of the nouns in the
// span and spreads them over as many merged readings as they need.
void LexicalAnalyzer::MergeByCodes(std::size_t lastWord, std::size_t extra, std::size_t item)
{
    // The set drops duplicates and sorts, so the readings made do not depend on the order of items
    // in the cell.
    std::set<SHORT> codes;
    const auto collect = [&](const ChartCell& cell) {
        for (const ChartItem& other : cell.Items()) {
            const Reading& reading = Chart().ReadingOf(other);
            if (other.kind != ChartItem::kLeafKind || reading.GetCategory() != kNounCategory ||
                framework::DictionaryIdClass(reading.GetEntry().GetDictionary()) != 0)
                continue;
            for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance()) {
                const SemanticSlots slots = it.Current().GetSemanticSlots();
                const FeatureSets group{slots[0], slots[1], slots[2], FeatureSet{}};
                if (FeatureSetsEmpty(group))
                    continue;
                // A zero code ends the list early. Only the first slot gives codes, so a noun with
                // features just in the other two adds nothing.
                for (int k = 0; k < kFeatureSetCodes && slots[0].codes[k] != 0; ++k)
                    codes.insert(slots[0].codes[k]);
            }
        }
    };
    const std::size_t first = lastWord - extra;
    collect(Chart().Cell(first, lastWord));
    // A span of several words without codes borrows those of its last word. For a single word that
    // would be the same cell again.
    if (codes.empty() && extra > 0)
        collect(Chart().Cell(lastWord, lastWord));
    // Without codes the item keeps the user dictionary's own reading, and no shadow copy is made.
    if (codes.empty())
        return;
    const Reading original = Chart().ReadingOf(Chart().Cell(first, lastWord).Items()[item]);
    std::vector<SHORT> ordered(codes.begin(), codes.end());
    // If a set held 4 codes, 10 codes would give three readings with 4, 4 and 2.
    for (std::size_t chunk = 0; chunk < ordered.size(); chunk += kFeatureSetCodes) {
        SemanticSlots slots{};
        slots[0].SetSlotFlags(3);
        const std::size_t count = std::min<std::size_t>(kFeatureSetCodes, ordered.size() - chunk);
        std::copy_n(ordered.begin() + static_cast<std::ptrdiff_t>(chunk), count, slots[0].codes.begin());
        const Reading merged = BuildMergedReading(original, slots);
        ChartItem& held = Chart().Cell(first, lastWord).Items()[item];
        // The first chunk finds the original still in place and replaces it; later chunks find a
        // merged reading there and are added beside it.
        if (Chart().ReadingOf(held).IsSame(original))
            held.index = Chart().AddReading(merged);
        else
            AddReading(merged, first, extra, false);
    }
}

Reading LexicalAnalyzer::BuildMergedReading(const Reading& reading, const SemanticSlots& slots)
{
    SourceSubPOS keys = reading.GetConstructionKeys();
    std::string firstKey(keys.Text(0));
    // The size test guards the access to the twelfth character. There M becomes N and U becomes 9;
    // any other character stays.
    if (reading.GetCategory() == kNounCategory && firstKey.size() > kMergedNounPosition) {
        char& marker = firstKey[kMergedNounPosition];
        if (marker == 'M')
            marker = 'N';
        else if (marker == 'U')
            marker = '9';
        keys.SetText(0, firstKey);
    }
    const Dictionary_EX shadow = GetShadowDictionary(IdOf(reading));
    const FinePOS_EX copy = FindEntryItemByName(shadow, reading.GetEntry().GetHeadword()).AddFinePOS();
    CopyFinePOSAttributes(reading, copy);
    // Set after the attributes are copied, so that the changed key stands whatever the copying
    // brought along. The slots below follow the same order.
    copy.SetConstructionKeys(keys);
    // Only the first paraphrase is carried over; a reading without one yields a copy without
    // paraphrase or slots.
    if (const std::optional<Paraphrase_EX> paraphrase = FirstParaphrase(reading)) {
        const Paraphrase_EX copied = copy.AddParaphrase();
        CopyParaphraseAttributes(*paraphrase, copied);
        copied.SetSemanticSlots(slots);
    }
    return FinePOS_EX(copy.GetEntry(), copy.GetLocator(), reading.GetTag());
}

// Makes one shadow dictionary per id on first use and keeps it in the context, where
// IsShadowReading looks it up.
Dictionary_EX LexicalAnalyzer::GetShadowDictionary(WORD id)
{
    const auto found = context_.shadowDictionaries.find(id);
    if (found != context_.shadowDictionaries.end())
        return found->second;
    Dictionary_EX shadow = Dictionary_EX::NewTemporaryDictionary();
    shadow.SetId(id);
    context_.shadowDictionaries.emplace(id, shadow);
    return shadow;
}

} // namespace enja
