#include "engine/framework/MyStreamSrc.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace framework {

MyStreamSrc::MyStreamSrc(IUnknown* source, TokenIdGenerator* generator, TokenTextTable* textTable)
{
    if (source == nullptr || FAILED(source->QueryInterface(IID_ITranslationSource, source_.ReleaseAndGetVoidAddress())))
        throw E_FAIL;
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode MyStreamSrc::NextToken()
{
    if (position_ >= buffer_.size())
        Refill();
    if (position_ >= buffer_.size())
        return MakeToken(kTokenEOF);
    return MakeToken(kTokenWord, std::u16string_view(buffer_).substr(position_++, 1));
}

void MyStreamSrc::Refill()
{
    buffer_ = ReadPiece();
    position_ = 0;
}

std::u16string MyStreamSrc::ReadPiece()
{
    com::Bstr piece;
    const HRESULT hr = source_->ReadCharacters(piece.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    const std::u16string_view text = piece.View();
    return std::u16string(text.substr(0, std::min(text.size(), text.find(u'\0'))));
}

void MyStreamSrcWithNativeToNL::Refill()
{
    buffer_ = ReadConvertedPiece();
    position_ = 0;
}

std::u16string MyStreamSrcWithNativeToNL::ReadConvertedPiece()
{
    // The empty piece that ends the client's text ends it for good, however often the
    // stream is pulled again.
    if (ended_)
        return {};
    for (;;) {
        const std::u16string raw = ReadPiece();
        if (raw.empty()) {
            pendingCR_ = false;
            ended_ = true;
            return {};
        }
        const std::size_t skipped = std::min(skip_, raw.size());
        skip_ -= skipped;
        std::u16string_view kept = std::u16string_view(raw).substr(skipped);
        // The LF of a CR LF cut between two pieces, whose CR was handed on as a line end.
        if (pendingCR_ && kept.front() == u'\n') {
            kept.remove_prefix(1);
            lineEnds_.CompletePair(handedOn_ - 1);
        }
        pendingCR_ = !kept.empty() && kept.back() == u'\r';
        if (kept.empty())
            continue; // a piece wholly skipped or a lone LF: the source goes on
        lineEnds_.Note(kept, handedOn_);
        client::TextOffsetAdjuster unused;
        std::u16string converted = client::ConvertLineEndsToLF(kept, unused);
        handedOn_ += static_cast<std::uint32_t>(converted.size());
        return converted;
    }
}

void ResettableStreamSrcWithNativeToNL::Refill()
{
    position_ = buffer_.size();
    buffer_ += ReadConvertedPiece();
}

void ResettableStreamSrcWithNativeToNL::DropPrefix(std::size_t count)
{
    count = std::min(count, buffer_.size());
    buffer_.erase(0, count);
    position_ -= std::min(position_, count);
}

} // namespace framework
