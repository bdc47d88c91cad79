/*
 * Runs a chain in tokenize-only mode and collects the parts of its sentences. The constructor ties
 * the source and the grabber to the chain's own generator, text table and sentence database, so
 * that the codes agree between them. Detect then runs the chain and copies out what the grabber
 * gathered.
 */
#include "engine/framework/TokenDetector.h"

namespace framework {

bool TokensGrabbingConsumer::Run()
{
    types.clear();
    texts.clear();
    for (;;) {
        const TokenCode code = Pull();
        if (TypeOf(code) == kTokenEOF || TypeOf(code) == kTokenUserCancel)
            return false;
        // Tokens that are not a sentence end are passed over here, since they are collected as
        // parts of their sentence.
        if (TypeOf(code) != kTokenEndOfSentence || sentences_ == nullptr || !sentences_->Lookup(code, parts_))
            continue;
        for (TokenCode part : parts_) {
            types.push_back(static_cast<std::int32_t>(TypeOf(part)));
            const auto text = TextTable()->TextOf(part);
            // A part without a text adds an empty string, which keeps types and texts matched by
            // index.
            texts.emplace_back(text ? *text : std::u16string_view());
        }
    }
}

TokenDetector::TokenDetector(Producer* source, const RunSettings& settings,
                             std::shared_ptr<const ChainPartsFactory> parts)
    : BasicTranslator(source, &grabber_, settings, std::move(parts))
{
    source->SetTokenIdGenerator(&Generator());
    grabber_.SetTokenTextTable(&TextTable());
    grabber_.SetSentences(&SentenceTokens());
    EtoJTranslator()->SetTokenizeOnly(true);
}

void TokenDetector::Detect(std::vector<std::int32_t>& types, std::vector<std::u16string>& texts)
{
    ApplySettingsAndRun();
    types = grabber_.types;
    texts = grabber_.texts;
}

bool DetectTokens(Producer* source, const RunSettings& settings, std::vector<std::int32_t>& types,
                  std::vector<std::u16string>& texts, std::shared_ptr<const ChainPartsFactory> parts)
{
    TokenDetector detector(source, settings, std::move(parts));
    detector.Detect(types, texts);
    return true;
}

} // namespace framework
