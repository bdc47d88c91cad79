/*
 * Loads user rules about sentence ends from a text file and applies them to a token sequence. Each
 * accepted line becomes an entry with one or two token patterns, unless an equal entry is already
 * held. FindSentenceBreaks runs the enabled entries in list order through a matcher over the
 * tokens: break entries add positions, and the others can only declare that the sequence does not
 * end a sentence. The matcher walks tokens and pattern elements side by side, passing over spacing
 * types on both sides.
 */
#include "engine/framework/UserSentenceEndFinder.h"

#include "common/services/FileStream.h"
#include "common/services/RuleFields.h"
#include "common/services/RuleFileLines.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/base/FileError.h"
#include "platform/text/CaseFold.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

namespace framework {

namespace {

// Counts the entries already held too, so loading without clearing first leaves room only for the
// remainder.
constexpr int kMaxEntries = 300;

// Types a pattern passes over: "Bad", "EOF", "EndOfSentence", "Separator", "Newline",
// "Space", "Tab", "ContinueSentence".
bool IsSkippedType(std::uint32_t type)
{
    return type <= kTokenNewline || type == kTokenSpace || type == kTokenTab || type == kTokenContinueSentence;
}

// Punctuation that a pattern element matches by its type alone.
bool IsMatchedByType(std::uint32_t type)
{
    // An element of a type neither listed here nor skipped is compared by its text.
    return (type >= kTokenSemicolon && type <= kTokenPeriod) || type == kTokenBullet ||
           type == kTokenSingleOpenQuote || type == kTokenSingleCloseQuote || type == kTokenColon ||
           type == kTokenMinus || type == kTokenPlus;
}

// The line without its trailing CR and LF characters, unless it has no other character.
std::u16string_view TrimmedLine(std::u16string_view line)
{
    // For "ab" followed by CR and LF, last is 1 and the first two characters are kept.
    const auto last = line.find_last_not_of(u"\r\n");
    return last == std::u16string_view::npos ? line : line.substr(0, last + 1);
}

// Reads `count` elements (type and text each); false when a type is not read. Elements of
// skipped types are read and dropped.
bool ReadPattern(std::u16string_view line, std::size_t& next, std::int32_t count, UserSentenceEndPattern& pattern)
{
    // A count of zero or less reads nothing and succeeds with an empty pattern. Dropped elements
    // still use up their two fields, which keeps the fields after the pattern in step.
    for (std::int32_t i = 0; i < count; ++i) {
        UserSentenceEndPatternElement element;
        if (client::ReadIntegerField(line, next + 1, next, element.tokenType) != client::kFieldRead)
            return false;
        // The result is ignored: an element whose text cannot be read does not reject the line.
        client::ReadTextField(line, next + 1, next, element.text);
        if (!IsSkippedType(static_cast<std::uint32_t>(element.tokenType)))
            pattern.push_back(std::move(element));
    }
    return true;
}

// The fields are read strictly in file order, each from one past where the last one ended. The two
// match-case flags fall back to true and the second text may fail to read; any other failure
// rejects the line and leaves the entry partly filled, so the caller must discard it.
bool ReadFields(std::u16string_view line, UserSentenceEndEntry& entry)
{
    using client::kFieldRead;
    std::size_t next = 0;
    std::int32_t count = 0;
    if (client::ReadIntegerField(line, 0, next, entry.number) != kFieldRead ||
        client::ReadFlagField(line, next + 1, next, entry.enabled) != kFieldRead ||
        client::ReadTextField(line, next + 1, next, entry.firstText) != kFieldRead)
        return false;
    if (client::ReadFlagField(line, next + 1, next, entry.firstMatchCase) != kFieldRead)
        entry.firstMatchCase = true;
    if (client::ReadIntegerField(line, next + 1, next, count) != kFieldRead ||
        !ReadPattern(line, next, count, entry.firstPattern))
        return false;
    client::ReadTextField(line, next + 1, next, entry.secondText);
    if (client::ReadFlagField(line, next + 1, next, entry.secondMatchCase) != kFieldRead)
        entry.secondMatchCase = true;
    if (client::ReadIntegerField(line, next + 1, next, count) != kFieldRead ||
        !ReadPattern(line, next, count, entry.secondPattern))
        return false;
    return client::ReadFlagField(line, next + 1, next, entry.isBreak) == kFieldRead;
}

bool IsEmptyPattern(const UserSentenceEndPattern& pattern)
{
    // True for a pattern with no elements as well. ReadPattern already drops skipped types, so the
    // type test matters for patterns built in another way.
    return std::all_of(pattern.begin(), pattern.end(), [](const UserSentenceEndPatternElement& element) {
        return IsSkippedType(static_cast<std::uint32_t>(element.tokenType));
    });
}

bool SameText(std::u16string_view a, std::u16string_view b, bool aFlag, bool bFlag)
{
    // With no text, the match-case flag has nothing to act on, so two empty texts are equal
    // whatever their flags.
    return a == b && (a.empty() || aFlag == bFlag);
}

bool TextsMatch(std::u16string_view a, std::u16string_view b, bool matchCase)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && (matchCase || text::AsciiToLower(a[i]) != text::AsciiToLower(b[i])))
            return false;
    return true;
}

} // namespace

