// The producers through which an engine reads a client's ITranslationSource one character
// at a time, each character a "Word" token and "EOF" at the end: MyStreamSrc as the
// source delivers it, and two that turn CR LF and lone CR into LF (a CR ending one piece
// and an LF starting the next are one line end). The resettable one keeps every character
// read in one buffer whose read position its owner may move. The converting ones can
// first pass over characters counted as the client counts them (a CR LF is two), and note
// which of the line ends they hand on came as CR LF or as a lone CR, so that a count of the
// characters handed on can be given back in the client's characters.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/SourceLineEnds.h"
#include "platform/com/ComPtr.h"

#include <cstddef>
#include <string>

struct ITranslationSource;

namespace framework {

class MyStreamSrc : public Producer {
public:
    // Throws E_FAIL when `source` is null or does not answer ITranslationSource; the
    // generator and text table may be null and be set later.
    MyStreamSrc(IUnknown* source, TokenIdGenerator* generator, TokenTextTable* textTable);
    TokenCode NextToken() override;

protected:
    // Fills the buffer from the source and sets the read position; a failing read is
    // thrown as its HRESULT. The buffer left exhausted means the source has ended.
    virtual void Refill();
    // The source's next piece, up to its first zero character; empty at its end.
    std::u16string ReadPiece();

    std::u16string buffer_;
    std::size_t position_ = 0;

private:
    com::ComPtr<ITranslationSource> source_;
};

class MyStreamSrcWithNativeToNL : public MyStreamSrc {
public:
    using MyStreamSrc::MyStreamSrc;

    // Characters of the client's text to pass over before the first one handed out. When
    // they end between the CR and the LF of a line end, the LF is handed on as one of its own.
    void SkipClientCharacters(std::size_t count) { skip_ = count; }
    // The client's line ends behind those handed on, by their offsets in all the characters
    // handed on since the skipped ones; its owner may forget those it no longer needs.
    SourceLineEnds& LineEnds() { return lineEnds_; }

protected:
    void Refill() override;
    // The next piece with its line ends converted and the characters still to skip
    // dropped; empty at the end of the source.
    std::u16string ReadConvertedPiece();

private:
    // The last piece's last character was a CR that was handed on.
    bool pendingCR_ = false;
    bool ended_ = false;
    std::size_t skip_ = 0;
    SourceLineEnds lineEnds_;
    std::uint32_t handedOn_ = 0;
};

class ResettableStreamSrcWithNativeToNL : public MyStreamSrcWithNativeToNL {
public:
    using MyStreamSrcWithNativeToNL::MyStreamSrcWithNativeToNL;

    // The characters read so far (less any prefix dropped) and the read position in them.
    std::size_t ReadPosition() const { return position_; }
    void SetReadPosition(std::size_t position) { position_ = position; }
    void DropPrefix(std::size_t count);

protected:
    void Refill() override;
};

} // namespace framework
