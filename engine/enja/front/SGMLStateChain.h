// The chain that tells which markup an HTML or SGML fragment leaves open at its end: the
// markup stages and the English front end run over the whole fragment, from a given
// starting state, with the state recorder following every token; nothing is translated.
// The engine server carries the state from one fragment of a document to the next.
#pragma once

#include "engine/enja/front/FrontEndChain.h"
#include "engine/enja/front/MarkupFrontStages.h"
#include "engine/framework/DummyTerminalConsumer.h"

#include <string>
#include <vector>

namespace enja {

// A markup state: the texts of the tags open at a point of a document, outermost first,
// an empty text standing for text begun inside the innermost element.
using MarkupStateList = std::vector<std::u16string>;

class SGMLStateChain : public FrontEndChain {
public:
    // The scheme at the location is read when the chain first runs; scheme problems go
    // to `errors`, which may be null.
    SGMLStateChain(framework::Producer* source, const framework::RunSettings& settings, std::u16string schemeLocation,
                   framework::ITranslationErrorHelper* errors,
                   std::shared_ptr<const framework::ChainPartsFactory> parts = framework::RegisteredChainPartsFactory());

    // Starts from the state, runs to the end of the source and gives the state there.
    MarkupStateList Compute(const MarkupStateList& initialState);

    void Prepare() override;
    framework::Producer* AfterSourceHook(framework::Producer* producer) override;
    framework::Producer* AfterTokenizerHook(framework::Producer* producer) override;
    // The recorder follows the sentences; the translator stage gets no input.
    framework::Producer* BeforeTranslatorHook(framework::Producer* producer) override;
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override;

private:
    std::u16string schemeLocation_;
    framework::ITranslationErrorHelper* errors_;
    bool schemeLoaded_ = false;
    framework::DummyTerminalConsumer sink_;
    PassThroughTranslator passThrough_;
    MarkupFrontStages stages_;
};

// The markup state at the end of an HTML fragment, read with the built-in HTML scheme.
MarkupStateList ComputeMarkupStateHTML(framework::Producer* source, const framework::RunSettings& settings,
                                       framework::ITranslationErrorHelper* errors, const MarkupStateList& initialState,
                                       std::shared_ptr<const framework::ChainPartsFactory> parts =
                                           framework::RegisteredChainPartsFactory());
// The same for an SGML fragment with the scheme at the location.
MarkupStateList ComputeMarkupStateSGML(framework::Producer* source, const framework::RunSettings& settings,
                                       std::u16string schemeLocation, framework::ITranslationErrorHelper* errors,
                                       const MarkupStateList& initialState,
                                       std::shared_ptr<const framework::ChainPartsFactory> parts =
                                           framework::RegisteredChainPartsFactory());

} // namespace enja