// Returns the number of entries held afterwards, including earlier ones that were kept, or -1 when
// the file cannot be opened. Clearing happens before the open, so a failed open with clearFirst
// leaves the list empty. A rejected or duplicate line is only traced, and reading goes on.
int UserSentenceEndFinder::USEF_LoadEntries(const std::filesystem::path& path, bool clearFirst)
{
    if (clearFirst)
        ClearEntries();
    int lineNumber = 0;
    const bool opened = client::ForEachRuleFileLine(path, [&](std::u16string_view line) {
        ++lineNumber;
        if (line.starts_with(u'#')) {
            client::TraceMessage("SKIP\tUSEF_LoadEntries[line:%d]\n", lineNumber);
            return true;
        }
        if (GetEntryCount() >= kMaxEntries) {
            client::TraceMessage("ERROR\tUSEF_LoadEntries/Max [%d] entry\n", kMaxEntries);
            return false;
        }
        auto entry = std::make_unique<UserSentenceEndEntry>();
        if (!ReadUSEFParam(TrimmedLine(line), *entry))
            client::TraceMessage("ERROR\tUSEF_LoadEntries/ReadUSEFParam[line:%d]\n", lineNumber);
        else if (FindEntry(*entry) >= 0)
            client::TraceMessage("ERROR\tUSEF_LoadEntries/same entry[line:%d]\n", lineNumber);
        else
            USEF_InsertEntry(-1, std::move(entry));
        return true;
    });
    if (!opened) {
        client::TraceMessage("ERROR\tUSEF_LoadEntries/fopen\n");
        return -1;
    }
    return GetEntryCount();
}

