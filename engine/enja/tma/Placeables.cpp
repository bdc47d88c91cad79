/*
 * Matches a sentence with a stored source text whose numbers, times, months or weekdays differ,
 * and carries the sentence's values into the stored translation. MatchWithPlaceables first lets
 * AlignPlaceables walk both texts word by word, collecting pairs of a stored form and its
 * replacement. SubstituteTarget then rewrites the target with those pairs through ReplaceAt, which
 * takes the first pair that fits, so the order in which pairs are added matters. Words are split
 * at single ASCII spaces and names compared in capitals, so both texts must already be in normal
 * upper-case form.
 */
#include "engine/enja/tma/Placeables.h"

#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBEMatcher.h"

#include <array>

namespace enja {

namespace {

// Word positions are stored in 16-bit spans, so a longer sentence could not be described.
constexpr std::size_t kLongestSentence = 0xFFFF;
constexpr std::string_view kMonthCounter = "\x8C\x8E";
constexpr std::string_view kHourCounter = "\x8E\x9E";
constexpr std::string_view kMinuteCounter = "\x95\xAA";
constexpr std::string_view kFullWidthColon = "\x81\x46";

struct MonthRow {
    std::string_view upper;
    std::string_view mixed;
    int month;
};

// The upper-case names are compared with normalised text, and the mixed-case ones are looked for
// in, and written to, the target. An abbreviation counts only with its full stop, and the two
// short forms of September share the month 9.
constexpr std::array<MonthRow, 24> kMonths = {{
    {"JANUARY", "January", 1},  {"FEBRUARY", "February", 2}, {"MARCH", "March", 3},
    {"APRIL", "April", 4},      {"MAY", "May", 5},           {"JUNE", "June", 6},
    {"JULY", "July", 7},        {"AUGUST", "August", 8},     {"SEPTEMBER", "September", 9},
    {"OCTOBER", "October", 10}, {"NOVEMBER", "November", 11}, {"DECEMBER", "December", 12},
    {"JAN.", "Jan.", 1},        {"FEB.", "Feb.", 2},         {"MAR.", "Mar.", 3},
    {"APR.", "Apr.", 4},        {"JUN.", "Jun.", 6},         {"JUL.", "Jul.", 7},
    {"AUG.", "Aug.", 8},        {"SEP.", "Sep.", 9},         {"SEPT.", "Sept.", 9},
    {"OCT.", "Oct.", 10},       {"NOV.", "Nov.", 11},        {"DEC.", "Dec.", 12},
}};

struct WeekdayRow {
    std::string_view upper;
    std::string_view mixed;
    std::string_view japanese;
};

constexpr std::string_view kMonday = "\x8C\x8E\x97\x6A\x93\xFA";
constexpr std::string_view kTuesday = "\x89\xCE\x97\x6A\x93\xFA";
constexpr std::string_view kWednesday = "\x90\x85\x97\x6A\x93\xFA";
constexpr std::string_view kThursday = "\x96\xD8\x97\x6A\x93\xFA";
constexpr std::string_view kFriday = "\x8B\xE0\x97\x6A\x93\xFA";
constexpr std::string_view kSaturday = "\x93\x79\x97\x6A\x93\xFA";
constexpr std::string_view kSunday = "\x93\xFA\x97\x6A\x93\xFA";

// The full names have to stay in the first seven rows, because StartsWithTargetWeekday takes the
// Japanese names from those rows alone. The abbreviations repeat the same Japanese constants, so
// they add nothing to that search.
constexpr std::array<WeekdayRow, 14> kWeekdays = {{
    {"MONDAY", "Monday", kMonday},       {"TUESDAY", "Tuesday", kTuesday},   {"WEDNESDAY", "Wednesday", kWednesday},
    {"THURSDAY", "Thursday", kThursday}, {"FRIDAY", "Friday", kFriday},       {"SATURDAY", "Saturday", kSaturday},
    {"SUNDAY", "Sunday", kSunday},       {"MON.", "Mon.", kMonday},           {"TUES.", "Tues.", kTuesday},
    {"WED.", "Wed.", kWednesday},        {"THUR.", "Thur.", kThursday},       {"FRI.", "Fri.", kFriday},
    {"SAT.", "Sat.", kSaturday},         {"SUN.", "Sun.", kSunday},
}};

// The weekday words a target is searched for: the Japanese names, then the mixed-case
// names of the first seven rows, then the abbreviations.
bool StartsWithTargetWeekday(std::string_view text)
{
    for (const WeekdayRow& row : std::array{kWeekdays[0], kWeekdays[1], kWeekdays[2], kWeekdays[3], kWeekdays[4],
                                            kWeekdays[5], kWeekdays[6]})
        if (text.starts_with(row.japanese))
            return true;
    for (const WeekdayRow& row : kWeekdays)
        if (text.starts_with(row.mixed))
            return true;
    return false;
}

bool StartsWithTargetMonth(std::string_view text)
{
    for (const MonthRow& row : kMonths)
        if (text.starts_with(row.mixed))
            return true;
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumberCharacter(char c) { return IsDigit(c) || std::string_view("$%',-./").find(c) != std::string_view::npos; }

bool IsTimeCharacter(char c) { return IsDigit(c) || c == ':'; }

// The month written as a number and 月, with full-width or single-byte digits.
std::string JapaneseMonth(int month, bool fullWidth)
{
    // Month 12 gives two digits, each converted by itself, before the counter is added.
    std::string text;
    for (char digit : std::to_string(month)) {
        if (fullWidth)
            ToFullWidth(digit, text);
        else
            text += digit;
    }
    return text.append(kMonthCounter);
}

bool FitsForm(const std::string& form) { return form.size() <= kLongestPlaceableForm; }

// Appends the pairs when every form fits its field.
bool AppendPairs(PlaceablePairs& pairs, const PlaceablePairs& found)
{
    // Every pair is checked before any is added, so a refused set leaves the list as it was and
    // the next kind of placeable can still be tried.
    for (const PlaceablePair& pair : found)
        if (!FitsForm(pair.from) || !FitsForm(pair.to))
            return false;
    pairs.insert(pairs.end(), found.begin(), found.end());
    return true;
}

// The first row of a name table whose upper-case name begins the token, and the first
// whose name begins the stored text; null where none does.
template <class Table>
auto NamedRows(const Table& table, std::string_view token, std::string_view stored)
{
    // Names are matched as prefixes, so a token such as JUNE, with its comma still finds its row.
    // The pointers refer to the table passed in, which must outlive them.
    const typename Table::value_type* sentenceRow = nullptr;
    const typename Table::value_type* storedRow = nullptr;
    for (const auto& row : table) {
        if (sentenceRow == nullptr && token.starts_with(row.upper))
            sentenceRow = &row;
        if (storedRow == nullptr && stored.starts_with(row.upper))
            storedRow = &row;
    }
    return std::pair{sentenceRow, storedRow};
}

// The position may equal the text's length but must not exceed it.
bool WordEndsAt(std::string_view text, std::size_t position) { return position == text.size() || text[position] == ' '; }

bool IsDigitAt(std::string_view text, std::size_t position)
{
    return position < text.size() && (IsDigit(text[position]) || IsFullWidthDigit(text, position));
}

} // namespace

// Appends two bytes for a digit, a percent sign or a colon and nothing for other characters, so
// callers have to handle those themselves. The digit 7 becomes 82 56, as 4F plus 7 is 56.
void ToFullWidth(char c, std::string& output)
{
    if (IsDigit(c)) {
        output += '\x82';
        output += static_cast<char>(0x4F + (c - '0'));
    } else if (c == '%') {
        output += "\x81\x93";
    } else if (c == ':') {
        output.append(kFullWidthColon);
    }
}

bool IsFullWidthDigit(std::string_view text, std::size_t position)
{
    if (position + 1 >= text.size())
        return false;
    // The ten values 4F to 58 are the digits 0 to 9, matching what ToFullWidth writes.
    const auto second = static_cast<unsigned char>(text[position + 1]);
    return static_cast<unsigned char>(text[position]) == 0x82 && second >= 0x4F && second <= 0x58;
}

// Pairs a number in the sentence with the one at the start of the stored text. For the token
// $1,200. and the stored text $15 EACH, the full-width and the single-byte 15 both map to 1,200
// with full-width digits and a single-byte comma. The target therefore gets the full-width form
// whichever way it wrote the old number.
bool PlaceNumber(std::string_view token, std::string_view stored, PlaceablePairs& pairs)
{
    std::string sentenceForm;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (!IsNumberCharacter(c))
            return false;
        // The dollar sign is left out of the form, and a comma or stop at the very end belongs to
        // the sentence, not to the number. Inside the number both are kept.
        if (c == '$' || ((c == ',' || c == '.') && i + 1 == token.size()))
            continue;
        if (IsDigit(c) || c == '%')
            ToFullWidth(c, sentenceForm);
        else
            sentenceForm += c;
    }
    // Happens for a token such as a lone dollar sign, which holds no value to carry over.
    if (sentenceForm.empty())
        return false;
    std::string wide;
    std::string narrow;
    std::size_t j = 0;
    for (; j < stored.size() && IsNumberCharacter(stored[j]); ++j) {
        const char c = stored[j];
        if (c == '$' || ((c == ',' || c == '.') && WordEndsAt(stored, j + 1)))
            continue;
        if (IsDigit(c) || c == '%')
            ToFullWidth(c, wide);
        else
            wide += c;
        narrow += c;
    }
    // The stored word has to be a number to its end; 12TH stops the scan at T and is refused.
    if (!WordEndsAt(stored, j))
        return false;
    PlaceablePairs found;
    if (!wide.empty())
        found.push_back({wide, sentenceForm});
    if (!narrow.empty())
        found.push_back({narrow, sentenceForm});
    return AppendPairs(pairs, found);
}

// Reached when PlaceNumber has refused the word, for instance because one side has a colon. Each
// side chooses its counter by its own colon, so the token 9 against the stored 10:30 pairs 10:30
// with the minute counter to 9 with the hour counter, and the bare 10:30 to the bare 9.
bool PlaceTime(std::string_view token, std::string_view stored, PlaceablePairs& pairs)
{
    std::string shortForm;
    for (char c : token) {
        if (!IsTimeCharacter(c))
            return false;
        ToFullWidth(c, shortForm);
    }
    const bool colon = token.find(':') != std::string_view::npos;
    const std::string longForm = shortForm + std::string(colon ? kMinuteCounter : kHourCounter);
    std::string wide;
    std::string narrowWideColon;
    std::size_t j = 0;
    for (; j < stored.size() && IsTimeCharacter(stored[j]); ++j) {
        ToFullWidth(stored[j], wide);
        if (stored[j] == ':')
            narrowWideColon.append(kFullWidthColon);
        else
            narrowWideColon += stored[j];
    }
    if (j == 0 || !WordEndsAt(stored, j))
        return false;
    const std::string_view counter = stored.substr(0, j).find(':') != std::string_view::npos ? kMinuteCounter
                                                                                            : kHourCounter;
    // The forms with a counter come first, because the bare form is the beginning of the longer
    // one. In the other order ReplaceAt would take the bare form and leave the stored counter
    // standing behind the new time.
    return AppendPairs(pairs, {{wide + std::string(counter), longForm},
                               {narrowWideColon + std::string(counter), longForm},
                               {wide, shortForm},
                               {std::string(stored.substr(0, j)), shortForm}});
}

// For the token JUNE and a stored text starting with MAR. the pairs turn month 3, in full-width or
// single-byte digits, into a full-width 6 with the counter, and Mar. into June. The spelling that
// is replaced is the one the stored source used.
bool PlaceMonth(std::string_view token, std::string_view stored, PlaceablePairs& pairs)
{
    const auto [sentenceRow, storedRow] = NamedRows(kMonths, token, stored);
    if (sentenceRow == nullptr || storedRow == nullptr)
        return false;
    const std::string to = JapaneseMonth(sentenceRow->month, true);
    return AppendPairs(pairs, {{JapaneseMonth(storedRow->month, true), to},
                               {JapaneseMonth(storedRow->month, false), to},
                               {std::string(storedRow->mixed), std::string(sentenceRow->mixed)}});
}

// Works like PlaceMonth, but the Japanese names come straight from the table, so there is no digit
// form to build.
bool PlaceWeekday(std::string_view token, std::string_view stored, PlaceablePairs& pairs)
{
    const auto [sentenceRow, storedRow] = NamedRows(kWeekdays, token, stored);
    if (sentenceRow == nullptr || storedRow == nullptr)
        return false;
    return AppendPairs(pairs, {{std::string(storedRow->japanese), std::string(sentenceRow->japanese)},
                               {std::string(storedRow->mixed), std::string(sentenceRow->mixed)}});
}

// Walks both texts in step and succeeds only when both are used up and at least one placeable was
// found. PAGE 12 against PAGE 7 gives one number pair and the single span 0 to 4 for PAGE. On
// failure the list may already hold pairs from earlier words, so the caller has to discard it.
bool AlignPlaceables(TBEMatcher& matcher, std::string_view sentence, std::string_view stored, PlaceablePairs& pairs)
{
    if (sentence.size() > kLongestSentence || sentence.empty())
        return false;
    std::vector<MatchSpan> spans;
    bool placed = false;
    std::size_t position = 0;
    std::size_t q = 0;
    while (position < sentence.size()) {
        const std::size_t end = std::min(sentence.find(' ', position), sentence.size());
        const std::string_view token = sentence.substr(position, end - position);
        // The stored text ran out while the sentence still has words.
        if (q >= stored.size())
            return false;
        const std::string_view rest = stored.substr(q);
        const auto span = MatchSpan{static_cast<std::uint16_t>(position), static_cast<std::uint16_t>(end)};
        // The first kind that accepts the word wins, and the kinds before it have added no pairs.
        if (PlaceNumber(token, rest, pairs) || PlaceTime(token, rest, pairs) || PlaceMonth(token, rest, pairs) ||
            PlaceWeekday(token, rest, pairs)) {
            placed = true;
            // A placeable gets a span only when the stored word is identical, so replaced values
            // stay outside the matched spans.
            if (rest.starts_with(token) && WordEndsAt(rest, token.size()))
                spans.push_back(span);
            // The stored word is skipped up to its own next space, because its value may be longer
            // or shorter than the token.
            const std::size_t wordEnd = std::min(stored.find(' ', q), stored.size());
            q = std::min(wordEnd + 1, stored.size());
        } else {
            if (!rest.starts_with(token))
                return false;
            spans.push_back(span);
            q = std::min(q + token.size() + 1, stored.size());
        }
        position = end + 1;
    }
    // Text without placeables is left to the exact lookups, and leftover stored words mean the
    // sentence is only a beginning of the stored one.
    if (!placed || q < stored.size())
        return false;
    matcher.NoteMatch(spans, 100);
    return true;
}

std::size_t ReplaceAt(std::string_view target, std::size_t position, std::string& output, const PlaceablePairs& pairs)
{
    bool digitBefore = false;
    // Two bytes back is tested first, so that the second byte of a full-width character is not
    // read as a single-byte digit.
    if (position >= 2 && IsLeadByte(target[position - 2]))
        digitBefore = IsFullWidthDigit(target, position - 2);
    else if (position >= 1)
        digitBefore = IsDigit(target[position - 1]);
    for (const PlaceablePair& pair : pairs) {
        const std::size_t n = pair.from.size();
        // An empty form would match everywhere and return 0, and the loop in SubstituteTarget
        // would stop advancing. The digit test protects the middle of a longer number: in 213 a
        // pair for 1 is not applied, as digits stand on both sides.
        if (n == 0 || (digitBefore && IsDigitAt(target, position + n)))
            continue;
        if (target.substr(position).starts_with(pair.from)) {
            output += pair.to;
            return n;
        }
    }
    // With no fitting pair one whole character is copied, so the returned length is at least 1.
    const std::size_t length = CharacterLength(target, position);
    output.append(target.substr(position, length));
    return length;
}

void SubstituteTarget(TBEEntry& entry, const PlaceablePairs& pairs, int kind)
{
    const std::string text = entry.Target(kind);
    std::string rewritten;
    // Scans the old text and writes to a separate string, so a replacement is not itself replaced:
    // with pairs from 3 to 5 and from 5 to 3, the two values swap. Pairs are tried only where a
    // digit, weekday or month name begins.
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = std::string_view(text).substr(i);
        if (IsFullWidthDigit(text, i) || StartsWithTargetWeekday(rest) || StartsWithTargetMonth(rest) || IsDigit(text[i])) {
            i += ReplaceAt(text, i, rewritten, pairs);
        } else {
            const std::size_t length = CharacterLength(text, i);
            rewritten.append(rest.substr(0, length));
            i += length;
        }
    }
    // The other targets were not rewritten and still carry the stored values, so they are emptied.
    // The requested one is filled afterwards, since this loop may clear it as well.
    for (int other : {kKindFirstTarget, kKindSecondTarget, kKindThirdTarget})
        entry.Target(other).clear();
    entry.Target(kind) = std::move(rewritten);
}

// The sentence must arrive normalised and in capitals, as the stored source is brought to that
// form here. If the alignment fails, the entry is left unchanged.
bool MatchWithPlaceables(TBEMatcher& matcher, std::string_view sentence, TBEEntry& entry, int kind)
{
    const std::string stored = NormalisedText(entry.source, true);
    PlaceablePairs pairs;
    if (!AlignPlaceables(matcher, sentence, stored, pairs))
        return false;
    SubstituteTarget(entry, pairs, kind);
    // Asked after the match has been noted and the targets rewritten, so a false result does not
    // mean that the entry is unchanged.
    return entry.HasKind(kind);
}

} // namespace enja
