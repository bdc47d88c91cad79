// Feeds the resettable line-end converting stream chunks cut from any bytes (each byte a
// character, 0xFF ends a chunk) and moves it as its owner does: the characters it hands out
// are always those of the converted text from its read position, whatever was dropped
// before, and the whole converted text is the client's text with every line end one LF.
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "engine/framework/MyStreamSrc.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class ChunkSource final : public com::ComObject<ChunkSource, ITranslationSource> {
public:
    explicit ChunkSource(std::vector<std::u16string> chunks) : chunks_(std::move(chunks)) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        const std::u16string chunk = next_ < chunks_.size() ? chunks_[next_] : u"";
        ++next_;
        return com::Bstr(chunk).CopyTo(data);
    }

private:
    std::vector<std::u16string> chunks_;
    std::size_t next_ = 0;
};

// Characters '\r', '\n', 'a' and ' ' mostly, so that line ends meet chunk ends often.
char16_t CharacterOf(std::uint8_t byte)
{
    static constexpr char16_t kCharacters[] = {u'\r', u'\n', u'a', u' ', u'.', u'\u3042'};
    return kCharacters[byte % std::size(kCharacters)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The chunks up to the first empty one, which ends the text.
    std::vector<std::u16string> chunks(1);
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            if (chunks.back().empty())
                break;
            chunks.emplace_back();
            continue;
        }
        chunks.back() += CharacterOf(data[i]);
        text += CharacterOf(data[i]);
    }
    client::TextOffsetAdjuster unused;
    const std::u16string converted = client::ConvertLineEndsToLF(text, unused);

    framework::TokenIdGenerator generator;
    framework::TokenTextTable textTable;
    auto source = ChunkSource::Create(chunks);
    framework::ResettableStreamSrcWithNativeToNL stream(static_cast<ITranslationSource*>(source.Get()), &generator,
                                                        &textTable);
    std::size_t dropped = 0; // characters of the converted text no longer in the buffer
    for (std::size_t step = 0; step < size; ++step) {
        const std::size_t at = dropped + stream.ReadPosition();
        const framework::TokenCode token = stream.NextToken();
        if (framework::TypeOf(token) == framework::kTokenEOF) {
            if (at < converted.size())
                std::abort();
        } else if (at >= converted.size() || textTable.TextOf(token).value_or(u"") != converted.substr(at, 1)) {
            std::abort();
        }
        const std::uint8_t move = data[step];
        if (move % 7 == 0) {
            // The owner drops only characters it has read.
            const std::size_t count = std::min<std::size_t>(move % 5, stream.ReadPosition());
            stream.DropPrefix(count);
            dropped += count;
        } else if (move % 7 == 1) {
            stream.SetReadPosition(stream.ReadPosition() / 2);
        }
    }
    return 0;
}
