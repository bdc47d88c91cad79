// Reads one sentence of marked-up Japanese text and gives its plain text: the front half of
// the markup translation chain (tokenizer, reference substituter, no-translate filters,
// markup sentence ender, state recorder) with the library's sentence ender between the
// markup sentence ender and the state recorder, into a consumer that gathers the text of
// one sentence. The chain keeps its stages and carried tokens between calls, so that
// consecutive calls give consecutive sentences.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/NoTranslateFilter.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/pipeline/SentenceEnder.h"

#include <string>

namespace jaen {

class SGMLEOSDetectorChain {
public:
    // Gathers the texts of a sentence's tokens up to the token that ends it ("EOF",
    // "EndOfSentence" or "UserCancel"); a compound token gives the texts of its parts, a
    // character reference's from the first database, a no-translate region's from the
    // second.
    class SentenceGrabbingConsumer : public framework::TerminalConsumer {
    public:
        SentenceGrabbingConsumer(framework::Producer* upstream, framework::TokenTextTable* textTable,
                                 const framework::CompoundTokenDatabase* first,
                                 const framework::CompoundTokenDatabase* second);
        bool Run() override;
        std::u16string grabbed;

    private:
        std::u16string TextOf(framework::TokenCode token) const;
        const framework::CompoundTokenDatabase* first_;
        const framework::CompoundTokenDatabase* second_;
    };

    // `source` is lent; its generator and text table become the chain's.
    SGMLEOSDetectorChain(framework::Producer& source, std::u16string schemeUrl);
    virtual ~SGMLEOSDetectorChain() = default;

    // The next sentence's text; empty at the end of the source.
    std::u16string ReadSentence();

protected:
    // Fills the gap between the markup sentence ender and the state recorder.
    void InsertSentenceEnder(framework::Filter& ender);
    framework::HTMLSentenceEnder& MarkupSentenceEnder() { return markupEnder_; }

    std::u16string schemeUrl_;
    framework::TokenIdGenerator generator_;
    framework::TokenTextTable textTable_;
    framework::SGMLMarkupTags tags_;
    framework::MarkupState state_{&tags_, &textTable_, &generator_};
    framework::CompoundTokenDatabase noTranslate_;
    framework::CompoundTokenDatabase references_;

private:
    framework::SGMLTokenizer tokenizer_;
    framework::HTMLRefSubstituter substituter_;
    framework::HTMLNoTranslateFilter markupNoTranslate_;
    framework::NoTranslateFilter noTranslateFilter_;
    framework::HTMLSentenceEnder markupEnder_;
    framework::HTMLStateRecorder recorder_;
    SentenceGrabbingConsumer consumer_;
};

class RerurivSGMLEOSDetectorChain : public SGMLEOSDetectorChain {
public:
    RerurivSGMLEOSDetectorChain(framework::Producer& source, std::u16string schemeUrl, IUnknown* preferences,
                                IUnknown* errors);

private:
    RerurivSentenceEnder ender_;
};

} // namespace jaen