bool UserSentenceEndFinder::ReadUSEFParam(std::u16string_view line, UserSentenceEndEntry& entry)
{
    // Running out of memory while reading one line rejects that line rather than ending the load.
    try {
        return ReadFields(line, entry);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The number, the enabled flag and the patterns are not compared. Of two lines that differ only in
// being enabled, the loader therefore keeps the first.
bool UserSentenceEndFinder::IsSameEntry(const UserSentenceEndEntry& a, const UserSentenceEndEntry& b)
{
    return SameText(a.firstText, b.firstText, a.firstMatchCase, b.firstMatchCase) &&
           SameText(a.secondText, b.secondText, a.secondMatchCase, b.secondMatchCase) && a.isBreak == b.isBreak;
}

int UserSentenceEndFinder::FindEntry(const UserSentenceEndEntry& entry) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (IsSameEntry(*entries_[i], entry))
            return static_cast<int>(i);
    return -1;
}

bool UserSentenceEndFinder::USEF_InsertEntry(int position, std::unique_ptr<UserSentenceEndEntry> entry)
{
    client::InsertRuleEntry(entries_, position, std::move(entry));
    return true;
}

// Positions are token indexes just past a match: a pattern matching token 1 alone gives 2. They
// are appended to breaks, which is not cleared, whereas noSentenceEnd starts afresh.
bool UserSentenceEndFinder::FindSentenceBreaks(const TokenTextTable& texts, const std::vector<TokenCode>& tokens,
                                               std::vector<int>& breaks, bool& noSentenceEnd) const
{
    const SentenceEndPatternMatcher matcher(texts, tokens);
    const int count = static_cast<int>(tokens.size());
    noSentenceEnd = false;
    for (const auto& entry : entries_) {
        if (!entry->enabled)
            continue;
        if (entry->isBreak) {
            // A break rule without a first pattern (or with skipped types only) would be found
            // at the same place again and again; it matches nowhere.
            if (IsEmptyPattern(entry->firstPattern))
                continue;
            int at = matcher.FindPatternForward(0, entry->firstPattern, entry->firstMatchCase);
            while (at >= 0) {
                if (entry->secondPattern.empty()) {
                    // With tokens a, a, x, a first pattern a and a second pattern x, the first
                    // pattern ends at 1 and then at 2, and both searches for x end at 3, so 3 is
                    // added twice.
                    breaks.push_back(at);
                } else if (const int end = matcher.FindPatternForward(at, entry->secondPattern, entry->secondMatchCase);
                           end >= 0) {
                    breaks.push_back(end);
                }
                const int next = matcher.FindPatternForward(at, entry->firstPattern, entry->firstMatchCase);
                // The next search starts where the last match ended, so matches do not overlap; a
                // result that has not moved forward ends the loop.
                at = next > at ? next : -1;
            }
        } else if (!noSentenceEnd) {
            if (entry->secondPattern.empty()) {
                noSentenceEnd = matcher.MatchPatternAtEnd(0, entry->firstPattern, entry->firstMatchCase) >= 0;
            } else if (const int distance = matcher.FindPatternBackward(0, entry->firstPattern, entry->firstMatchCase);
                       distance >= 0) {
                // The distance counts from the end of the tokens back to the start of the first
                // pattern's last match. With 5 tokens and a one-element pattern matched at index
                // 2, the distance is 3 and the search for the second pattern starts at 5 - 3 + 1 =
                // 3; its first match must end at 5.
                const int start = count - distance + static_cast<int>(entry->firstPattern.size());
                noSentenceEnd =
                    matcher.FindPatternForward(start, entry->secondPattern, entry->secondMatchCase) == count;
            }
        }
    }
    // Entries add positions in rule order, so the list is put in token order here, with equal
    // positions kept.
    std::sort(breaks.begin(), breaks.end());
    return true;
}

std::uint32_t UserSentenceEndFinder::CreateEntriesFile(const std::filesystem::path& path)
{
    try {
        // The x, as in fopen, makes the call fail when the file exists, so existing rules are not
        // emptied. The stream closes on return, leaving an empty file.
        client::FileStream created(path, "wx", client::kShareDenyWrite);
        return 0;
    } catch (const client::FileException& error) {
        return error.SystemError();
    }
}

std::uint32_t UserSentenceEndFinder::DeleteEntriesFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::remove(path, error))
        return 0;
    // remove returns false without setting an error when there was no such file, so ENOENT is
    // supplied for that case.
    return base::Win32ErrorFromErrno(error ? error.value() : ENOENT);
}

