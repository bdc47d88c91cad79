// The dictionary ranks of the translations of content-word readings, by which the forest
// evaluation settles equal scores: where the entry lists a translation, counting its
// reading's place before its own place in the reading. Each entry and part of speech is
// ranked once a sentence, into storage that the next sentence reuses.
#pragma once

#include "engine/enja/core/sentence/SentenceWord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// The ranks of the translations of a reading, by their places in it: listed one by one, or
// where the entry's readings of the part of speech form one group, the group's rank and
// each translation's place. A place past both ranks as 0.
struct ReadingRanks {
    std::span<const int> listed;
    int base = 0;
    std::size_t placed = 0;

    int At(std::size_t place) const;
};

class DictionaryRanks {
public:
    // The ranks of the translations of the reading; none for a reading its entry does not
    // list.
    ReadingRanks Of(const Reading& reading);
    // Forgets the ranked entries, keeping the storage.
    void Clear();

private:
    struct RankedEntry {
        Entry_EX entry;
        WORD category;
        std::uint32_t firstReading;
        std::uint32_t endReading;
    };
    struct RankedReading {
        Locator locator;
        std::uint32_t firstRank;
        std::uint32_t endRank;
        int base;
        std::size_t placed;
    };
    // A reading of the part of speech being ranked, with the group of readings that share
    // its translations.
    struct ListedReading {
        Reading reading;
        std::size_t rank;
        std::size_t group;
    };
    // The readings that share their translations: a CF group (the forms of one sense) or a
    // reading alone.
    struct ReadingGroup {
        Locator leader;
        std::size_t first; // the listed reading whose translations the group reads
        std::size_t rank;
        std::size_t textCount = 0;
        std::size_t firstText = 0; // in texts_, when the groups' texts are compared
        std::uint32_t firstRank = 0; // in ranks_
    };

    void RankEntry(const Entry_EX& entry, WORD category);
    void RankByPlace();
    void RankByText();
    void ListReadings(const Entry_EX& entry, WORD category);
    void GroupReadings(const Entry_EX& entry);
    void ReadTexts(bool compared);
    std::size_t OwnRank(const ReadingGroup& group, std::size_t place) const;
    std::size_t SharedRank(const ReadingGroup& group, std::size_t place) const;

    bool newestFirst_ = false;
    std::vector<RankedEntry> entries_;
    std::vector<RankedReading> readings_;
    std::vector<int> ranks_;
    // Working lists of the entry being ranked; their storage is reused.
    std::vector<ListedReading> listed_;
    std::vector<ReadingGroup> groups_;
    std::vector<std::string> texts_;
    // A translation's text, its own rank and its place in texts_.
    struct TextRank {
        std::string_view text;
        std::size_t rank;
        std::size_t index;
    };
    std::vector<TextRank> byText_;
    // By place in texts_, the best rank of its text.
    std::vector<std::size_t> shared_;
};

} // namespace enja
