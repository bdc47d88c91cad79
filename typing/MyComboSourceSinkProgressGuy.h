// The one object an engine gets as the source, the sink and the progress of one of the
// pop-up's translations. The source is a SrcHelper_String over a copy of the engine's text;
// every written sentence or piece of text goes to the receiver, the progress becomes a
// percentage for the title, and Done marks the translation finished. Once detached (the
// translation was cancelled or replaced) the object changes nothing, and the progress
// answers E_ABORT so that the engine stops. No exception crosses the object boundary: a
// failure answers its HRESULT, or E_FAIL.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/DictSourceEntry.h"
#include "common/services/SrcHelper_String.h"
#include "platform/com/ComObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace typing {

class TranslationReceiver {
public:
    virtual ~TranslationReceiver() = default;
    // One written sentence, or, with no words and consumed -1, text without sentences.
    virtual void AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                          std::u16string_view output) = 0;
    // The percentage done, or -1 when the translation ended.
    virtual void ShowProgressInTitle(int percent) = 0;
    virtual void NoteTranslationDone() = 0;
};

class MyComboSourceSinkProgressGuy final
    : public com::ComObject<MyComboSourceSinkProgressGuy, ITranslationSource, ITranslationSink, IFancyTranslationSink,
                            ISimpleTranslationProgress> {
public:
    MyComboSourceSinkProgressGuy(TranslationReceiver* receiver, std::u16string source);

    void Detach() { receiver_ = nullptr; }
    bool Detached() const { return receiver_ == nullptr; }

    ITranslationSource_METHODS
    ITranslationSink_METHODS
    IFancyTranslationSink_METHODS
    ISimpleTranslationProgress_METHODS

private:
    template <class Step>
    HRESULT RunSinkStep(Step step);

    TranslationReceiver* receiver_;
    std::size_t totalLength_;
    com::ComPtr<client::SrcHelper_String> source_;
};

} // namespace typing
