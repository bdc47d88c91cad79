#include "engine/jaen/pipeline/EOSDetector.h"

#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace jaen {

using framework::TokenCode;

namespace {

// Tab to CR and space below U+0100; Unicode's white space above, wide spaces included.
bool IsWhiteSpace(char16_t c)
{
    if (c <= 0xFF)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return u_isUWhiteSpace(c) != 0;
}

} // namespace

std::size_t TrailingSpaceStart(std::u16string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && IsWhiteSpace(text[start - 1]))
        --start;
    return start;
}

bool HasContent(std::u16string_view text) { return !std::all_of(text.begin(), text.end(), IsWhiteSpace); }

EOSDetectorBase::EOSDetectorBase(framework::Producer* source, framework::TokenIdGenerator* generator,
                                 framework::TokenTextTable* textTable)
    : source_(source), generator_(generator), textTable_(textTable)
{
}

std::vector<TokenCode> EOSDetectorBase::ReadSentence()
{
    contentSeen_ = false;
    std::vector<TokenCode> sentence;
    for (;;) {
        TokenCode token = framework::kNoToken;
        bool ends = false;
        const bool more = NextToken(token, ends);
        sentence.push_back(token);
        if (!more || (contentSeen_ && ends))
            return sentence;
        if (!contentSeen_ && HasContent(TextOf(token)))
            contentSeen_ = true;
    }
}

bool EOSDetectorBase::NextToken(TokenCode& token, bool& endsSentence)
{
    endsSentence = false;
    for (;;) {
        if (!markers_.empty() && markers_.front().first <= emitted_) {
            token = markers_.front().second;
            markers_.pop_front();
            if (framework::TypeOf(token) != framework::kTokenEndOfSentence)
                return true;
            if (contentSeen_) {
                endsSentence = true;
                return true;
            }
            continue;
        }
        if (!characters_.empty()) {
            token = characters_.front();
            characters_.pop_front();
            emitted_ += TextOf(token).size();
            return true;
        }
        bool ends = false;
        if (Scan(ends)) {
            const std::u16string_view match = MatchText();
            for (std::size_t i = 0; i < match.size(); ++i)
                characters_.push_back(NewToken(framework::kTokenWord, match.substr(i, 1)));
            if (ends)
                markers_.emplace_back(emitted_ + TrailingSpaceStart(match), NewToken(framework::kTokenEndOfSentence, {}));
            continue;
        }
        if (!markers_.empty())
            continue; // all characters are out, so every marker is due
        if (contentSeen_) {
            token = NewToken(framework::kTokenEndOfSentence, {});
            endsSentence = true;
            return true;
        }
        token = NewToken(framework::kTokenEOF, {});
        return false;
    }
}

std::size_t EOSDetectorBase::ReadChars(char16_t* buffer, std::size_t max)
{
    while (pending_.empty()) {
        const TokenCode token = source_->NextToken();
        const std::uint32_t kind = framework::TypeOf(token);
        if (kind == framework::kTokenEOF)
            return 0;
        if (kind != framework::kTokenWord) {
            markers_.emplace_back(fed_, token);
            continue;
        }
        if (const auto text = textTable_->TextOf(token))
            pending_.assign(*text);
    }
    const std::size_t n = std::min(max, pending_.size());
    std::copy_n(pending_.begin(), n, buffer);
    pending_.erase(0, n);
    fed_ += n;
    return n;
}

TokenCode EOSDetectorBase::NewToken(std::uint32_t kind, std::u16string_view text)
{
    const TokenCode token = generator_->NewId(kind);
    if (!text.empty())
        textTable_->Add(token, text);
    return token;
}

std::u16string_view EOSDetectorBase::TextOf(TokenCode token) const
{
    return textTable_->TextOf(token).value_or(std::u16string_view{});
}

EOSDetector::EOSDetector(framework::Producer* source, framework::TokenIdGenerator* generator,
                         framework::TokenTextTable* textTable)
    : EOSDetector(source, generator, textTable, kPlainEOSScannerTables)
{
}

EOSDetector::EOSDetector(framework::Producer* source, framework::TokenIdGenerator* generator,
                         framework::TokenTextTable* textTable, const framework::ScannerTables& tables)
    : EOSDetectorBase(source, generator, textTable), FlexScanner(tables)
{
}

bool EOSDetector::Scan(bool& endsSentence)
{
    const framework::ScannedLexeme lexeme = FlexScanner::Scan();
    match_ = lexeme.text;
    if (lexeme.kind == framework::kTokenEOF)
        return false;
    endsSentence = lexeme.kind == framework::kTokenEndOfSentence;
    return true;
}

EOSDetectorNoEndAtNewlines::EOSDetectorNoEndAtNewlines(framework::Producer* source,
                                                       framework::TokenIdGenerator* generator,
                                                       framework::TokenTextTable* textTable)
    : EOSDetector(source, generator, textTable, kMarkupEOSScannerTables)
{
}

} // namespace jaen
