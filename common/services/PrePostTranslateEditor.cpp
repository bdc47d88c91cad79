/*
 * Loads find-and-edit rules from a rule file and runs them over a source text or a translation.
 * Loading turns a rule line into an entry and appends it unless an equal rule is held; a
 * conversion line sets the switches instead. Editing works on a copy: the enabled rules run in the
 * order held, each on what the earlier ones left, and the character conversions come last.
 * Positions are carried through insertions and removals, so that a search goes on after the edited
 * text. The marks must be set before a pre-edit for the enclosing actions to insert them.
 */
#include "common/services/PrePostTranslateEditor.h"

#include "common/services/RuleConversions.h"
#include "common/services/RuleFields.h"
#include "common/services/RuleFileLines.h"
#include "platform/text/CaseFold.h"

#include <unicode/uchar.h>

namespace client {

namespace {

constexpr std::u16string_view kConvertPrefix = u"#CONVERT\t";

bool SameText(std::u16string_view a, bool aFlag, std::u16string_view b, bool bFlag)
{
    // The flags of an empty text do not count, because the editor never searches for an empty
    // text.
    return a == b && (a.empty() || aFlag == bFlag);
}

bool UsesReplacement(std::int32_t action) { return action == kActionReplace || action == kActionReplaceAndEnclose; }

bool SameAction(std::int32_t a, std::u16string_view aText, std::int32_t b, std::u16string_view bText)
{
    return a == b && (!UsesReplacement(a) || aText == bText);
}

bool IsWordCharacter(char16_t c) { return u_isalnum(c) != 0; }

bool CharactersMatch(char16_t a, char16_t b, bool matchCase)
{
    return a == b || (!matchCase && text::AsciiToLower(a) == text::AsciiToLower(b));
}

// The line without its line end: the LF and a CR before it.
std::u16string_view WithoutLineEnd(std::u16string_view line)
{
    if (line.ends_with(u'\n'))
        line.remove_suffix(1);
    if (line.ends_with(u'\r'))
        line.remove_suffix(1);
    return line;
}

// Reads an action field and, when it holds a number, the replacement after it. Returns
// where the next field starts.
std::size_t ReadAction(std::u16string_view line, std::size_t start, std::int32_t& action, std::u16string& replacement)
{
    std::size_t next = 0;
    if (ReadIntegerField(line, start, next, action) != kFieldRead) {
        action = kActionNone;
        return next + 1;
    }
    ReadTextField(line, next + 1, next, replacement);
    return next + 1;
}

} // namespace

// The number and the enabled flag are left out of the comparison, so a disabled rule already held
// keeps an equal enabled one from being loaded.
bool PPEditEntry::IsSameRule(const PPEditEntry& other) const
{
    return SameText(firstText, firstMatchCase, other.firstText, other.firstMatchCase) &&
           SameText(firstText, firstWholeWord, other.firstText, other.firstWholeWord) &&
           SameText(secondText, secondMatchCase, other.secondText, other.secondMatchCase) &&
           SameText(secondText, secondWholeWord, other.secondText, other.secondWholeWord) &&
           SameAction(firstAction, firstReplacement, other.firstAction, other.firstReplacement) &&
           SameAction(secondAction, secondReplacement, other.secondAction, other.secondReplacement);
}

int PrePostTranslateEditor::PPED_LoadEntries(const std::filesystem::path& path, bool clearFirst)
{
    // Clearing comes before the file is opened, so a failed open leaves no rules. The conversion
    // switches stay as they are until a conversion line sets them.
    if (clearFirst)
        ClearEntries();
    int lineNumber = 0;
    const bool opened = ForEachRuleFileLine(path, [&](std::u16string_view line) {
        ++lineNumber;
        // This test must come before the general one for '#', which would skip the conversion line
        // as well.
        if (line.starts_with(kConvertPrefix)) {
            ReadConvertParam(line.substr(kConvertPrefix.size()), convert_);
            return true;
        }
        if (line.starts_with(u'#')) {
            TraceMessage("SKIP\tPPED_LoadEntries[line:%d]\n", lineNumber);
            return true;
        }
        // Rules from earlier loads count towards the limit. The check comes before the line is
        // parsed, so with 300 rules held even a line that would be dropped ends the reading.
        if (GetEntryCount() >= kMaxRuleEntries) {
            TraceMessage("ERROR\tPPED_LoadEntries/Max [%d] entry\n", kMaxRuleEntries);
            return false;
        }
        auto entry = std::make_unique<PPEditEntry>();
        if (!ReadUSEFParam(WithoutLineEnd(line), *entry))
            TraceMessage("ERROR\tPPED_LoadEntries/ReadUSEFParam[line:%d]\n", lineNumber);
        else if (FindEntry(*entry) >= 0)
            TraceMessage("ERROR\tPPED_LoadEntries/same entry[line:%d]\n", lineNumber);
        else
            PPED_InsertEntry(-1, std::move(entry));
        return true;
    });
    if (!opened) {
        TraceMessage("ERROR\tPPED_LoadEntries/fopen\n");
        return -1;
    }
    return GetEntryCount();
}

void PrePostTranslateEditor::ReadConvertParam(std::u16string_view text, PPEditConvert& convert)
{
    // The text may still carry its line end here. That is not '1', so it reads as off, as does
    // each place past the end of a short text.
    for (std::size_t i = 0; i < convert.flags.size(); ++i)
        convert.flags[i] = i < text.size() && text[i] == u'1';
}

bool PrePostTranslateEditor::ReadUSEFParam(std::u16string_view line, PPEditEntry& entry)
{
    // Each read leaves `next` at the end of its field, and the + 1 steps over the separator. Only
    // the first two fields are required; a flag that cannot be read gets its default again.
    std::size_t next = 0;
    if (ReadIntegerField(line, 0, next, entry.number) != kFieldRead)
        return false;
    if (ReadFlagField(line, next + 1, next, entry.enabled) != kFieldRead)
        return false;
    ReadTextField(line, next + 1, next, entry.firstText);
    if (ReadFlagField(line, next + 1, next, entry.firstMatchCase) != kFieldRead)
        entry.firstMatchCase = true;
    if (ReadFlagField(line, next + 1, next, entry.firstWholeWord) != kFieldRead)
        entry.firstWholeWord = false;
    ReadTextField(line, next + 1, next, entry.secondText);
    if (ReadFlagField(line, next + 1, next, entry.secondMatchCase) != kFieldRead)
        entry.secondMatchCase = true;
    if (ReadFlagField(line, next + 1, next, entry.secondWholeWord) != kFieldRead)
        entry.secondWholeWord = false;
    // In the line the second action stands before the first. Where the first one starts depends on
    // whether the second had a number, and so a replacement field, hence the returned position.
    const std::size_t firstActionAt = ReadAction(line, next + 1, entry.secondAction, entry.secondReplacement);
    ReadAction(line, firstActionAt, entry.firstAction, entry.firstReplacement);
    return true;
}

bool PrePostTranslateEditor::PPED_InsertEntry(int position, std::unique_ptr<PPEditEntry> entry)
{
    InsertRuleEntry(entries_, position, std::move(entry));
    return true;
}

int PrePostTranslateEditor::FindEntry(const PPEditEntry& entry) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->IsSameRule(entry))
            return static_cast<int>(i);
    return -1;
}

