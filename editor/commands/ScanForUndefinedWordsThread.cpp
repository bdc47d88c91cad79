/*
 * Runs one undefined-word scan on a worker thread and brings its answer back to the caller's
 * offsets. Search makes the worker, marshals the engine to it, launches it and waits; Run then
 * passes the worker itself to the engine as the text source, and the engine pulls the text through
 * ReadCharacters. The result fields are written by Run and read by Search only after the wait, so
 * they need no lock.
 */
#include "editor/commands/ScanForUndefinedWordsThread.h"

#include "common/services/LineEnds.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace editor {

ScanForUndefinedWordsThread::ScanForUndefinedWordsThread(std::u16string_view text)
{
    // No offsets need to follow the conversion here, so the adjuster is a plain one.
    client::TextOffsetAdjuster none;
    text_ = client::ConvertLineEndsToCRLF(text, none);
}

ScanForUndefinedWordsThread::Result ScanForUndefinedWordsThread::Search(IDispatch* engine, std::u16string_view text)
{
    const com::ComPtr<ScanForUndefinedWordsThread> worker = Create(text);
    worker->MarshalIn(engine);
    worker->Launch(static_cast<ITranslationSource*>(worker.Get()), COINIT_APARTMENTTHREADED);
    worker->Ended().Wait();
    Result result;
    result.success = worker->success_;
    if (!result.success || worker->wordLength_ == 0)
        return result;
    const std::u16string& crlf = worker->text_;
    // Start and end are mapped separately, since a line end or a character of code 0 between them
    // changes the length.
    const Word word{MapOffset(crlf, text.size(), worker->wordOffset_),
                    MapOffset(crlf, text.size(), worker->wordOffset_ + worker->wordLength_)};
    result.word = word;
    return result;
}

std::size_t ScanForUndefinedWordsThread::MapOffset(std::u16string_view crlfText, std::size_t lfLength,
                                                   std::uint32_t offset)
{
    std::size_t position = 0;
    // Characters of code 0 were never handed out, so they are passed over uncounted: in a, code 0,
    // b the offset 1 leads to position 2.
    for (std::uint32_t counted = 0; position < crlfText.size(); ++position) {
        if (crlfText[position] == u'\0')
            continue;
        if (counted == offset)
            break;
        ++counted;
    }
    client::TextRange range{static_cast<std::uint32_t>(position), 0};
    // The conversion moves range.start along with the text: position 3 in a, CR, LF, b becomes 2.
    client::TextOffsetAdjuster_TextRange adjuster(&range, 1);
    client::ConvertLineEndsToLF(crlfText, adjuster);
    return std::min<std::size_t>(range.start, lfLength);
}

HRESULT ScanForUndefinedWordsThread::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        std::u16string out;
        // The limit counts the characters kept, not those passed over. Each call goes on where the
        // last one stopped.
        while (readPosition_ < text_.size() && out.size() < kReadCharacters) {
            if (text_[readPosition_] != u'\0')
                out.push_back(text_[readPosition_]);
            ++readPosition_;
        }
        return SUCCEEDED(com::Bstr(out).CopyTo(data)) ? S_OK : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}

void ScanForUndefinedWordsThread::Run()
{
    // Every failure is swallowed: success stays false and the caller decides.
    try {
        const com::ComPtr<IDispatch> engine = TakeAllMarshalledAndSignalStarted().at(0);
        if (!engine)
            return;
        com::ComPtr<IScanForUndefinedWords> scan;
        if (FAILED(engine.As(&scan)) || !scan)
            return;
        UINT offset = 0;
        UINT length = 0;
        const HRESULT hr =
            scan->GetNextUndefinedWord(static_cast<ITranslationSource*>(this), &offset, &length, nullptr);
        if (FAILED(hr))
            return;
        // Added in 64 bits, since a 32-bit sum could wrap and pass: 4294967295 + 2 would come out
        // as 1.
        if (std::uint64_t{offset} + length > text_.size())
            return;
        wordOffset_ = offset;
        wordLength_ = length;
        // Set last, so that true means both numbers passed the test.
        success_ = true;
    } catch (...) {
    }
}

} // namespace editor
