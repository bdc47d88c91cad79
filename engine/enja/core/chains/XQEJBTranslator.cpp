/*
 * Joins the client's source and sink to the framework's stages. The two hooks splice in stages of
 * the chain's own, so text runs from source_ through preEdit_ to the translator, then through
 * posRetriever_ to sink_. The stages share the generator, the text table and the maps held here as
 * members, by pointer or reference, so the chain must outlive its run.
 */
#include "engine/enja/core/chains/XQEJBTranslator.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/TranslationLock.h"

namespace enja {

// The base gets the addresses of source_ and sink_ before either is constructed, so its
// constructor must not use the objects. The preferences are kept by reference and must outlive the
// chain.
XQEJBTranslator::XQEJBTranslator(const RequestPreferences& preferences, IUnknown* source, IUnknown* sink,
                                 IUnknown* progress, const framework::RunSettings& settings,
                                 std::shared_ptr<const framework::ChainPartsFactory> parts)
    : BasicTranslator(&source_, &sink_, settings, parts),
      preferences_(preferences),
      source_(source, &Generator()),
      posRetriever_(SentenceTokens(), posSettings_),
      sink_(preferences, sink, &posRetriever_, &TextTable(), &source_, progress, this, &preEdited_),
      preEdit_(nullptr, &Generator(), &TextTable(), &SentenceTokens(), &preEdited_, settings, parts)
{
    const framework::ChainSharedMaps maps = SharedMaps();
    // Each cast gives null when the shared map is absent or of another type.
    sink_.SetStores(dynamic_cast<const DictSourceStore*>(maps.translatorToSink), &SentenceTokens(),
                    dynamic_cast<const MemoryHitMap*>(maps.secondTranslatorToSink));
    com::ComPtr<IPOSSettingTranslationSource> sentences;
    // The interface is only probed for here; the reference it yields is released when the
    // constructor ends.
    if (source != nullptr &&
        SUCCEEDED(source->QueryInterface(com::IidOf<IPOSSettingTranslationSource>(),
                                         sentences.ReleaseAndGetVoidAddress()))) {
        SetSentenceEndFinder(&ender_.emplace());
        source_.SetSentenceMode(true);
        readsSentences_ = true;
    }
    const bool markup = preferences_.IsHTMLDocument() || preferences_.IsSGMLDocument();
    // An unset e-mail prefix preference counts as 1, so plain text gets the marks unless it is 0;
    // markup never does.
    source_.SetBlankLineStartMarks(!markup && preferences_.HandleInputEMailPrefixes().value_or(1) != 0);
    preEdit_.SetRuleFile(preferences_.PreEditRuleFile());
}

void XQEJBTranslator::Cancel()
{
    source_.Cancel();
    sink_.Cancel();
}

void XQEJBTranslator::ApplySettings()
{
    std::scoped_lock hold(TranslationLock());
    BasicTranslator::ApplySettings();
}

void XQEJBTranslator::Connect()
{
    BasicTranslator::Connect();
    // A translator that records no undefined words is left as it is.
    if (auto* recorder = dynamic_cast<UndefinedWordRecorder*>(EtoJTranslator())) {
        recorder->SetUndefinedWordMap(&undefinedWords_);
        recorder->SetAnalysisOnly(false);
    }
}

std::size_t XQEJBTranslator::TooLongSentences() const
{
    const auto* translator = dynamic_cast<const enja::EtoJTranslator*>(EtoJTranslator());
    return translator != nullptr ? translator->TooLongSentences() : 0;
}

void XQEJBTranslator::Forget(std::uint32_t serial)
{
    preEdited_.Forget(serial);
    posSettings_.Forget(serial);
    BasicTranslator::Forget(serial);
}

framework::Producer* XQEJBTranslator::BeforeTranslatorHook(framework::Producer* producer)
{
    preEdit_.SetProducer(producer);
    preEdit_.SetTokenIdGenerator(&Generator());
    preEdit_.SetTokenTextTable(&TextTable());
    return &preEdit_;
}

framework::Producer* XQEJBTranslator::BeforeSinkHook(framework::Producer* producer)
{
    posRetriever_.SetProducer(producer);
    posRetriever_.SetTokenIdGenerator(&Generator());
    posRetriever_.SetTokenTextTable(&TextTable());
    return &posRetriever_;
}

} // namespace enja
