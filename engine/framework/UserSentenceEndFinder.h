// The user's sentence-end rules (".SEFEJ" files): each rule is a pattern of tokens that
// marks where a sentence must end inside a stretch of text (a break rule) or where a
// would-be sentence end is none (a continue rule). The English sentence ender loads the
// user's file into a finder and asks it about each candidate sentence.
//
// The file is UTF-16 little-endian with an optional FF FE mark and LF-terminated lines;
// "#" starts a comment; every other line is one rule of TAB-separated fields: number,
// enabled, first text, first match case, the count of first-pattern elements, each
// element's token type and text, second text, second match case, the count of
// second-pattern elements with theirs, and whether it is a break rule.
#pragma once

#include "engine/framework/TokenCode.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TokenTextTable;

class UserSentenceEndPatternElement {
public:
    virtual ~UserSentenceEndPatternElement() = default;
    std::int32_t tokenType = 0;
    std::u16string text;
};

using UserSentenceEndPattern = std::vector<UserSentenceEndPatternElement>;

class UserSentenceEndEntry {
public:
    virtual ~UserSentenceEndEntry() = default;
    std::int32_t number = -1;
    bool enabled = false;
    std::u16string firstText;
    UserSentenceEndPattern firstPattern;
    bool firstMatchCase = true;
    std::u16string secondText;
    UserSentenceEndPattern secondPattern;
    bool secondMatchCase = true;
    bool isBreak = false;
};

class UserSentenceEndFinder {
public:
    UserSentenceEndFinder() = default;
    virtual ~UserSentenceEndFinder() = default;
    UserSentenceEndFinder(const UserSentenceEndFinder&) = delete;
    UserSentenceEndFinder& operator=(const UserSentenceEndFinder&) = delete;

    // Loads a rule file after the rules held (all deleted first with clearFirst); an
    // unreadable or repeated line is dropped, and reading stops at 300 rules. The number
    // of rules held afterwards, or -1 when the file cannot be opened.
    int USEF_LoadEntries(const std::filesystem::path& path, bool clearFirst);
    // Fills a rule from a line without its line end; false when a required field is not
    // read.
    static bool ReadUSEFParam(std::u16string_view line, UserSentenceEndEntry& entry);
    // The same texts, match-case flags (where the text is not empty) and kind.
    static bool IsSameEntry(const UserSentenceEndEntry& a, const UserSentenceEndEntry& b);
    int FindEntry(const UserSentenceEndEntry& entry) const;
    bool USEF_InsertEntry(int position, std::unique_ptr<UserSentenceEndEntry> entry);
    void ClearEntries() { entries_.clear(); }
    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    const UserSentenceEndEntry& Entry(int index) const { return *entries_.at(static_cast<std::size_t>(index)); }

    // For a candidate sentence (its last token the candidate end): the indices, ascending,
    // where break rules end the sentence, and whether a continue rule says the candidate
    // end is none. Always true.
    bool FindSentenceBreaks(const TokenTextTable& texts, const std::vector<TokenCode>& tokens,
                            std::vector<int>& breaks, bool& noSentenceEnd) const;

    // Creates a new empty rule file (it must not exist) or deletes one; 0, or the system
    // error code.
    static std::uint32_t CreateEntriesFile(const std::filesystem::path& path);
    static std::uint32_t DeleteEntriesFile(const std::filesystem::path& path);

private:
    std::vector<std::unique_ptr<UserSentenceEndEntry>> entries_;
};

// The searches of a pattern in a sequence of tokens. Tokens of the skipped types (white
// space, sentence ends and the like) and tokens without text where text is compared are
// passed over.
class SentenceEndPatternMatcher {
public:
    SentenceEndPatternMatcher(const TokenTextTable& texts, const std::vector<TokenCode>& tokens)
        : texts_(texts), tokens_(tokens)
    {
    }
    // The index just after the first match at or after `start`, or -1.
    int FindPatternForward(int start, const UserSentenceEndPattern& pattern, bool matchCase) const;
    // The distance from the end of the sequence to the start of the last match ending at
    // or before `fromEnd` tokens from the end, or -1.
    int FindPatternBackward(int fromEnd, const UserSentenceEndPattern& pattern, bool matchCase) const;
    // The same for a match ending exactly `fromEnd` tokens from the end.
    int MatchPatternAtEnd(int fromEnd, const UserSentenceEndPattern& pattern, bool matchCase) const;

private:
    enum class Step { SkipToken, SkipElement, Match, Mismatch };
    Step MatchPatternElement(TokenCode token, const UserSentenceEndPatternElement& element, bool matchCase) const;
    int MatchBackwardFrom(int end, const UserSentenceEndPattern& pattern, bool matchCase) const;

    const TokenTextTable& texts_;
    const std::vector<TokenCode>& tokens_;
};

} // namespace framework
