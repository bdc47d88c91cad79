// The translation context a sentence is translated with: for an engine that produces
// contexts, built in the background from the source texts of the sentences before it, and
// held for one sentence at a time until a sentence before it changes.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/BackgroundContextBuilder.h"
#include "editor/document/EditorAlerts.h"

namespace editor {
namespace {

// Whether the engine says it builds useful contexts; no when it cannot say.
bool EngineHasContext(IDispatch* engine)
{
    com::ComPtr<ITranslationContextProducer> producer;
    if (engine == nullptr ||
        FAILED(engine->QueryInterface(IID_ITranslationContextProducer, producer.ReleaseAndGetVoidAddress())))
        return false;
    LONG answer = 0;
    return SUCCEEDED(producer->HasContext(&answer)) && answer != 0;
}

} // namespace

BackgroundContextBuilder* TranslatorAssistantDoc::RunningContextBuilder() const
{
    // Null when there is no builder and also when contextBuilder holds an object of another type.
    return dynamic_cast<BackgroundContextBuilder*>(contextBuilder.get());
}

// Returns true once the context for the sentence is settled, be it null, and false while a builder
// works on it. For index 3, the first call joins sentences 0 to 2, starts a builder and returns
// false; a later call that finds it done takes its context and returns true.
bool TranslatorAssistantDoc::PrepareContextFor(std::uint32_t index)
{
    // One builder is held at a time, so one for another sentence gives way.
    if (contextBuilder && (RunningContextBuilder() == nullptr || RunningContextBuilder()->sentenceIndex != index))
        DiscardContextBuilder();
    if (contextSentence == index)
        return true;
    if (BackgroundContextBuilder* builder = RunningContextBuilder()) {
        switch (builder->GetState()) {
        case BackgroundContextBuilder::eFailed:
            // A failure counts as settled with a null context; otherwise every later call would
            // start the same build again.
            contextSentence = index;
            translationContext.Reset();
            DiscardContextBuilder();
            return true;
        case BackgroundContextBuilder::eDone:
            contextSentence = index;
            // Taken before the builder is destroyed on the next line.
            translationContext = builder->GetContext();
            DiscardContextBuilder();
            return true;
        default:
            return false;
        }
    }
    const com::ComPtr<IDispatch> engine = GetEngine();
    if (!EngineHasContext(engine.Get())) {
        contextSentence = index;
        translationContext.Reset();
        return true;
    }
    std::u16string preceding;
    for (std::uint32_t i = 0; i < index && i < database.GetSentenceCount(); ++i)
        preceding += database.GetSentence(i).GetSrcText();
    auto builder = std::make_unique<BackgroundContextBuilder>(engine.Get());
    builder->sentenceIndex = index;
    builder->SetText(preceding);
    builder->Start();
    contextBuilder = std::move(builder);
    return false;
}

com::ComPtr<IDispatch> TranslatorAssistantDoc::GetContext()
{
    return translationContext;
}

com::ComPtr<IDispatch> TranslatorAssistantDoc::WaitForContext(std::uint32_t index)
{
    // Whenever PrepareContextFor returns false it leaves a builder for this index in place, so the
    // pointer below is not null.
    while (!PrepareContextFor(index))
        RunningContextBuilder()->WaitForWorker();
    return GetContext();
}

void TranslatorAssistantDoc::DiscardContextBuilder()
{
    if (!contextBuilder)
        return;
    contextBuilder.reset();
    NotifyMainFrameIdle();
}

// A sentence's context comes from the sentences before it. With first 4, contexts for 4 and later
// go, while that of 3, built from 0 to 2, stays.
void TranslatorAssistantDoc::ForgetContextFrom(std::size_t first)
{
    if (contextSentence != kNoSentence && contextSentence >= first) {
        contextSentence = kNoSentence;
        translationContext.Reset();
    }
    // Tested apart from the held context, as the builder may be working for a different sentence.
    if (const BackgroundContextBuilder* builder = RunningContextBuilder(); builder && builder->sentenceIndex >= first)
        DiscardContextBuilder();
}

} // namespace editor