void PrePostTranslateEditor::ClearEntries() { entries_.clear(); }

void PrePostTranslateEditor::SetNoTranslateMarks(std::u16string_view opening, std::u16string_view closing)
{
    openingMark_ = opening;
    closingMark_ = closing;
}

bool PrePostTranslateEditor::ApplyPreEdit(std::u16string_view source, std::u16string& out) const
{
    std::u16string text(source);
    bool changed = false;
    // An empty first text would match at any position with length 0 and the search would not move
    // on, so such rules are skipped. Rules run before the conversions and so meet the characters
    // as the source has them.
    for (const auto& entry : entries_)
        if (entry->enabled && !entry->firstText.empty())
            ApplyPreEditRule(*entry, text, changed);
    if (ApplyConversions(text))
        changed = true;
    if (changed)
        out = std::move(text);
    return changed;
}

// Pairs each match of the first text with the next match of the second and goes on after both.
// With first text "a" and second text "b", "a a b" gives one pair, the "a" at 0 and the "b" at 4;
// the "a" at 2 lies between them and is left alone.
void PrePostTranslateEditor::ApplyPreEditRule(const PPEditEntry& entry, std::u16string& text, bool& changed) const
{
    const std::size_t firstLength = entry.firstText.size();
    std::ptrdiff_t found = FindRuleText(text, entry.firstText, entry.firstMatchCase, entry.firstWholeWord, 0);
    while (found >= 0) {
        const auto at = static_cast<std::size_t>(found);
        std::ptrdiff_t second = -1;
        if (!entry.secondText.empty()) {
            second = FindRuleText(text, entry.secondText, entry.secondMatchCase, entry.secondWholeWord, at);
            // A second text inside the first match is looked for again after it, so that the
            // first action's shifts never carry it before the first match.
            if (second >= 0 && static_cast<std::size_t>(second) < at + firstLength)
                second = FindRuleText(text, entry.secondText, entry.secondMatchCase, entry.secondWholeWord,
                                      at + firstLength);
            // With no second text from here on, later matches of the first text would find none
            // either, so the rule ends. Pairs edited before this keep their edits.
            if (second < 0)
                return;
        }
        // The second position was found before the first action changes the text, so that action
        // gets a pointer to it and shifts it. In "ab cd", replacing "ab" by "xyz" moves "cd" from
        // 3 to 3 - 2 + 3 = 4.
        std::size_t secondAt = second >= 0 ? static_cast<std::size_t>(second) : 0;
        std::size_t next = ApplyAction(text, at, firstLength, entry.firstAction, entry.firstReplacement,
                                       second >= 0 ? &secondAt : nullptr, changed);
        if (second >= 0)
            next = ApplyAction(text, secondAt, entry.secondText.size(), entry.secondAction, entry.secondReplacement,
                               nullptr, changed);
        // Searching from `next` keeps a replacement from being matched again: replacing "a" by
        // "aa" handles each original "a" once and ends.
        found = FindRuleText(text, entry.firstText, entry.firstMatchCase, entry.firstWholeWord, next);
    }
}

