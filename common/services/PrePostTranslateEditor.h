// One set of pre-edit or post-edit rules, as a companion editor writes them to a rule
// file: each rule finds a text (optionally case-blind and as a whole word) and replaces
// it, deletes it or encloses it in the don't-translate marks, and a conversion line
// switches on character normalisations. Pre-edit rules rewrite a source text; post-edit
// rules rewrite a translation, each found text paired with the next occurrence of the
// rule's first text in the source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// What a rule does to the text it found.
inline constexpr std::int32_t kActionReplace = 0;
inline constexpr std::int32_t kActionDelete = 1;
inline constexpr std::int32_t kActionEnclose = 2;
inline constexpr std::int32_t kActionReplaceAndEnclose = 3;
inline constexpr std::int32_t kActionNone = 4;

// The most rules one load keeps.
inline constexpr int kMaxRuleEntries = 300;

// One rule, with the values a rule line leaves when a field is missing.
class PPEditEntry {
public:
    virtual ~PPEditEntry() = default;

    // The same rule: equal texts (and their flags where the text is not empty), equal
    // actions, and equal replacements for actions that use them.
    bool IsSameRule(const PPEditEntry& other) const;

    std::int32_t number = -1;
    bool enabled = false;
    std::u16string firstText;
    bool firstMatchCase = true;
    bool firstWholeWord = false;
    std::u16string secondText;
    bool secondMatchCase = true;
    bool secondWholeWord = false;
    std::int32_t firstAction = kActionNone;
    std::u16string firstReplacement;
    std::int32_t secondAction = kActionNone;
    std::u16string secondReplacement;
};

class PrePostTranslateEditor {
public:
    // The 17 switches of a conversion line, all off at first.
    class PPEditConvert {
    public:
        virtual ~PPEditConvert() = default;
        std::array<bool, 17> flags{};
    };

    PrePostTranslateEditor() = default;
    virtual ~PrePostTranslateEditor() = default;
    PrePostTranslateEditor(const PrePostTranslateEditor&) = delete;
    PrePostTranslateEditor& operator=(const PrePostTranslateEditor&) = delete;

    // Loads a rule file after the rules held (all deleted first with clearFirst); a
    // refused or repeated rule line is dropped, and reading stops at 300 rules. The number
    // of rules held afterwards, or -1 when the file cannot be opened.
    int PPED_LoadEntries(const std::filesystem::path& path, bool clearFirst);

    // Sets the 17 flags from the text after "#CONVERT\t": on for "1", off otherwise.
    static void ReadConvertParam(std::u16string_view text, PPEditConvert& convert);
    // Fills a rule from a rule line without its line end; false when its number or
    // enabled field is missing or invalid.
    static bool ReadUSEFParam(std::u16string_view line, PPEditEntry& entry);

    // Takes the rule and inserts it before `position`, or appends it when the position is
    // not that of a rule held; always true.
    bool PPED_InsertEntry(int position, std::unique_ptr<PPEditEntry> entry);
    // The index of the first rule held that is the same rule, or -1.
    int FindEntry(const PPEditEntry& entry) const;
    void ClearEntries();
    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    const PPEditEntry& Entry(int index) const { return *entries_.at(static_cast<std::size_t>(index)); }

    void SetNoTranslateMarks(std::u16string_view opening, std::u16string_view closing);
    const PPEditConvert& Conversions() const { return convert_; }

    // Applies the rules and the conversions to a copy of the source. True, with the result
    // in `out`, when anything changed; false with `out` untouched otherwise. `out` may be
    // the string that `source` views.
    bool ApplyPreEdit(std::u16string_view source, std::u16string& out) const;
    // The same for a translation, with its source as the rules' condition.
    bool ApplyPostEdit(std::u16string_view source, std::u16string_view translation, std::u16string& out) const;
    // Applies the switched-on conversions in place; true when anything changed.
    bool ApplyConversions(std::u16string& text) const;

private:
    void ApplyPreEditRule(const PPEditEntry& entry, std::u16string& text, bool& changed) const;
    std::size_t ApplyAction(std::u16string& text, std::size_t at, std::size_t length, std::int32_t action,
                            std::u16string_view replacement, std::size_t* other, bool& changed) const;
    void EncloseOpening(std::u16string& text, std::size_t& at, std::size_t* other) const;
    std::size_t EncloseClosing(std::u16string& text, std::size_t at, std::size_t* other) const;

    std::vector<std::unique_ptr<PPEditEntry>> entries_;
    PPEditConvert convert_;
    std::u16string openingMark_;
    std::u16string closingMark_;
};

// The position of the first occurrence of `rule` in `text` at or after `start`, or -1.
// Without matchCase, A to Z match a to z; with wholeWord, the characters around the
// occurrence must not be letters or digits (in Unicode's sense, so kana and kanji are).
std::ptrdiff_t FindRuleText(std::u16string_view text, std::u16string_view rule, bool matchCase, bool wholeWord,
                            std::size_t start);

} // namespace client
