// The stage of a chain that cuts Japanese text into sentences with the sentence-end
// detector: the tokens of each sentence come out in order, closed by an "EndOfSentence",
// and "EOF" at the end of the input (again on every later pull).
#pragma once

#include "engine/jaen/pipeline/EOSDetector.h"

#include <deque>
#include <memory>

namespace jaen {

class JSentenceEnder : public framework::Filter {
public:
    // The source and the generator and text table are lent.
    JSentenceEnder(framework::Producer* source, framework::TokenIdGenerator* generator,
                   framework::TokenTextTable* textTable);
    framework::TokenCode NextToken() override;

protected:
    // The detector over the source, made on the first pull: plain-text rules here.
    virtual std::unique_ptr<EOSDetectorBase> CreateDetector();

private:
    std::deque<framework::TokenCode> output_;
    std::unique_ptr<EOSDetectorBase> detector_;
};

// The same over marked-up text, where blank lines end nothing.
class JSentenceEnderNoEndAtNewlines : public JSentenceEnder {
public:
    using JSentenceEnder::JSentenceEnder;

protected:
    std::unique_ptr<EOSDetectorBase> CreateDetector() override;
};

} // namespace jaen