// Edits the `length` characters at `at` and returns the position just after the result, marks
// included. `other`, when given, is a position at or after the end of the match; it is kept on the
// same character, and because it is never less than `length` the unsigned subtractions cannot
// wrap.
std::size_t PrePostTranslateEditor::ApplyAction(std::u16string& text, std::size_t at, std::size_t length,
                                                std::int32_t action, std::u16string_view replacement,
                                                std::size_t* other, bool& changed) const
{
    switch (action) {
    case kActionReplace:
        text.replace(at, length, replacement);
        if (other != nullptr)
            *other = *other - length + replacement.size();
        changed = true;
        return at + replacement.size();
    case kActionDelete:
        text.erase(at, length);
        if (other != nullptr)
            *other -= length;
        changed = true;
        return at;
    case kActionEnclose:
        EncloseOpening(text, at, other);
        changed = true;
        return EncloseClosing(text, at + length, other);
    // The opening mark goes in first and moves `at` past itself, so the replacement still hits the
    // matched text. With "<" and ">" as marks, "ab" at 0 replaced by "xyz" becomes "<ab", then
    // "<xyz", then "<xyz>", and 5 is returned.
    case kActionReplaceAndEnclose:
        EncloseOpening(text, at, other);
        text.replace(at, length, replacement);
        if (other != nullptr)
            *other = *other - length + replacement.size();
        changed = true;
        return EncloseClosing(text, at + replacement.size(), other);
    // kActionNone and unknown numbers leave the text and `changed` alone; the search just steps
    // over the match.
    default: return at + length;
    }
}

// Puts the opening mark before `at` unless it already stands there, so a marked text is not marked
// twice. `at` is a reference because the caller needs the shifted start of the match.
void PrePostTranslateEditor::EncloseOpening(std::u16string& text, std::size_t& at, std::size_t* other) const
{
    const std::size_t mark = openingMark_.size();
    if (at >= mark && std::u16string_view(text).substr(at - mark, mark) == openingMark_)
        return;
    text.insert(at, openingMark_);
    at += mark;
    if (other != nullptr)
        *other += mark;
}

