/*
 * Serves an engine's callbacks during a translation: it hands out the source piece by piece and
 * forwards the output to the receiver. ReadCharacters advances a position through the stored
 * source, while WriteCharacters and WriteSentence run their work through RunSinkStep, which keeps
 * exceptions from reaching the engine. The receiver is a plain pointer that this object does not
 * own, so it must be cleared through SetReceiver before the receiver goes away.
 */
#include "quick/TranslationCallbacks.h"

#include "common/services/DictSourceArrays.h"
#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace quick {
namespace {

// A null BSTR counts as an empty string by COM convention. Taking the length from SysStringLen
// keeps characters after an embedded null.
std::u16string_view ViewOf(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

} // namespace

std::u16string SinkFailureText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"Unknown error processing WriteSentece callback from translation engine";
    case client::eUILanguageJapanese:
        return u"翻訳エンジンからの WriteSentece コールバックの処理中に不明なエラーが発生しました";
    default:
        return u"Error desconocido al procesar la llamada WriteSentece del motor de traducción";
    }
}

HRESULT MyComboSourceSinkProgressGuy::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        // A source of 100000 characters is handed out as 64000, then 36000, then empty strings
        // with a success code, which is how the end shows. The position moves only after the copy
        // succeeded, so a failed call can be repeated without losing a piece.
        const std::size_t from = std::min(position_, source_.size());
        const std::size_t length = std::min(kPieceLength, source_.size() - from);
        const HRESULT hr = com::Bstr(std::u16string_view(source_).substr(from, length)).CopyTo(data);
        if (SUCCEEDED(hr))
            position_ = from + length;
        return hr;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return STG_E_READFAULT;
    }
}

// Runs one sink callback's work and stops every exception here. The user gets an alert and the
// receiver is told of the failure, but the callbacks still answer S_OK, so the engine is not given
// an error for that sentence.
template <class Step>
void MyComboSourceSinkProgressGuy::RunSinkStep(Step step)
{
    try {
        step();
    } catch (...) {
        client::ShowAlert(304, SinkFailureText(), u"");
        if (receiver_ != nullptr)
            receiver_->NoteCallbackFailure();
    }
}

HRESULT MyComboSourceSinkProgressGuy::WriteCharacters(BSTR data)
{
    RunSinkStep([&] {
        if (receiver_ != nullptr)
            receiver_->AppendTranslation({}, -1, ViewOf(data));
    });
    return S_OK;
}

HRESULT MyComboSourceSinkProgressGuy::WriteSentence(VARIANT sharedDictId, VARIANT sharedDictWordLen, VARIANT srcStart,
                                                    VARIANT srcLength, VARIANT srcPartOfSpeech,
                                                    VARIANT srcWhichShared, VARIANT trgStart, VARIANT trgLength,
                                                    VARIANT trgPartOfSpeech, VARIANT trgWhichShared,
                                                    int inputTextConsumed, BSTR outputText)
{
    RunSinkStep([&] {
        std::vector<client::DictSourceEntry> entries;
        // The ten arrays go in by position, in the order of the method's own parameters; swapping
        // two would mix up the word alignment without a compile error.
        client::DictSourceEntriesFromArrays(entries, {&sharedDictId, &sharedDictWordLen, &srcStart, &srcLength,
                                                      &srcPartOfSpeech, &srcWhichShared, &trgStart, &trgLength,
                                                      &trgPartOfSpeech, &trgWhichShared});
        const client::FlatDictSources words = client::FlattenDictSourceEntries(entries);
        if (receiver_ != nullptr)
            receiver_->AppendTranslation(words, inputTextConsumed, ViewOf(outputText));
    });
    return S_OK;
}

HRESULT MyComboSourceSinkProgressGuy::get_NotificationFrequency(float* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = -1.0F;
    return S_OK;
}

// Progress counts are accepted and ignored.
HRESULT MyComboSourceSinkProgressGuy::NoteBytesProcessed(int)
{
    return S_OK;
}

// The argument is not looked at, so the receiver is told that the translation is done whatever
// value the engine passes.
HRESULT MyComboSourceSinkProgressGuy::Done(LONG)
{
    if (receiver_ != nullptr)
        receiver_->NoteTranslationDone();
    return S_OK;
}

} // namespace quick