SentenceEndPatternMatcher::Step SentenceEndPatternMatcher::MatchPatternElement(
    TokenCode token, const UserSentenceEndPatternElement& element, bool matchCase) const
{
    const auto elementType = static_cast<std::uint32_t>(element.tokenType);
    // The token is tested before the element: when both are of skipped types, the token advances
    // and the element waits for the next one.
    if (IsSkippedType(TypeOf(token)))
        return Step::SkipToken;
    if (IsSkippedType(elementType))
        return Step::SkipElement;
    if (IsMatchedByType(elementType))
        return TypeOf(token) == elementType ? Step::Match : Step::Mismatch;
    const auto text = texts_.TextOf(token);
    // A token without stored text is passed over like a space instead of breaking the match.
    if (!text)
        return Step::SkipToken;
    return TextsMatch(*text, element.text, matchCase) ? Step::Match : Step::Mismatch;
}

// Tries each start in turn and returns the index after the last matched token. For tokens e,
// space, g and the pattern e, g, the space advances only the token, and the result is 3. An empty
// pattern matches at once at the start, if that lies within the tokens.
int SentenceEndPatternMatcher::FindPatternForward(int start, const UserSentenceEndPattern& pattern,
                                                  bool matchCase) const
{
    const int count = static_cast<int>(tokens_.size());
    for (int first = std::max(start, 0); first < count; ++first) {
        int token = first;
        std::size_t element = 0;
        for (;;) {
            if (element == pattern.size())
                return token;
            const Step step = MatchPatternElement(tokens_[static_cast<std::size_t>(token)], pattern[element], matchCase);
            if (step == Step::Mismatch)
                break;
            if (step != Step::SkipElement)
                ++token;
            if (step != Step::SkipToken)
                ++element;
            // Checked before the next token is read. If the tokens run out with elements left, the
            // search ends, as a later start would have even fewer tokens to match.
            if (token == count)
                return element == pattern.size() ? token : -1;
        }
    }
    return -1;
}

// The index where a match of the pattern ending before `end` starts, -1 on a mismatch, or
// -2 when the tokens run out first.
int SentenceEndPatternMatcher::MatchBackwardFrom(int end, const UserSentenceEndPattern& pattern, bool matchCase) const
{
    int token = end - 1;
    std::size_t remaining = pattern.size();
    int start = end;
    for (;;) {
        // Tested before the token index, so a pattern whose first element matches token 0 returns
        // 0 and not -2.
        if (remaining == 0)
            return start;
        if (token < 0)
            return -2;
        const Step step =
            MatchPatternElement(tokens_[static_cast<std::size_t>(token)], pattern[remaining - 1], matchCase);
        if (step == Step::Mismatch)
            return -1;
        // Only a real match moves the start, so skipped tokens in front of the match are left out
        // of it.
        if (step == Step::Match)
            start = token;
        if (step != Step::SkipElement)
            --token;
        if (step != Step::SkipToken)
            --remaining;
    }
}

// Tries ends from the back, leaving out the last fromEnd tokens, and returns how far the match's
// start lies from the end of all tokens. For tokens x, a, b and the pattern a, end 3 mismatches on
// b, end 2 matches at index 1, and the result is 2.
int SentenceEndPatternMatcher::FindPatternBackward(int fromEnd, const UserSentenceEndPattern& pattern,
                                                   bool matchCase) const
{
    const int count = static_cast<int>(tokens_.size());
    for (int end = count - fromEnd; end >= 1; --end) {
        const int start = MatchBackwardFrom(end, pattern, matchCase);
        if (start >= 0)
            return count - start;
        // The tokens ran out before the pattern did; a smaller end has fewer still, so the search
        // stops.
        if (start == -2)
            return -1;
    }
    return -1;
}

// Tries one end only, but skipped tokens there are passed over: for a word, a period and a space,
// a period pattern matches at index 1 and gives 2.
int SentenceEndPatternMatcher::MatchPatternAtEnd(int fromEnd, const UserSentenceEndPattern& pattern,
                                                 bool matchCase) const
{
    const int count = static_cast<int>(tokens_.size());
    const int start = MatchBackwardFrom(count - fromEnd, pattern, matchCase);
    return start >= 0 ? count - start : -1;
}

} // namespace framework