// Takes the position just after the enclosed text. The returned position lies behind the closing
// mark whether it was inserted or found, but `other` moves only for an insertion.
std::size_t PrePostTranslateEditor::EncloseClosing(std::u16string& text, std::size_t at, std::size_t* other) const
{
    if (!std::u16string_view(text).substr(at).starts_with(closingMark_)) {
        text.insert(at, closingMark_);
        if (other != nullptr)
            *other += closingMark_.size();
    }
    return at + closingMark_.size();
}

bool PrePostTranslateEditor::ApplyPostEdit(std::u16string_view source, std::u16string_view translation,
                                           std::u16string& out) const
{
    std::u16string text(translation);
    bool changed = false;
    for (const auto& entry : entries_) {
        if (!entry->enabled || entry->secondText.empty())
            continue;
        const std::size_t secondLength = entry->secondText.size();
        std::ptrdiff_t at = FindRuleText(text, entry->secondText, entry->secondMatchCase, entry->secondWholeWord, 0);
        // Each rule walks the source from its start, and the source itself is not edited. With the
        // first text twice in the source and the second text three times in the translation, the
        // third match finds no partner and the loop stops there.
        std::ptrdiff_t inSource = 0;
        while (at >= 0) {
            if (!entry->firstText.empty()) {
                inSource = FindRuleText(source, entry->firstText, entry->firstMatchCase, entry->firstWholeWord,
                                        static_cast<std::size_t>(inSource));
                if (inSource < 0)
                    break;
            }
            auto position = static_cast<std::size_t>(at);
            // Only the second action is used on a translation, and only to replace or delete; the
            // enclosing actions step over the match like kActionNone.
            if (entry->secondAction == kActionReplace) {
                text.replace(position, secondLength, entry->secondReplacement);
                position += entry->secondReplacement.size();
                changed = true;
            } else if (entry->secondAction == kActionDelete) {
                text.erase(position, secondLength);
                changed = true;
            } else {
                position += secondLength;
            }
            // Moves past the source match just used, so the next match in the translation needs
            // another one. With an empty first text this adds 0 and the rule has no condition.
            inSource += static_cast<std::ptrdiff_t>(entry->firstText.size());
            at = FindRuleText(text, entry->secondText, entry->secondMatchCase, entry->secondWholeWord, position);
        }
    }
    if (ApplyConversions(text))
        changed = true;
    if (changed)
        out = std::move(text);
    return changed;
}

bool PrePostTranslateEditor::ApplyConversions(std::u16string& text) const
{
    // Each group has a main switch, tested here, while its finer flags are read inside the
    // conversion. With the main switch off the finer flags have no effect.
    const ConversionFlags& flags = convert_.flags;
    bool changed = false;
    if (flags[eConvertLetters] && ConvertLetterRuns(text, flags))
        changed = true;
    if (flags[eConvertKatakana] && ConvertKatakanaRuns(text, flags))
        changed = true;
    if (flags[eConvertDigits] && ConvertDigitRuns(text, flags))
        changed = true;
    if (flags[eConvertSymbols] && ConvertSymbolRuns(text, flags))
        changed = true;
    if (flags[eCollapseSpaces] && CollapseSpaceRuns(text))
        changed = true;
    return changed;
}

std::ptrdiff_t FindRuleText(std::u16string_view text, std::u16string_view rule, bool matchCase, bool wholeWord,
                            std::size_t start)
{
    if (rule.size() > text.size())
        return -1;
    for (std::size_t p = start; p + rule.size() <= text.size(); ++p) {
        std::size_t i = 0;
        while (i < rule.size() && CharactersMatch(text[p + i], rule[i], matchCase))
            ++i;
        if (i < rule.size())
            continue;
        // A match at either edge of the text has no neighbour to test there. A match that fails
        // the test does not end the search: "cat" in "concat cat" is refused at 3, after "n", and
        // found at 7.
        if (wholeWord && ((p > 0 && IsWordCharacter(text[p - 1])) ||
                          (p + rule.size() < text.size() && IsWordCharacter(text[p + rule.size()]))))
            continue;
        return static_cast<std::ptrdiff_t>(p);
    }
    return -1;
}

} // namespace client
