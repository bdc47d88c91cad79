// The one-shot search for the first word of a text that the engine's dictionaries do not
// know: a worker thread in a single-threaded apartment of its own hands the text (with CR LF
// line ends, without characters of code 0) to the engine's undefined-word scan, 1023
// characters per read, while the caller waits for the thread to end. The engine's answer
// is mapped back to offsets of the caller's LF text.
#pragma once

#include "editor/commands/BackgroundWorker.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

class ScanForUndefinedWordsThread final : public com::ComObject<ScanForUndefinedWordsThread, ITranslationSource>,
                                          public BackgroundWorker {
public:
    // Characters handed out per read at most.
    static constexpr std::size_t kReadCharacters = 1023;

    // A word found in the LF text: [start, end).
    struct Word {
        std::size_t start = 0;
        std::size_t end = 0;
        bool operator==(const Word&) const = default;
    };
    // The answer of one search: whether the engine answered soundly, and the first word
    // (none when the engine found none).
    struct Result {
        bool success = false;
        std::optional<Word> word;
    };

    // Runs one search of the engine over the LF text and waits for it. No thread: E_FAIL is
    // thrown; a marshalling failure as its HRESULT. Every failure of the engine leaves
    // success false.
    static Result Search(IDispatch* engine, std::u16string_view text);

    explicit ScanForUndefinedWordsThread(std::u16string_view text);

    ITranslationSource_METHODS

    // The position in the LF text of the engine's offset n: the n-th character of code other
    // than 0 in the CR LF text (after all of them when there are fewer), with CR LF pairs
    // counted as one character, limited to the LF text's length.
    static std::size_t MapOffset(std::u16string_view crlfText, std::size_t lfLength, std::uint32_t offset);

    bool Succeeded() const { return success_; }
    std::uint32_t WordOffset() const { return wordOffset_; }
    std::uint32_t WordLength() const { return wordLength_; }
    const std::u16string& Text() const { return text_; }

private:
    void Run() override;

    std::u16string text_;
    std::size_t readPosition_ = 0;
    bool success_ = false;
    std::uint32_t wordOffset_ = 0;
    std::uint32_t wordLength_ = 0;
};

} // namespace editor
