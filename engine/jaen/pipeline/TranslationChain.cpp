/*
 * Wires the stages of the markup chain together and runs them by pulling: the terminal consumer
 * asks for tokens, and each request travels back through the expander, tag translator, annotator,
 * translation filter and sentence ender to the tokenizer on the source producer. The fixed stages
 * are members of the chain; the sentence ender, translation filter, tag translator and terminal
 * consumer are borrowed pointers that must be set before Run. The helper owns the token generator,
 * text table and databases that the stages share, and builds a new chain for each run.
 */
#include "engine/jaen/pipeline/TranslationChain.h"

#include "common/interfaces/TranslationInterfaces.h"

namespace jaen {

// Stages that follow a fixed stage get its address here. Those that follow a replaceable stage
// start with a null producer, or none, and are linked in Connect.
SGMLTranslationChain::SGMLTranslationChain(const ChainParts& parts, const std::vector<std::u16string>& context,
                                           const std::u16string& startOfBody, bool noPOSSource)
    : parts_(parts),
      state_(parts.tags, parts.textTable, parts.generator),
      tokenizer_(parts.source, parts.tags, parts.generator, parts.textTable),
      substituter_(&tokenizer_, parts.tags, parts.generator, parts.textTable, parts.references, true),
      markupNoTranslate_(&substituter_, parts.tags, parts.generator, parts.textTable),
      noTranslateFilter_(&markupNoTranslate_, parts.generator, parts.noTranslate),
      markupEnder_(&noTranslateFilter_, parts.tags, parts.generator),
      recorder_(&retriever_, parts.tags, parts.generator, parts.textTable, &state_),
      charSet_(nullptr, parts.tags, parts.generator, parts.textTable),
      annotator_(&charSet_, parts.tags, parts.generator, parts.textTable, parts.alignments, &state_),
      startOfBody_(nullptr, parts.tags, parts.generator, parts.textTable),
      expander_(&startOfBody_, parts.generator, parts.noTranslate, parts.tags),
      noPOSSource_(noPOSSource)
{
    markupEnder_.SetTokenTextTable(parts.textTable);
    retriever_.SetTokenIdGenerator(parts.generator);
    retriever_.SetTokenTextTable(parts.textTable);
    retriever_.SetSentenceDatabase(parts.sentences);
    startOfBody_.SetBaseAddress(startOfBody);
    state_.LoadTagNames(context);
}

// Dereferences all four replaceable stages without a null check. It only sets links, so it can run
// again after a stage is replaced.
void SGMLTranslationChain::Connect()
{
    // The markup sentence ender takes part only when the source does not deliver whole sentences.
    // The cast gives the two unrelated pointer types a common one.
    sentenceEnder_->SetProducer(noPOSSource_ ? static_cast<framework::Producer*>(&markupEnder_) : &noTranslateFilter_);
    retriever_.SetProducer(sentenceEnder_);
    translationFilter_->SetProducer(&recorder_);
    translationFilter_->SetTokenIdGenerator(parts_.generator);
    charSet_.SetProducer(translationFilter_);
    // Goes through the virtual GetAnnotator, not annotator_, so that a derived chain's own
    // annotator is linked; in the constructor the call would not reach the override.
    GetAnnotator().SetProducer(&charSet_);
    tagTranslator_->SetProducer(&GetAnnotator());
    startOfBody_.SetProducer(tagTranslator_);
    terminalConsumer_->SetProducer(&expander_);
    GetAnnotator().SetOpenTags(state_.OpenTags());
}

void SGMLTranslationChain::LoadScheme()
{
    if (markup_)
        framework::LoadDocumentScheme(*parts_.tags, *markup_, parts_.textTable, nullptr);
}

void SGMLTranslationChain::Run()
{
    if (!connected_) {
        Connect();
        connected_ = true;
    }
    // Must come before the first pull, since the tokenizer works with the tags loaded here.
    LoadScheme();
    while (terminalConsumer_->Run()) {
    }
}

SGMLTranslationChainHelper::SGMLTranslationChainHelper(IUnknown* source, IUnknown* preferences, IUnknown* sink,
                                                       IUnknown* progress, std::vector<std::u16string> context,
                                                       IUnknown*)
    : source_(source),
      preferences_(preferences),
      context_(std::move(context)),
      producer_(source, &generator_, false),
      consumer_(sink, progress, &textTable_, &producer_)
{
    tags_.SetTextTable(&textTable_);
    producer_.SetTokenTextTable(&textTable_);
    consumer_.SetDatabases(&references_, &noTranslate_, &alignments_, &sentences_);
}

// chain_ is the last member declared and so the first destroyed, before the producer, tables and
// databases it points to.
SGMLTranslationChainHelper::~SGMLTranslationChainHelper() = default;

ChainParts SGMLTranslationChainHelper::Parts()
{
    // The order must match the fields of ChainParts: sentences, references and noTranslate have
    // the same type, so a swap would still compile.
    return {&producer_, &generator_, &textTable_, &alignments_, &sentences_, &references_, &noTranslate_, &tags_};
}

std::unique_ptr<SGMLTranslationChain> SGMLTranslationChainHelper::BuildChain(bool noPOSSource)
{
    return std::make_unique<SGMLTranslationChain>(Parts(), context_, StartOfBodyText(), noPOSSource);
}

void SGMLTranslationChainHelper::Run()
{
    com::ComPtr<IPOSSettingTranslationSource> sentences;
    const bool wholeSentences =
        source_ &&
        SUCCEEDED(source_->QueryInterface(IID_IPOSSettingTranslationSource, sentences.ReleaseAndGetVoidAddress()));
    // The two calls take opposite values of one test: either the producer hands over whole
    // sentences or the chain has to find their ends. A null source counts as the second case.
    producer_.SetSentenceMode(wholeSentences);
    chain_ = BuildChain(!wholeSentences);
    // Needs chain_ to exist, because overrides set their stages through Chain().
    ConfigureChain();
    chain_->SetTerminalConsumer(&consumer_);
    consumer_.SetChain(chain_.get());
    chain_->Run();
}

RerurivSGMLTranslationChainHelper::RerurivSGMLTranslationChainHelper(IUnknown* source, IUnknown* preferences,
                                                                     IUnknown* sink, IUnknown* progress,
                                                                     std::vector<std::u16string> context,
                                                                     IUnknown* errors)
    : SGMLTranslationChainHelper(source, preferences, sink, progress, std::move(context), errors),
      sentenceEnder_(nullptr, &generator_, &textTable_, preferences, errors),
      translationFilter_(nullptr, &generator_, &textTable_, &alignments_, &tags_, preferences, errors),
      tagTranslator_(nullptr, &tags_, &generator_, &textTable_, preferences, errors)
{
    com::ComPtr<IPOSSettingTranslationSource> sentences;
    // Repeats the test made in Run, so cutting is on exactly when the chain is built for a source
    // without whole sentences.
    sentenceEnder_.SetCutting(
        !source || FAILED(source->QueryInterface(IID_IPOSSettingTranslationSource, sentences.ReleaseAndGetVoidAddress())));
}

void RerurivSGMLTranslationChainHelper::ConfigureChain()
{
    Chain().SetSentenceEnder(&sentenceEnder_);
    Chain().SetTranslationFilter(&translationFilter_);
    Chain().SetTagTranslator(&tagTranslator_);
    // Kept in a member because the chain stores only a pointer to the settings and reads them when
    // it loads the scheme.
    settings_.emplace(Preferences());
    Chain().SetMarkupPreferences(&*settings_);
}

std::u16string RerurivSGMLTranslationChainHelper::StartOfBodyText()
{
    // Reads its own copy of the settings: BuildChain calls this before ConfigureChain has filled
    // settings_.
    const DocumentMarkupSettings settings(Preferences());
    return settings.html ? settings.htmlBaseUrl : std::u16string();
}

} // namespace jaen
