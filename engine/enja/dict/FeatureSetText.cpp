/*
 * Turns feature set text into flags, codes and names, one word at a time. A reader keeps the set
 * that the last marker word chose and counts the codes and names put there since; the subject rule
 * runs once, after the last word, because it needs the finished code list. The built-in noun slots
 * are made by the same route and then kept.
 */
#include "engine/enja/dict/FeatureSetText.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <string>

namespace enja {

namespace {

constexpr SHORT kHuman = 198;
constexpr SHORT kDospeak = 151;

// Where the words of a feature set text go.
class FeatureSetReader {
public:
    explicit FeatureSetReader(FeatureSets& sets) : sets_(sets) {}

    // The word must not be empty, since its first character is read; the loop in
    // FeatureSetsFromText stops at an empty word.
    void Read(std::string_view word)
    {
        if (word == "N")
            MakeCurrent(0, 0x3);
        else if (word == "SUBJ")
            subject_ = MakeCurrent(0, 0x4);
        else if (word == "OBJ1")
            MakeCurrent(1, 0x4);
        else if (word == "OBJ2")
            MakeCurrent(2, 0x4);
        else if (word.front() == '"')
            AddName(word);
        else
            AddCode(word);
    }

    // After "SUBJ": human becomes dospeak, and human follows when a place is free.
    void ExpandSubject()
    {
        if (!subject_)
            return;
        FeatureSet& first = sets_[0];
        const int count = first.CodeCount();
        // Only the plain code matches: an excluded human is stored as -198 and stays as it is.
        const auto human = std::find(first.codes.begin(), first.codes.begin() + count, kHuman);
        if (human == first.codes.begin() + count)
            return;
        *human = kDospeak;
        if (count >= kFeatureSetCodes)
            return;
        // For "SUBJ human" the codes go from 198 to 151, 198, and the 0 after them ends the list.
        // With ten codes there is no place left, so 151 just replaces 198.
        first.codes[count] = kHuman;
        if (count + 1 < kFeatureSetCodes)
            first.codes[count + 1] = 0;
    }

private:
    bool MakeCurrent(int index, BYTE flags)
    {
        current_ = &sets_[index];
        // Flags add up, so "N SUBJ" leaves the first set with 0x3 | 0x4 = 0x7.
        current_->SetSlotFlags(current_->SlotFlags() | flags);
        codes_ = 0;
        names_ = 0;
        return true;
    }

    void AddName(std::string_view word)
    {
        if (names_ >= 2)
            return;
        std::string_view name = word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string_view();
        // Ten bytes, or eleven with a leading "!", leave room for a NUL in the 12-byte field.
        name = name.substr(0, !name.empty() && name.front() == '!' ? 11 : 10);
        FeatureSet::SetName(names_ == 0 ? current_->firstName : current_->secondName, name);
        // Clear leaves the second name alone, so an old one has to be ended here.
        if (names_ == 0)
            current_->secondName[0] = '\0';
        ++names_;
    }

    void AddCode(std::string_view word)
    {
        bool excluded = false;
        if (word.front() == '+') {
            word.remove_prefix(1);
        } else if (word.front() == '-') {
            word.remove_prefix(1);
            excluded = true;
        }
        const auto code = SemanticCategoryCode(word);
        if (!code || codes_ >= kFeatureSetCodes)
            return;
        current_->codes[codes_] = static_cast<SHORT>(excluded ? -*code : *code);
        ++codes_;
        // Clear zeroes only the first code, so the list is ended again after each code added.
        if (codes_ < kFeatureSetCodes)
            current_->codes[codes_] = 0;
    }

    FeatureSets& sets_;
    // Words before any marker go to the first set.
    FeatureSet* current_ = &sets_[0];
    int codes_ = 0;
    int names_ = 0;
    bool subject_ = false;
};

SemanticSlots SlotsFromText(std::string_view text)
{
    FeatureSets sets;
    FeatureSetsFromText(sets, text);
    return {sets[0], sets[1], sets[2]};
}

} // namespace

void FeatureSetsFromText(FeatureSets& sets, std::string_view text)
{
    for (auto& set : sets)
        set.Clear();
    const std::string owned(text);
    const char* cursor = owned.c_str();
    FeatureSetReader reader(sets);
    for (std::string word = NextWordA(cursor); !word.empty(); word = NextWordA(cursor))
        reader.Read(word);
    reader.ExpandSubject();
}

bool FeatureSetsEmpty(const FeatureSets& sets)
{
    return std::all_of(sets.begin(), sets.begin() + 3, [](const FeatureSet& set) {
        return set.codes[0] == 0 && set.firstName[0] == '\0' && set.SlotFlags() == 0;
    });
}

void AssignFeatureSets(FeatureSets& destination, const FeatureSets& source)
{
    if (source[0].SlotFlags() & 0x1) {
        destination[0].CopyFrom(source[0]);
        destination[1].Clear();
        destination[2].Clear();
        return;
    }
    for (int i = 0; i < 3; ++i)
        destination[i].CopyFrom(source[i]);
}

const SemanticSlots& ProperNounSemanticSlots()
{
    static const SemanticSlots slots = SlotsFromText("N townname personname product");
    return slots;
}

const SemanticSlots& CommonNounSemanticSlots()
{
    static const SemanticSlots slots = SlotsFromText("N");
    return slots;
}

} // namespace enja
