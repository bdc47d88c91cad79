#include "engine/enja/core/parse/DictionaryRanks.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace enja {

namespace {

// The places a reading's translations take in the dictionary rank before the next reading's;
// a later translation ranks as the last of them.
constexpr std::size_t kTranslationPlaces = 64;

// A place in a list of count as the dictionary gives it: an entry that lists newest first
// holds copies of its source's readings and translations in the reverse of their order.
std::size_t DictionaryPlace(std::size_t place, std::size_t count, bool newestFirst)
{
    return newestFirst ? count - 1 - place : place;
}

// Whether a reading is one of a construction: the sentence holds the words its keys name,
// which makes it no rival of the word's other senses.
bool HasConstructionKeys(const Reading& reading)
{
    // Only keys that begin with a small letter count; the texts are read in place where the
    // dictionary keeps them.
    const auto isKey = [](std::string_view key) { return !key.empty() && key.front() >= 'a' && key.front() <= 'z'; };
    if (const std::optional<SourceSubPOSViews> kept = reading.GetSourceSubPOSViews())
        return std::any_of(kept->begin(), kept->end(), isKey);
    const SourceSubPOS keys = reading.GetConstructionKeys();
    return isKey(keys.Text(0)) || isKey(keys.Text(1)) || isKey(keys.Text(2));
}

} // namespace

int ReadingRanks::At(std::size_t place) const
{
    if (place < listed.size())
        return listed[place];
    return place < placed ? base + static_cast<int>(std::min(place, kTranslationPlaces - 1)) : 0;
}

ReadingRanks DictionaryRanks::Of(const Reading& reading)
{
    const WORD category = reading.GetCategory();
    const Entry_EX& entry = reading.GetEntry();
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const RankedEntry& e) {
        return e.category == category && e.entry.IsSameEntry(entry);
    });
    if (found == entries_.end()) {
        RankEntry(entry, category);
        found = entries_.end() - 1;
    }
    for (std::size_t r = found->firstReading; r < found->endReading; ++r)
        if (readings_[r].locator == reading.GetLocator())
            return {{ranks_.data() + readings_[r].firstRank, readings_[r].endRank - readings_[r].firstRank},
                    readings_[r].base,
                    readings_[r].placed};
    return {};
}

void DictionaryRanks::Clear()
{
    entries_.clear();
    readings_.clear();
    ranks_.clear();
    listed_.clear();
}

// A translation ranks where the entry first gives its text among the readings of the part
// of speech: by the rank of the group of the reading, then by its place in that reading. A
// text that more groups give ranks the same in each, so that choosing among those readings
// is left to the grammar, as it is among the readings of one group.
void DictionaryRanks::RankEntry(const Entry_EX& entry, WORD category)
{
    newestFirst_ = entry.ListsNewestFirst();
    ListReadings(entry, category);
    GroupReadings(entry);
    const auto firstReading = static_cast<std::uint32_t>(readings_.size());
    if (groups_.size() == 1 && !newestFirst_)
        RankByPlace();
    else
        RankByText();
    entries_.push_back({entry, category, firstReading, static_cast<std::uint32_t>(readings_.size())});
    listed_.clear();
}

// One group in the dictionary's order: a translation ranks by its place alone, and its text
// is not read. A lone reading's own translations are the group's, so they are not counted.
void DictionaryRanks::RankByPlace()
{
    ReadingGroup& group = groups_.front();
    if (listed_.size() > 1)
        ReadTexts(false);
    const std::size_t placed = listed_.size() > 1 ? group.textCount : std::numeric_limits<std::size_t>::max();
    for (const ListedReading& listed : listed_)
        readings_.push_back({listed.reading.GetLocator(), 0, 0, static_cast<int>(group.rank), placed});
}

