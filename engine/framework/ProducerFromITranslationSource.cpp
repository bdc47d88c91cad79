/*
 * Feeds a client's text into the chain one character at a time. NextToken asks Refill, which reads
 * a new buffer when the old one is used up and then either returns a character's token directly or
 * leaves codes in the queue. Line ends are converted before any character is handed on, and the
 * settings' ranges are moved along through AdjustForInsertion. An empty text from the source
 * yields "EOF".
 */
#include "engine/framework/ProducerFromITranslationSource.h"

#include "common/services/LineEnds.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/com/VariantArray.h"

#include <algorithm>

namespace framework {

namespace {

bool IsLineStartMark(char16_t c) { return c == u' ' || c == u'-' || c == u'>'; }

} // namespace

ProducerFromITranslationSource::ProducerFromITranslationSource(IUnknown* source, TokenIdGenerator* generator,
                                                               bool sentenceMode)
    : source_(source), sentenceMode_(sentenceMode)
{
    // Only the generator is set here: a text table must be set before the first character is
    // pulled, or MakeToken throws.
    SetTokenIdGenerator(generator);
    if (source_) {
        source_.As(&sentenceSource_);
        source_.As(&textSource_);
    }
}

TokenCode ProducerFromITranslationSource::NextToken()
{
    // No value means that Refill has left at least one code in the queue.
    if (const std::optional<TokenCode> character = Refill())
        return *character;
    const TokenCode code = queue_.front();
    queue_.pop_front();
    return code;
}

std::optional<TokenCode> ProducerFromITranslationSource::Refill()
{
    // Looked at before the queue, so a cancelled request stops even while codes are still waiting.
    if (cancelled_)
        throw UserCanceledException();
    if (!queue_.empty())
        return std::nullopt;
    // After an empty read both sides are 0, so each further pull asks the source again and gives
    // "EOF" again if nothing has come.
    if (position_ >= buffer_.size()) {
        position_ = 0;
        ReadSource();
        if (blankLineStartMarks_)
            BlankLineStartMarks(buffer_);
        // Has to see the text while its CRs are still there. The count of characters produced so
        // far is the offset that this buffer's first character will have in the request.
        lineEnds_.Note(buffer_, static_cast<std::uint32_t>(charactersProduced_));
        // Turning CR LF into LF shortens the text, so the conversion is handed this object to move
        // the settings' ranges.
        buffer_ = client::ConvertLineEndsToLF(buffer_, *this);
        // Sorted after the conversion, which can change the lengths; settings of equal length keep
        // the client's order.
        std::stable_sort(settings_.begin(), settings_.end(),
                         [](const auto& a, const auto& b) { return a.range.length > b.range.length; });
    }
    // Also called for an empty text, so a derived producer can still queue tokens ahead of "EOF".
    AtPosition(position_);
    if (buffer_.empty()) {
        queue_.push_back(MakeToken(kTokenEOF));
        return std::nullopt;
    }
    const char16_t character = buffer_[position_++];
    ++charactersProduced_;
    const TokenCode code = MakeToken(kTokenWord, std::u16string_view(&character, 1));
    // With "ab" in sentence mode and nothing queued by a derived producer, "a" is returned at
    // once, while "b" is queued with "EndOfSentence" behind it.
    const bool lastOfSentence = sentenceMode_ && position_ >= buffer_.size();
    // Most characters have nothing queued around them: they are handed on at once.
    if (queue_.empty() && !lastOfSentence)
        return code;
    // Goes behind whatever AtPosition queued, since those tokens belong before this character.
    queue_.push_back(code);
    if (lastOfSentence) {
        // The position is now one past the last character; tokens queued here still come before
        // the end of the sentence.
        AtPosition(position_);
        queue_.push_back(MakeToken(kTokenEndOfSentence));
    }
    return std::nullopt;
}

void ProducerFromITranslationSource::ReadSource()
{
    // The sentence interface wins when a source offers both.
    if (sentenceSource_)
        ReadSentence();
    else if (textSource_)
        ReadCharacters();
    else
        throw E_NOINTERFACE;
}

void ProducerFromITranslationSource::ReadSentence()
{
    com::Bstr text;
    com::Variant starts, lengths, names;
    const HRESULT hr = sentenceSource_->ReadSentence(text.ReleaseAndGetAddressOf(), starts.Get(), lengths.Get(),
                                                     names.Get());
    if (FAILED(hr))
        throw hr;
    buffer_ = text.String(); // to its whole length: a zero is a character like any other
    settings_.clear();
    // Empty starts mean no settings, and arrays that cannot be read are treated the same way; the
    // sentence's text is kept in both cases.
    if (starts.Type() != VT_EMPTY)
        settings_ = ReadPOSSettingArrays(*starts.Get(), *lengths.Get(), *names.Get(), buffer_.size())
                        .value_or(std::vector<client::POSSettingEntry>());
}

void ProducerFromITranslationSource::ReadCharacters()
{
    // For the pieces "a", CR and then LF, "b", the first read gives "a" and the second gives CR LF
    // "b", which converts to one LF. If the next piece is empty, the held CR goes out alone as a
    // line end.
    std::u16string text = heldCR_ ? u"\r" : u"";
    heldCR_ = false;
    for (;;) {
        com::Bstr piece;
        const HRESULT hr = textSource_->ReadCharacters(piece.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        const std::u16string_view read = piece.View();
        text += read;
        if (read.empty() || text.back() != u'\r')
            break;
        // A CR that ends a piece may be the first half of a CR LF cut between two pieces: it
        // waits for the next piece (a piece of nothing but that CR is read on from at once).
        if (text.size() > 1) {
            text.pop_back();
            heldCR_ = true;
            break;
        }
    }
    buffer_ = std::move(text);
    settings_.clear();
}

void ProducerFromITranslationSource::AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart)
{
    for (client::POSSettingEntry& setting : settings_)
        client::AdjustRangeForInsertion(setting.range, offset, count, growAtStart);
}

void ProducerFromITranslationSource::AtPosition(std::uint32_t) {}

void ProducerFromITranslationSource::BlankLineStartMarks(std::u16string& text)
{
    BlankEMailPrefixes(text);
}

// Only the run at the line's start is touched: "-- a-b" becomes three spaces and "a-b".
void BlankEMailPrefixes(std::u16string& text)
{
    bool lineStart = true;
    for (char16_t& c : text) {
        if (lineStart && IsLineStartMark(c))
            c = u' ';
        else
            lineStart = false;
        // Comes after the test above, which has just cleared the flag for the LF itself.
        if (c == u'\n')
            lineStart = true;
    }
}

std::optional<std::vector<client::POSSettingEntry>> ReadPOSSettingArrays(const VARIANT& starts, const VARIANT& lengths,
                                                                         const VARIANT& names, std::size_t textLength)
{
    std::vector<LONG> startValues, lengthValues;
    std::vector<std::u16string> nameValues;
    if (FAILED(com::ReadVariantArray(starts, &startValues)) || FAILED(com::ReadVariantArray(lengths, &lengthValues)) ||
        FAILED(com::ReadVariantArray(names, &nameValues)))
        return std::nullopt;
    if (startValues.size() != lengthValues.size() || startValues.size() != nameValues.size())
        return std::nullopt;
    std::vector<client::POSSettingEntry> settings;
    for (std::size_t i = 0; i < startValues.size(); ++i) {
        // Widened to 64 bits so that the sum below cannot overflow, as 2147483647 + 1 would in 32
        // bits. A range that ends exactly at the text's end is kept: start 3 and length 2 fit a
        // text of 5.
        const std::int64_t start = startValues[i];
        const std::int64_t length = lengthValues[i];
        if (start < 0 || length < 0 || start + length > static_cast<std::int64_t>(textLength))
            continue;
        settings.push_back({{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)},
                            std::move(nameValues[i])});
    }
    return settings;
}

} // namespace framework
