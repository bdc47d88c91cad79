#include "engine/enja/front/TextRewriters.h"

#include "engine/enja/dict/NarrowStrings.h"

#include <utility>
#include <vector>

namespace enja {

namespace {

constexpr std::string_view kHyphenPlaceholder = "zxqHYPHEN";

// What every punctuation placeholder begins with.
constexpr std::string_view kPlaceholderStart = "zxj";
constexpr std::pair<std::string_view, std::string_view> kPunctuationPlaceholders[] = {
    {"zxjDASH", "--"}, {"zxjOPENQ", "\""}, {"zxjCLOSEQ", "\""}, {"zxjBULLET", "*"}, {"zxjMINUS", "-"}, {"zxjPLUS", "+"},
};

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text with every punctuation placeholder replaced by its punctuation.
std::string RestorePunctuationPlaceholders(std::string_view text)
{
    std::string out(text);
    for (const auto& [placeholder, punctuation] : kPunctuationPlaceholders)
        out = ReplaceAll(std::move(out), placeholder, punctuation);
    return out;
}

// The text with every hyphen placeholder replaced by "-".
std::string RestoreHyphenPlaceholders(std::string_view text)
{
    return ReplaceAll(std::string(text), kHyphenPlaceholder, "-");
}

// The hyphenated text written solid and written apart, when every part joins: no part is
// empty and each hyphen has a letter on both sides.
std::vector<std::string> JoinedForms(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t hyphen = text.find('-', from);
        parts.push_back(text.substr(from, hyphen == std::string_view::npos ? std::string_view::npos : hyphen - from));
        if (hyphen == std::string_view::npos)
            break;
        from = hyphen + 1;
    }
    std::string solid = RestoreHyphenPlaceholders(parts[0]);
    std::string spaced = solid;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string before = RestoreHyphenPlaceholders(parts[i - 1]);
        const std::string after = RestoreHyphenPlaceholders(parts[i]);
        if (before.empty() || after.empty() || !IsAsciiLetter(before.back()) || !IsAsciiLetter(after.front()))
            return {};
        solid += after;
        spaced += ' ' + after;
    }
    return {solid, spaced};
}

} // namespace

void ZXJRewriter_EX_RewriterRuleSetRep::WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback*) const
{
    if (frame.input.find(kPlaceholderStart) != std::string::npos)
        frame.NewPart() = RestorePunctuationPlaceholders(frame.input);
}

// A text with neither hyphens nor their placeholders is its own one alternative.
void HyphenRewriter_EX_RewriterRuleSetRep::WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const
{
    const std::string_view original(frame.input);
    const bool placeholder = original.find(kHyphenPlaceholder) != std::string_view::npos;
    const std::size_t hyphen = original.find('-');
    if (!placeholder && hyphen == std::string_view::npos)
        return;
    std::string& restored = frame.NewPart();
    restored = original;
    if (placeholder)
        restored = ReplaceAll(std::move(restored), kHyphenPlaceholder, "-");
    if (hyphen != std::string_view::npos) {
        if (hyphen + 1 == original.size() && callback)
            callback->MaybeAnyLonger();
        for (auto& joined : JoinedForms(original))
            frame.NewPart() = std::move(joined);
    }
}

// The text itself is the one alternative.
void CaseMatchingAcceptor_EX_RewriterRuleSetRep::WorkOut(RuleWalkFrame&, MaybeAnyLongerCallback*) const {}

std::optional<EntryAcceptor> CaseMatchingAcceptor_EX_RewriterRuleSetRep::AcceptorFor(std::size_t,
                                                                                   std::string_view input) const
{
    return EntryAcceptor(new CaseMatchingAcceptor_EXRep(std::string(input)));
}

bool CaseMatchingAcceptor_EX_RewriterRuleSetRep::Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX&)
{
    return EqualsUpperToLowerSjis(frame.input, entry.GetHeadword());
}

bool CaseMatchingAcceptor_EXRep::Accept(Entry_EX& entry, const Dictionary_EX&)
{
    return EqualsUpperToLowerSjis(text_, entry.GetHeadword());
}

} // namespace enja