void DictionaryRanks::RankByText()
{
    ReadTexts(groups_.size() > 1);
    for (ReadingGroup& group : groups_) {
        group.firstRank = static_cast<std::uint32_t>(ranks_.size());
        for (std::size_t t = 0; t < group.textCount; ++t)
            ranks_.push_back(static_cast<int>(SharedRank(group, t)));
    }
    for (const ListedReading& listed : listed_) {
        const ReadingGroup& group = groups_[listed.group];
        readings_.push_back({listed.reading.GetLocator(), group.firstRank,
                             group.firstRank + static_cast<std::uint32_t>(group.textCount), 0, 0});
    }
}

// The entry's readings of the category, each ranked by its place among all the entry's
// readings; a construction's reading ranks as the first.
void DictionaryRanks::ListReadings(const Entry_EX& entry, WORD category)
{
    std::size_t count = 0;
    if (newestFirst_)
        for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance())
            ++count;
    listed_.clear();
    std::size_t place = 0;
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance(), ++place) {
        Reading reading = it.Current();
        if (reading.GetCategory() != category)
            continue;
        // A construction's keys need not be read where the place ranks first already.
        std::size_t rank = DictionaryPlace(place, count, newestFirst_) * kTranslationPlaces;
        if (rank != 0 && HasConstructionKeys(reading))
            rank = 0;
        listed_.push_back({std::move(reading), rank, 0});
    }
}

// The groups of the listed readings, in the order their first readings come; a group ranks
// by the best rank of its readings. A lone reading is its own group, whose leader is not
// looked for.
void DictionaryRanks::GroupReadings(const Entry_EX& entry)
{
    groups_.clear();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        const Reading& reading = listed_[i].reading;
        Locator key = reading.GetLocator();
        if (listed_.size() > 1) {
            const Reading leader = reading.GetCFLeader();
            if (leader.GetEntry().IsSameEntry(entry))
                key = leader.GetLocator();
        }
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const ReadingGroup& g) { return g.leader == key; });
        if (group == groups_.end())
            group = groups_.insert(groups_.end(), ReadingGroup{key, i, listed_[i].rank});
        group->rank = std::min(group->rank, listed_[i].rank);
        listed_[i].group = static_cast<std::size_t>(group - groups_.begin());
    }
}

// The number of translations of each group, which its readings share; their texts too when
// the groups are compared, with the best rank of each text.
void DictionaryRanks::ReadTexts(bool compared)
{
    std::size_t used = 0;
    for (ReadingGroup& group : groups_) {
        group.firstText = used;
        group.textCount = 0;
        for (auto p = listed_[group.first].reading.GetParaphrases(); !p.AtEnd(); p.Advance(), ++group.textCount) {
            if (!compared)
                continue;
            if (used == texts_.size())
                texts_.emplace_back();
            texts_[used++] = p.Current().GetTranslation();
        }
    }
    byText_.clear();
    if (!compared)
        return;
    // The views are taken once every text is in place, where no growth of the list moves them.
    for (const ReadingGroup& group : groups_)
        for (std::size_t t = 0; t < group.textCount; ++t)
            byText_.push_back({texts_[group.firstText + t], OwnRank(group, t), group.firstText + t});
    std::sort(byText_.begin(), byText_.end(), [](const TextRank& a, const TextRank& b) {
        const int order = a.text.compare(b.text);
        return order != 0 ? order < 0 : a.rank < b.rank;
    });
    // Each run of one text starts with its best rank.
    shared_.resize(used);
    for (std::size_t i = 0, best = 0; i < byText_.size(); ++i) {
        if (i == 0 || byText_[i].text != byText_[i - 1].text)
            best = byText_[i].rank;
        shared_[byText_[i].index] = best;
    }
}

std::size_t DictionaryRanks::OwnRank(const ReadingGroup& group, std::size_t place) const
{
    return group.rank + std::min(DictionaryPlace(place, group.textCount, newestFirst_), kTranslationPlaces - 1);
}

// The best rank of any translation of the entry's groups with the text of the group's
// translation at place; its own rank where the groups are not compared.
std::size_t DictionaryRanks::SharedRank(const ReadingGroup& group, std::size_t place) const
{
    return byText_.empty() ? OwnRank(group, place) : shared_[group.firstText + place];
}

} // namespace enja
