#include "engine/enja/front/EnglishSentenceEnder.h"

#include "common/services/FileException.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenPredicates.h"
#include "engine/framework/TokenTextTable.h"

#include <algorithm>
#include <array>
#include <span>

namespace enja {

using framework::TokenCode;
using framework::TypeOf;

namespace {

// A window has room for this many tokens before it grows.
constexpr std::size_t kInitialWindow = 120;

bool IsBlankKind(std::uint32_t kind)
{
    return kind == framework::kTokenNewline || kind == framework::kTokenSpace || kind == framework::kTokenTab;
}

// A blank holding a zero or a surrogate without its other half, which the scanner passes as
// blanks: the client's characters, which a text's last sentence carries to the client even
// when nothing else follows them.
bool HoldsPassedCharacter(TokenCode code, const framework::TokenTextTable* table)
{
    const auto text = table != nullptr ? table->TextOf(code) : std::nullopt;
    return text && std::any_of(text->begin(), text->end(),
                               [](char16_t c) { return c == 0 || (c >= 0xD800 && c <= 0xDFFF); });
}

// The tag table when it is one of SGML (and HTML) markup, whose elements the ender knows.
const framework::SGMLMarkupTags* SgmlTags(const framework::MarkupTags* tags)
{
    return dynamic_cast<const framework::SGMLMarkupTags*>(tags);
}

// A token of the kind whose tag, in its text, names one of the elements.
bool IsTagOf(const framework::SGMLMarkupTags& tags, TokenCode code, std::optional<std::u16string_view> text,
             std::uint32_t kind, std::span<const std::u16string_view> elements)
{
    return TypeOf(code) == kind && text &&
           std::any_of(elements.begin(), elements.end(),
                       [&](std::u16string_view element) { return tags.TagNameIs(*text, element); });
}

// Elements whose text keeps its line breaks, and the one whose start is a line break.
constexpr std::array<std::u16string_view, 3> kLineElements = {u"PRE", u"SCRIPT", u"STYLE"};
constexpr std::array<std::u16string_view, 1> kPreformatted = {u"PRE"};

} // namespace

EnglishSentenceEnder::NewlineLikeTokenDetector::Result EnglishSentenceEnder::NewlineLikeTokenDetector::Classify(
    TokenCode code, const framework::TokenTextTable* table) const
{
    if (const auto* sgml = SgmlTags(tags_)) {
        const auto text = table != nullptr ? table->TextOf(code) : std::nullopt;
        if (IsTagOf(*sgml, code, text, framework::kTokenStartTag, kPreformatted))
            return kLineBreak;
    }
    switch (TypeOf(code)) {
    case framework::kTokenNewline: return kLineBreak;
    case framework::kTokenSpace:
    case framework::kTokenTab: return kNeutral;
    case framework::kTokenWord: return framework::IsWhiteSpaceToken(code, table) ? kNeutral : kContent;
    default: return kContent;
    }
}

EnglishSentenceEnder::EnglishSentenceEnder()
{
    window_.reserve(kInitialWindow);
}

void EnglishSentenceEnder::SetProducer(framework::Producer* producer)
{
    Filter::SetProducer(producer);
    input_->SetProducer(producer);
}

void EnglishSentenceEnder::SetTokenIdGenerator(framework::TokenIdGenerator* generator)
{
    Filter::SetTokenIdGenerator(generator);
    input_->SetTokenIdGenerator(generator);
}

void EnglishSentenceEnder::SetTokenTextTable(framework::TokenTextTable* table)
{
    Filter::SetTokenTextTable(table);
    input_->SetTokenTextTable(table);
}

void EnglishSentenceEnder::SetInputFilter(framework::EnglishQuoteCloser* filter)
{
    // Without a filter of its own the ender reads through its quote closer again, so
    // that it always has an input.
    input_ = filter != nullptr ? filter : &quoteCloser_;
    input_->SetProducer(GetProducer());
    input_->SetTokenIdGenerator(Generator());
    input_->SetTokenTextTable(TextTable());
    input_->SetMarkupTags(markupTags_);
}

void EnglishSentenceEnder::SetMarkupTags(const framework::MarkupTags* tags)
{
    markupTags_ = tags;
    input_->SetMarkupTags(tags);
    newlineDetector_.SetMarkupTags(tags);
}

void EnglishSentenceEnder::SetRunSettings(const framework::RunSettings& settings)
{
    SetDictionaries(RunDictionariesOf(settings.dictionaries.get()));
    LoadUserSentenceEndRules(settings.userSentenceEndFile);
}

void EnglishSentenceEnder::SetSharedMap(framework::ChainSharedMap& finderToTranslator)
{
    headingPeriods_ = dynamic_cast<HeadingPeriodSet*>(&finderToTranslator);
}

void EnglishSentenceEnder::SetDictionaries(const std::vector<Dictionary_EX>&) {}

void EnglishSentenceEnder::LoadUserSentenceEndRules(const std::filesystem::path& ruleFile)
{
    userRules_.ClearEntries();
    if (ruleFile.empty())
        return;
    try {
        userRules_.USEF_LoadEntries(ruleFile, true);
    } catch (const client::FileException&) {
        // A file that opens but cannot be read (a folder, a failing disk) gives no rules,
        // as one that cannot be opened does.
        userRules_.ClearEntries();
    }
}

void EnglishSentenceEnder::SetNewlineEndsSentence(bool) {}

TokenCode EnglishSentenceEnder::NextToken()
{
    if (output_.empty())
        FindNextSentence();
    const TokenCode code = output_.front();
    output_.pop_front();
    return code;
}

void EnglishSentenceEnder::FindNextSentence()
{
    cutIndex_.reset();
    std::optional<std::size_t> found;
    std::size_t searched = 0;
    for (std::size_t i = 0; i < kSearchPositions && EnsureToken(i); ++i) {
        searched = i;
        std::size_t end = i;
        if (IsSentenceEnd(i, end) && UserRulesAllowEnd(end)) {
            NoteSentenceEnd(end);
            found = end;
            break;
        }
    }
    // Without an end in reach, the text goes out in a piece: up to where an end test
    // suggested a cut, else as far as the search looked.
    const std::size_t end = found.value_or(std::min(cutIndex_.value_or(searched), searched));
    EmitSentence(end);
}

void EnglishSentenceEnder::EmitSentence(std::size_t e)
{
    bool lineBreak = lineBreak_;
    for (std::size_t i = 0; i <= e; ++i) {
        switch (newlineDetector_.Classify(window_[i], TextTable())) {
        case NewlineLikeTokenDetector::kLineBreak: lineBreak = true; break;
        case NewlineLikeTokenDetector::kContent: lineBreak = false; break;
        case NewlineLikeTokenDetector::kNeutral: break;
        }
        // Whatever stands before the end of the text is a sentence, one without words too:
        // the line ends and blanks after the last sentence come back to the client.
        if (KindAt(i) == framework::kTokenEOF && i > 0)
            AppendEndOfSentence();
        output_.push_back(window_[i]);
    }
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(e + 1));
    blankLead_ = 0;
    lineBreak_ = lineBreak;
    input_->SetContext(window_);
}

