#include "engine/jaen/pipeline/SGMLEOSDetectorChain.h"

#include "engine/framework/MarkupSchemeReader.h"

namespace jaen {

using framework::TokenCode;

SGMLEOSDetectorChain::SentenceGrabbingConsumer::SentenceGrabbingConsumer(framework::Producer* upstream,
                                                                         framework::TokenTextTable* textTable,
                                                                         const framework::CompoundTokenDatabase* first,
                                                                         const framework::CompoundTokenDatabase* second)
    : first_(first), second_(second)
{
    SetProducer(upstream);
    SetTokenTextTable(textTable);
}

std::u16string SGMLEOSDetectorChain::SentenceGrabbingConsumer::TextOf(TokenCode token) const
{
    std::vector<TokenCode> parts;
    if (first_->Lookup(token, parts) || second_->Lookup(token, parts)) {
        std::u16string text;
        for (TokenCode part : parts)
            text += TextOf(part);
        return text;
    }
    return std::u16string(TextTable()->TextOf(token).value_or(u""));
}

bool SGMLEOSDetectorChain::SentenceGrabbingConsumer::Run()
{
    for (;;) {
        const TokenCode token = Pull();
        const std::uint32_t type = framework::TypeOf(token);
        if (type == framework::kTokenEOF || type == framework::kTokenEndOfSentence ||
            type == framework::kTokenUserCancel)
            return false;
        grabbed += TextOf(token);
    }
}

SGMLEOSDetectorChain::SGMLEOSDetectorChain(framework::Producer& source, std::u16string schemeUrl)
    : schemeUrl_(std::move(schemeUrl)),
      tokenizer_(&source, &tags_, &generator_, &textTable_),
      substituter_(&tokenizer_, &tags_, &generator_, &textTable_, &references_, true),
      markupNoTranslate_(&substituter_, &tags_, &generator_, &textTable_),
      noTranslateFilter_(&markupNoTranslate_, &generator_, &noTranslate_),
      markupEnder_(&noTranslateFilter_, &tags_, &generator_),
      recorder_(nullptr, &tags_, &generator_, &textTable_, &state_),
      consumer_(&recorder_, &textTable_, &references_, &noTranslate_)
{
    tags_.SetTextTable(&textTable_);
    source.SetTokenIdGenerator(&generator_);
    source.SetTokenTextTable(&textTable_);
    markupEnder_.SetTokenTextTable(&textTable_);
}

void SGMLEOSDetectorChain::InsertSentenceEnder(framework::Filter& ender)
{
    ender.SetProducer(&markupEnder_);
    recorder_.SetProducer(&ender);
}

std::u16string SGMLEOSDetectorChain::ReadSentence()
{
    if (!schemeUrl_.empty())
        framework::MarkupSchemeReader::Load(tags_, schemeUrl_, &textTable_, nullptr);
    consumer_.grabbed.clear();
    while (consumer_.Run()) {
    }
    return consumer_.grabbed;
}

RerurivSGMLEOSDetectorChain::RerurivSGMLEOSDetectorChain(framework::Producer& source, std::u16string schemeUrl,
                                                         IUnknown* preferences, IUnknown* errors)
    : SGMLEOSDetectorChain(source, std::move(schemeUrl)),
      ender_(&MarkupSentenceEnder(), &generator_, &textTable_, preferences, errors)
{
    InsertSentenceEnder(ender_);
}

} // namespace jaen
