// The markup translation chain of a request whose preferences switch HTML or SGML on: the
// client's source is tokenized with the markup scheme, cut into sentences by the library,
// translated sentence by sentence, given its markup back around the translated words and
// written to the client's sink. SGMLTranslationChainHelper owns what one request needs and
// builds the chain; RerurivSGMLTranslationChainHelper plugs in this engine's sentence ender,
// translation filter and tag translator. Cancel may come from another thread; the run then
// ends with UserCanceledException at the chain's next source read.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLAnnotator.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/HTMLStartOfBodyFilter.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/NoTranslateFilter.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/SentenceRetriever.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/pipeline/AlignmentMap.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "engine/jaen/pipeline/SentenceEnder.h"
#include "engine/jaen/pipeline/TerminalConsumer.h"
#include "engine/jaen/pipeline/TranslationFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jaen {

// What a chain borrows from the helper that builds it.
struct ChainParts {
    framework::ProducerFromITranslationSource* source;
    framework::TokenIdGenerator* generator;
    framework::TokenTextTable* textTable;
    AlignmentMap* alignments;
    framework::CompoundTokenDatabase* sentences;
    framework::CompoundTokenDatabase* references;
    framework::CompoundTokenDatabase* noTranslate;
    framework::SGMLMarkupTags* tags;
};

class SGMLTranslationChain {
public:
    SGMLTranslationChain(const ChainParts& parts, const std::vector<std::u16string>& context,
                         const std::u16string& startOfBody, bool noPOSSource);
    virtual ~SGMLTranslationChain() = default;

    void SetSentenceEnder(framework::Filter* stage) { Set(sentenceEnder_, stage); }
    void SetTranslationFilter(framework::Filter* stage) { Set(translationFilter_, stage); }
    void SetTagTranslator(framework::Filter* stage) { Set(tagTranslator_, stage); }
    void SetTerminalConsumer(framework::TerminalConsumer* stage) { Set(terminalConsumer_, stage); }
    // The scheme the chain loads before it runs.
    void SetMarkupPreferences(const framework::MarkupPreferences* preferences) { markup_ = preferences; }

    virtual void LoadScheme();
    // Called before each token the terminal consumer pulls.
    virtual void Prepare() {}
    virtual void Connect();
    virtual framework::HTMLAnnotator& GetAnnotator() { return annotator_; }

    // Connects when a stage changed, loads the scheme and runs the terminal consumer to the
    // end of the input.
    void Run();

protected:
    framework::MarkupState& State() { return state_; }

private:
    template <class Stage>
    void Set(Stage*& slot, Stage* stage)
    {
        slot = stage;
        connected_ = false;
    }

    ChainParts parts_;
    framework::MarkupState state_;
    framework::SGMLTokenizer tokenizer_;
    framework::HTMLRefSubstituter substituter_;
    framework::HTMLNoTranslateFilter markupNoTranslate_;
    framework::NoTranslateFilter noTranslateFilter_;
    framework::HTMLSentenceEnder markupEnder_;
    framework::Filter* sentenceEnder_ = nullptr;
    framework::SentenceRetriever retriever_;
    framework::HTMLStateRecorder recorder_;
    framework::Filter* translationFilter_ = nullptr;
    framework::HTMLCharSetFilter charSet_;
    framework::HTMLAnnotator annotator_;
    framework::Filter* tagTranslator_ = nullptr;
    framework::HTMLStartOfBodyFilter startOfBody_;
    framework::NoTranslateExpander expander_;
    framework::TerminalConsumer* terminalConsumer_ = nullptr;
    const framework::MarkupPreferences* markup_ = nullptr;
    bool noPOSSource_;
    bool connected_ = false;
};

class SGMLTranslationChainHelper {
public:
    // The error object goes to the stages of the derived helper.
    SGMLTranslationChainHelper(IUnknown* source, IUnknown* preferences, IUnknown* sink, IUnknown* progress,
                               std::vector<std::u16string> context, IUnknown* errors);
    virtual ~SGMLTranslationChainHelper();

    // Runs the request to its end; failures pass to the caller, sentences written stay.
    void Run();
    // Stops the run at its next source read. Safe from any thread.
    void Cancel() { producer_.Cancel(); }

protected:
    virtual std::unique_ptr<SGMLTranslationChain> BuildChain(bool noPOSSource);
    virtual void ConfigureChain() {}
    virtual std::u16string StartOfBodyText() { return {}; }

    SGMLTranslationChain& Chain() { return *chain_; }
    IUnknown* Preferences() const { return preferences_.Get(); }
    const std::vector<std::u16string>& ContextStrings() const { return context_; }
    ChainParts Parts();

    framework::TokenIdGenerator generator_;
    framework::TokenTextTable textTable_;
    AlignmentMap alignments_;
    framework::SGMLMarkupTags tags_;

private:
    com::ComPtr<IUnknown> source_;
    com::ComPtr<IUnknown> preferences_;
    std::vector<std::u16string> context_;
    framework::CompoundTokenDatabase sentences_;
    framework::CompoundTokenDatabase references_;
    framework::CompoundTokenDatabase noTranslate_;
    framework::ProducerFromITranslationSource producer_;
    SGMLTerminalConsumer consumer_;
    std::unique_ptr<SGMLTranslationChain> chain_;
};

class RerurivSGMLTranslationChainHelper : public SGMLTranslationChainHelper {
public:
    RerurivSGMLTranslationChainHelper(IUnknown* source, IUnknown* preferences, IUnknown* sink, IUnknown* progress,
                                      std::vector<std::u16string> context, IUnknown* errors);

protected:
    void ConfigureChain() override;
    std::u16string StartOfBodyText() override;

private:
    RerurivSentenceEnder sentenceEnder_;
    RerurivTranslationFilter translationFilter_;
    RerurivTagTranslator tagTranslator_;
    std::optional<DocumentMarkupSettings> settings_;
};

} // namespace jaen