TokenCode EnglishSentenceEnder::NewEndOfSentenceCode() { return NewToken(framework::kTokenEndOfSentence); }

TokenCode EnglishSentenceEnder::NewToken(std::uint32_t kind) { return Generator()->NewId(kind); }

bool EnglishSentenceEnder::IsSentenceEnd(std::size_t i, std::size_t& end)
{
    if (!EnsureToken(i))
        return false;
    switch (KindAt(i)) {
    case framework::kTokenPeriod: RecordHeadingPeriod(i); return false;
    case framework::kTokenEOF:
        // The last line of a text ends with a line break, made when the text has none.
        if (i > 0 && !NewlineBefore(i))
            InsertToken(i++, NewToken(framework::kTokenNewline));
        end = i;
        return true;
    case framework::kTokenEndOfSentence:
        if (i == 0 || !HasContentUpTo(i - 1) || PrevNonBlankIsKind(i, framework::kTokenContinueSentence)) {
            Retype(i, framework::kTokenIgnoredEndOfSentence);
            return false;
        }
        end = i;
        return true;
    case framework::kTokenSkippedSent: end = i; return true;
    default: return false;
    }
}

bool EnglishSentenceEnder::UserRulesAllowEnd(std::size_t& end)
{
    if (userRules_.GetEntryCount() < 1)
        return true;
    const std::vector<TokenCode> candidate(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(end + 1));
    std::vector<int> breaks;
    bool noSentenceEnd = false;
    userRules_.FindSentenceBreaks(*TextTable(), candidate, breaks, noSentenceEnd);
    const bool explicitEnd = KindAt(end) == framework::kTokenEndOfSentence;
    if (!breaks.empty() && !explicitEnd && static_cast<std::size_t>(breaks.front()) != end) {
        // A break lies just after the tokens its patterns matched, so never at index 0.
        const auto at = static_cast<std::size_t>(breaks.front());
        InsertToken(at, NewEndOfSentenceCode());
        end = at;
        return true;
    }
    if (noSentenceEnd) {
        if (explicitEnd)
            Retype(end, framework::kTokenIgnoredEndOfSentence);
        return KindAt(end) == framework::kTokenEOF;
    }
    return true;
}

