// Cuts Japanese source text into sentences where the engine translates sentence by sentence:
// plain text by the translation library's own sentence splitting, HTML and SGML text by a
// markup chain in which the library splits the text between breaking tags. Its input
// streams keep a sliding window of the source, so that the lexer can read ahead and then
// step back to the exact end of the sentence it returns.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace framework {
class TokenTextTable;
}

namespace jaen {

class SentenceLexer {
public:
    // The source holds no further sentence.
    class EOFException : public std::exception {
    public:
        const char* what() const noexcept override { return "the source has no further sentence"; }
    };

    class InputCharStream {
    public:
        virtual ~InputCharStream() = default;
        // The next character, or 0 when the source is used up.
        char16_t GetChar();
        // Starts a sentence at the read position, dropping text far behind it.
        void Compact();
        // Moves the sentence start on by `count` and reads again from there.
        void Advance(std::size_t count);
        std::uint64_t CharactersRead() const { return charactersRead_; }

    protected:
        // Appends more source text; nothing appended ends the stream.
        virtual void Refill() = 0;
        void Append(std::u16string_view more) { text_ += more; }

    private:
        std::u16string text_;
        std::size_t read_ = 0;
        std::size_t mark_ = 0;
        std::uint64_t charactersRead_ = 0;
    };

    class InputCharStreamFromString : public InputCharStream {
    public:
        explicit InputCharStreamFromString(std::u16string_view text) { Append(text); }

    protected:
        void Refill() override {}
    };

    // Reads a client's source: whole sentences through IPOSSettingTranslationSource (their
    // part-of-speech settings dropped), else pieces through ITranslationSource.
    class InputCharStreamFromDispatch : public InputCharStream {
    public:
        // Throws E_INVALIDARG for a null source.
        explicit InputCharStreamFromDispatch(IUnknown* source);

    protected:
        void Refill() override;

    private:
        com::ComPtr<IUnknown> source_;
    };

    // One "Word" token per character of a stream, then "EOF".
    class ProducerFromInputCharStream : public framework::Producer {
    public:
        ProducerFromInputCharStream(InputCharStream& stream, framework::TokenIdGenerator* generator,
                                    framework::TokenTextTable* textTable);
        framework::TokenCode NextToken() override;

    private:
        InputCharStream& stream_;
    };

    SentenceLexer(IUnknown* preferences, IUnknown* errors);

    // A stream over the source from which `skip` characters were already taken.
    std::unique_ptr<InputCharStream> OpenSource(IUnknown* source, std::size_t skip);
    // The next sentence's text, the stream left right after it; throws EOFException.
    std::u16string NextSentence(InputCharStream& stream);
    std::uint32_t CharactersConsumed() const { return charactersConsumed_; }

    // The tokens of the next sentence as the library splits their text, taken from the
    // pending tokens first and then from the producer; tokens read beyond the sentence stay
    // pending. A no-translate region counts as text, so that it is a sentence of its own
    // between breaks. Markup or blanks at the end of the input come without the "EOF",
    // which follows alone; otherwise at the end of the input the result ends with "EOF".
    std::vector<framework::TokenCode> TakeSentenceTokens(framework::Producer& producer,
                                                         const framework::TokenTextTable& textTable,
                                                         std::vector<framework::TokenCode>& pending);

    // Up to 4096 characters, or to a blank line (CR LF CR LF), cut by the library.
    std::u16string NextPlainSentence(InputCharStream& stream);
    std::u16string NextHTMLSentence(InputCharStream& stream);
    std::u16string NextMarkupSentence(InputCharStream& stream, const std::u16string& schemeUrl);

private:
    com::ComPtr<IUnknown> preferences_;
    com::ComPtr<IUnknown> errors_;
    std::uint32_t charactersConsumed_ = 0;
};

} // namespace jaen
