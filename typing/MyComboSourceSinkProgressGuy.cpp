/*
 * Passes an engine's calls on to the receiver of one translation: text is read from a copy of the
 * source, and written sentences, progress and the end go to the receiver. The calls that write or
 * finish run through RunSinkStep, which turns exceptions into HRESULTs and skips the work once the
 * receiver is gone. The progress call checks for that itself, because it must answer differently.
 */
#include "typing/MyComboSourceSinkProgressGuy.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

#include <exception>

namespace typing {

namespace {

std::u16string_view ViewOf(BSTR text)
{
    // A null BSTR counts as empty text. The length comes from the string itself, so embedded zero
    // characters are kept.
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

} // namespace

// totalLength_ is declared before source_ and so is initialised first. Swapping the two members
// would read the size after the string has been moved away.
MyComboSourceSinkProgressGuy::MyComboSourceSinkProgressGuy(TranslationReceiver* receiver, std::u16string source)
    : receiver_(receiver), totalLength_(source.size()), source_(client::SrcHelper_String::Create(std::move(source)))
{
}

template <class Step>
HRESULT MyComboSourceSinkProgressGuy::RunSinkStep(Step step)
{
    if (receiver_ == nullptr)
        return S_OK;
    try {
        step();
        return S_OK;
    } catch (HRESULT hr) {
        // A thrown success code still means the step was broken off, so it is answered as E_FAIL.
        return FAILED(hr) ? hr : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT MyComboSourceSinkProgressGuy::ReadCharacters(BSTR* data)
{
    return source_->ReadCharacters(data);
}

HRESULT MyComboSourceSinkProgressGuy::WriteCharacters(BSTR data)
{
    return RunSinkStep([&] { receiver_->AppendTranslatedSentence({}, -1, ViewOf(data)); });
}

HRESULT MyComboSourceSinkProgressGuy::WriteSentence(VARIANT sharedDictId, VARIANT sharedDictWordLen, VARIANT srcStart,
                                                    VARIANT srcLength, VARIANT srcPartOfSpeech,
                                                    VARIANT srcWhichShared, VARIANT trgStart, VARIANT trgLength,
                                                    VARIANT trgPartOfSpeech, VARIANT trgWhichShared,
                                                    INT inputTextConsumed, BSTR outputText)
{
    return RunSinkStep([&] {
        std::vector<client::DictSourceEntry> words;
        client::DictSourceEntriesFromArrays(words, {&sharedDictId, &sharedDictWordLen, &srcStart, &srcLength,
                                                    &srcPartOfSpeech, &srcWhichShared, &trgStart, &trgLength,
                                                    &trgPartOfSpeech, &trgWhichShared});
        receiver_->AppendTranslatedSentence(std::move(words), inputTextConsumed, ViewOf(outputText));
    });
}

HRESULT MyComboSourceSinkProgressGuy::get_NotificationFrequency(FLOAT* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0.1F;
    return S_OK;
}

HRESULT MyComboSourceSinkProgressGuy::NoteBytesProcessed(INT characters)
{
    // Tested here because RunSinkStep would answer S_OK for a detached object and the engine would
    // carry on.
    if (receiver_ == nullptr)
        return E_ABORT;
    const long long done = characters < 0 ? 0 : characters;
    // With a length of 200, 50 characters give 25, and 250 give 125, which is capped at 100. A
    // negative count becomes 0, and an empty source counts as finished.
    const long long percent = totalLength_ == 0 ? 100 : done * 100 / static_cast<long long>(totalLength_);
    return RunSinkStep([&] { receiver_->ShowProgressInTitle(static_cast<int>(percent > 100 ? 100 : percent)); });
}

HRESULT MyComboSourceSinkProgressGuy::Done(LONG)
{
    // The status the engine passes is not looked at: any call marks the translation done. The
    // title is reset with -1 afterwards.
    return RunSinkStep([&] {
        receiver_->NoteTranslationDone();
        receiver_->ShowProgressInTitle(-1);
    });
}

} // namespace typing