void EnglishSentenceEnder::NoteSentenceEnd(std::size_t& e) { input_->PairSentenceQuotes(window_, e); }

void EnglishSentenceEnder::AppendEndOfSentence() { output_.push_back(NewEndOfSentenceCode()); }

bool EnglishSentenceEnder::RecordHeadingPeriod(std::size_t) { return false; }

bool EnglishSentenceEnder::EnsureToken(std::size_t i)
{
    while (window_.size() <= i) {
        if (!window_.empty() && KindAt(window_.size() - 1) == framework::kTokenEOF)
            return false;
        window_.push_back(input_->NextToken());
        NoteMarkup(window_.back());
    }
    return true;
}

void EnglishSentenceEnder::NoteMarkup(TokenCode code)
{
    const auto* sgml = SgmlTags(markupTags_);
    if (sgml == nullptr)
        return;
    const auto text = Filter::TextOf(code);
    if (IsTagOf(*sgml, code, text, framework::kTokenStartTag, kLineElements)) {
        SetNewlineEndsSentence(true);
        lineBreak_ = true;
    } else if (IsTagOf(*sgml, code, text, framework::kTokenEndTag, kLineElements)) {
        SetNewlineEndsSentence(false);
    }
}

bool EnglishSentenceEnder::IsKind(std::size_t i, std::uint32_t kind) { return EnsureToken(i) && KindAt(i) == kind; }

bool EnglishSentenceEnder::IsBlank(std::size_t i) { return !EnsureToken(i) || IsBlankKind(KindAt(i)); }

bool EnglishSentenceEnder::HasContentUpTo(std::size_t n)
{
    while (blankLead_ <= n && IsBlank(blankLead_) && blankLead_ < window_.size() &&
           !HoldsPassedCharacter(window_[blankLead_], TextTable()))
        ++blankLead_;
    return blankLead_ <= n && blankLead_ < window_.size();
}

bool EnglishSentenceEnder::NewlineBefore(std::size_t i)
{
    while (i-- > 0) {
        if (KindAt(i) == framework::kTokenNewline)
            return true;
        if (!IsBlankKind(KindAt(i)))
            return false;
    }
    return false;
}

bool EnglishSentenceEnder::NewlineAfter(std::size_t i)
{
    for (std::size_t j = i + 1; EnsureToken(j); ++j) {
        if (KindAt(j) == framework::kTokenNewline)
            return true;
        if (!IsBlankKind(KindAt(j)))
            return false;
    }
    return false;
}

std::optional<std::size_t> EnglishSentenceEnder::PrevNonBlank(std::size_t i)
{
    while (i-- > blankLead_)
        if (!IsBlankKind(KindAt(i)))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> EnglishSentenceEnder::FirstContent()
{
    if (!IsBlank(0))
        return 0;
    return NextContent(0);
}

std::optional<std::size_t> EnglishSentenceEnder::NextContent(std::size_t i)
{
    for (std::size_t j = i + 1; EnsureToken(j); ++j) {
        const std::uint32_t kind = KindAt(j);
        if (kind == framework::kTokenEndOfSentence || kind == framework::kTokenEOF)
            return std::nullopt;
        if (framework::IsContentTokenType(kind) && !IsBlankKind(kind))
            return j;
    }
    return std::nullopt;
}

bool EnglishSentenceEnder::PrevNonBlankIsKind(std::size_t i, std::uint32_t kind)
{
    const auto previous = PrevNonBlank(i);
    return previous && KindAt(*previous) == kind;
}

std::optional<std::u16string_view> EnglishSentenceEnder::TextOf(std::size_t i)
{
    // The text table answers without a lock, so a look-up is as cheap as a cache of it.
    if (!EnsureToken(i))
        return std::nullopt;
    return Filter::TextOf(window_[i]);
}

void EnglishSentenceEnder::InsertToken(std::size_t i, TokenCode code)
{
    window_.insert(window_.begin() + static_cast<std::ptrdiff_t>(i), code);
    blankLead_ = std::min(blankLead_, i);
}

void EnglishSentenceEnder::Retype(std::size_t i, std::uint32_t kind)
{
    window_[i] = framework::Retyped(window_[i], kind);
    blankLead_ = std::min(blankLead_, i);
}

} // namespace enja
