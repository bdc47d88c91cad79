#include "engine/jaen/pipeline/JSentenceEnder.h"

namespace jaen {

JSentenceEnder::JSentenceEnder(framework::Producer* source, framework::TokenIdGenerator* generator,
                               framework::TokenTextTable* textTable)
{
    SetProducer(source);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

framework::TokenCode JSentenceEnder::NextToken()
{
    while (output_.empty()) {
        if (detector_ == nullptr)
            detector_ = CreateDetector();
        const std::vector<framework::TokenCode> sentence = detector_->ReadSentence();
        output_.insert(output_.end(), sentence.begin(), sentence.end());
    }
    const framework::TokenCode token = output_.front();
    output_.pop_front();
    return token;
}

std::unique_ptr<EOSDetectorBase> JSentenceEnder::CreateDetector()
{
    return std::make_unique<EOSDetector>(GetProducer(), Generator(), TextTable());
}

std::unique_ptr<EOSDetectorBase> JSentenceEnderNoEndAtNewlines::CreateDetector()
{
    return std::make_unique<EOSDetectorNoEndAtNewlines>(GetProducer(), Generator(), TextTable());
}

} // namespace jaen
