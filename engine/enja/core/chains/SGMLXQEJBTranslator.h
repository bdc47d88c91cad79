// The translation chain of HTML and SGML documents: the plain chain with the markup stages
// around it. The markup is read by the document's scheme before the English tokenizer,
// no-translate regions are folded away, breaking elements end sentences (unless the source
// hands over whole sentences), the open markup is followed up to the translator, and after
// it the markup is put back around the translated words, attribute values translated, the
// page prepared for display away from its home address and the folded regions restored.
#pragma once

#include "engine/enja/core/FrameAddress.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/front/MarkupFrontStages.h"
#include "engine/framework/HTMLAnnotator.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLStartOfBodyFilter.h"
#include "engine/framework/HTMLTagTranslator.h"
#include "engine/framework/NoTranslateFilter.h"
#include "engine/framework/SentenceAlignments.h"

#include <string>
#include <vector>

namespace enja {

class SGMLXQEJBTranslator : public XQEJBTranslator {
public:
    // `engine` is kept alive by the tag translator; `startContext` holds the texts of the
    // tags open where the text begins (as an earlier request of the document left them);
    // scheme problems go to `errors`, which may be null.
    SGMLXQEJBTranslator(const RequestPreferences& preferences, IUnknown* engine,
                        const std::vector<std::u16string>& startContext, IUnknown* source, IUnknown* sink,
                        IUnknown* progress, const framework::RunSettings& settings,
                        framework::ITranslationErrorHelper* errors,
                        std::shared_ptr<const framework::ChainPartsFactory> parts =
                            framework::RegisteredChainPartsFactory());

    // Loads the document's scheme: the built-in HTML scheme for HTML, else the request's
    // scheme file.
    void Prepare() override;
    // Also lends the English tokenizer and the unit splitter the substituted references,
    // and gives the annotator the markup open at the start.
    void Connect() override;
    framework::Producer* AfterSourceHook(framework::Producer* producer) override;
    framework::Producer* AfterTokenizerHook(framework::Producer* producer) override;
    framework::Producer* BeforeTranslatorHook(framework::Producer* producer) override;
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override;

    // The stage that puts the markup back around the translation.
    virtual framework::HTMLAnnotator& Annotator() { return annotator_; }

    // Whether breaking elements end sentences: only when the source does not hand over
    // whole sentences.
    bool EndsSentencesAtBreakingElements() const { return !ReadsSentences(); }

protected:
    // The annotators' arguments, for a derived chain's own annotator.
    const framework::MarkupTags* Tags() const { return &stages_.Tags(); }
    framework::MarkupState* State() { return &stages_.State(); }
    const framework::SentenceAlignments* Alignments() const { return &alignments_; }

private:
    // The word alignments of whichever translator stage the chain has when asked.
    class TranslatorAlignments : public framework::SentenceAlignments {
    public:
        explicit TranslatorAlignments(const framework::BasicTranslator& chain) : chain_(chain) {}
        bool Find(std::uint32_t endSerial, std::vector<framework::AlignmentGroup>& groups) const override;

    private:
        const framework::BasicTranslator& chain_;
    };

    const RequestPreferences& preferences_;
    framework::ITranslationErrorHelper* errors_;
    MarkupFrontStages stages_;
    TranslatorAlignments alignments_;
    FrameAddressSplitter splitter_;
    framework::HTMLCharSetFilter charSet_;
    framework::HTMLAnnotator annotator_;
    framework::HTMLTagTranslator_EX tagTranslator_;
    framework::HTMLStartOfBodyFilter startOfBody_;
    framework::NoTranslateExpander expander_;
};

} // namespace enja
