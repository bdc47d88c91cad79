// The filters of the chart's readings: construction keys no reading of the sentence
// offers, translations none of which may be used, and domain-specific readings outside
// the sentence's domains; and the vote of every span for the domains of its readings.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/core/prepare/LeafSkipTest.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace enja {
namespace {

// Construction keys every sentence offers.
const std::set<std::string, std::less<>>& BuiltInConstructions()
{
    static const std::set<std::string, std::less<>> names{
        "around_timehr",     "as_clause",          "at_beck_and_call",   "at_mercy",          "at_someones_feet",
        "beginning_concluding", "by_year",         "during_year",        "feet_foremost",     "for_sake",
        "from_into",         "from_through",       "from_till",          "from_to",           "golfnum_down",
        "in_age",            "in_behalf",          "in_month_year",      "in_ones_hair",      "in_ones_way",
        "in_since",          "in_someones_place",  "in_time",            "in_year",           "into_trouble",
        "like_x",            "long",               "of_the_way_through", "of_year",           "on_behalf",
        "on_day_mo_year",    "on_day_month_year",  "on_someones_neck",   "one_ft_from_hole",  "over_dead_body",
        "over_ones_head",    "past_years_old",     "thanks_to",          "through_month_year", "through_year",
        "tied",              "time_mo_year",       "to",                 "to_ones_advantage", "to_ones_attention",
        "two_and_two",       "under_someones_feet", "upto",              "when",              "wherever",
        "with_to_come",      "with_to_play",       "x_times"};
    return names;
}

// Only keys that begin with a small letter count.
bool CountsAsKey(std::string_view key) { return !key.empty() && key.front() >= 'a' && key.front() <= 'z'; }

// The construction keys of a reading, as views of the texts the dictionary keeps in
// memory or, for a dictionary that keeps none, of its copy of them, made at most once for
// all three.
class ConstructionKeys {
public:
    explicit ConstructionKeys(const Reading& reading) : reading_(reading), kept_(reading.GetSourceSubPOSViews()) {}

    std::string_view Key(int i)
    {
        if (kept_)
            return (*kept_)[static_cast<std::size_t>(i)];
        if (!copy_)
            copy_ = reading_.GetConstructionKeys();
        return copy_->Text(i);
    }

private:
    const Reading& reading_;
    const std::optional<SourceSubPOSViews> kept_;
    std::optional<SourceSubPOS> copy_;
};

// Calls the action on every item of every cell, from the last item of a cell to its first;
// the action answers whether to remove the item.
template <class Remove>
void RemoveItemsIf(ReadingChart& chart, Remove remove)
{
    for (std::size_t c = 0; c < chart.CellCount(); ++c) {
        ChartCell& cell = chart.CellAt(c);
        for (std::size_t i = cell.Count(); i-- > 0;)
            if (remove(chart.ReadingOf(cell.Items()[i])))
                cell.RemoveAt(i);
    }
}

} // namespace

// Every reading's keys are read once, for both the keys offered and the test of its own.
// The dictionary's decoded texts last only until its next decoding, so the keys that
// count are copied end to end into one buffer; most readings have none.
void LexicalAnalyzer::FilterConstructionKeys()
{
    constexpr int kKeys = 3;
    struct Place {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    // The places of an item's keys that count; none when no key of its counts.
    using Places = std::array<Place, kKeys>;
    ReadingChart& chart = Chart();
    // Buffers of the calling thread, emptied for each sentence so that their room is
    // reused; the room a sentence of very many readings took is let go after it.
    constexpr std::size_t kKeptReadings = 4096;
    thread_local std::string texts;
    thread_local std::vector<std::optional<Places>> places;
    thread_local std::vector<std::string_view> offered;
    texts.clear();
    places.clear();
    offered.clear();
    for (std::size_t c = 0; c < chart.CellCount(); ++c)
        for (const ChartItem& item : chart.CellAt(c).Items()) {
            ConstructionKeys keys(chart.ReadingOf(item));
            std::optional<Places>& kept = places.emplace_back();
            for (int k = 0; k < kKeys; ++k) {
                const std::string_view key = keys.Key(k);
                if (!CountsAsKey(key))
                    continue;
                if (!kept)
                    kept.emplace();
                (*kept)[static_cast<std::size_t>(k)] = {texts.size(), key.size()};
                texts += key;
            }
        }
    const auto text = [&](const Place& place) { return std::string_view(texts).substr(place.offset, place.length); };
    for (const std::optional<Places>& kept : places)
        if (kept && kept->front().length != 0)
            offered.push_back(text(kept->front()));
    std::sort(offered.begin(), offered.end());
    const auto unoffered = [&](const std::optional<Places>& kept) {
        if (!kept)
            return false;
        for (const Place& place : *kept) {
            const std::string_view key = text(place);
            if (!key.empty() && !std::binary_search(offered.begin(), offered.end(), key) &&
                !BuiltInConstructions().contains(key))
                return true;
        }
        return false;
    };
    std::size_t first = 0;
    for (std::size_t c = 0; c < chart.CellCount(); ++c) {
        ChartCell& cell = chart.CellAt(c);
        const std::size_t count = cell.Count();
        for (std::size_t i = count; i-- > 0;)
            if (unoffered(places[first + i]))
                cell.RemoveAt(i);
        first += count;
    }
    if (places.capacity() > kKeptReadings) {
        std::string().swap(texts);
        std::vector<std::optional<Places>>().swap(places);
        std::vector<std::string_view>().swap(offered);
    }
}

void LexicalAnalyzer::FilterParaphrases()
{
    RemoveItemsIf(Chart(), [&](const Reading& reading) {
        if (!reading.GetEntry().GetLearningInterface(true))
            return false;
        for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance())
            if (!LeafSkipTest(context_, reading, it.Current()).Any())
                return false;
        return true;
    });
}

// Each cell votes for every domain of its readings with the best score a reading of the
// cell gives it; only the domains a cell voted for are visited and emptied again.
void LexicalAnalyzer::VoteDomains()
{
    ReadingChart& chart = Chart();
    std::array<DWORD, kDomainCount + 1> vote{};
    std::array<int, kDomainCount> voted{};
    for (std::size_t c = 0; c < chart.CellCount(); ++c) {
        std::size_t votedCount = 0;
        for (const ChartItem& item : chart.CellAt(c).Items())
            for (const FinePOSItem& record : chart.ReadingOf(item).GetDomains())
                if (record.value >= 1 && record.value <= kDomainCount && vote[record.value] < record.score) {
                    if (vote[record.value] == 0)
                        voted[votedCount++] = static_cast<int>(record.value);
                    vote[record.value] = record.score;
                }
        for (std::size_t i = 0; i < votedCount; ++i) {
            context_.domains.AddVotes(voted[i], vote[voted[i]]);
            vote[voted[i]] = 0;
        }
    }
}

void LexicalAnalyzer::FilterDomains()
{
    RemoveItemsIf(Chart(), [&](const Reading& reading) { return IsOutsideDomains(context_, reading); });
}

} // namespace enja
