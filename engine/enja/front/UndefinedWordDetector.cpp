/*
 * Walks analysed sentences token by token to place the first undefined word in the text. The
 * constructor gives the translator stage and the sink the same map: the stage fills it, and the
 * sink looks tokens up in it by serial. Each call of the sink's Run pulls one code and acts only
 * on a sentence end, so the map must hold a sentence's undefined tokens before that code arrives.
 * The result is kept in the sink and stays readable after the run.
 */
#include "engine/enja/front/UndefinedWordDetector.h"

namespace enja {

using framework::TokenCode;
using framework::TypeOf;

bool UndefinedWordDetector::SentenceGrabbingConsumer::Run()
{
    const TokenCode code = Pull();
    switch (TypeOf(code)) {
    case framework::kTokenEOF:
    case framework::kTokenUserCancel: return false;
    case framework::kTokenEndOfSentence: break;
    default: return true;
    }
    std::vector<TokenCode> tokens;
    sentences_.Lookup(code, tokens);
    for (const TokenCode token : tokens) {
        // A token without text counts as length zero. Lengths are in UTF-16 units, so a character
        // outside the basic plane counts as two.
        const auto length = static_cast<std::int32_t>(TextTable()->TextOf(token).value_or(std::u16string_view()).size());
        if (undefined_.count(framework::SerialOf(token)) != 0) {
            found_ = true;
            // The offset still excludes this token: after tokens of lengths 3 and 1, a hit is
            // reported at 4.
            resultOffset_ = offset_;
            resultLength_ = length;
            return false;
        }
        offset_ += length;
    }
    return true;
}

bool UndefinedWordDetector::SentenceGrabbingConsumer::GetResult(std::int32_t& offset, std::int32_t& length) const
{
    if (!found_)
        return false;
    offset = resultOffset_;
    length = resultLength_;
    return true;
}

UndefinedWordDetector::UndefinedWordDetector(framework::Producer* source, const framework::RunSettings& settings,
                                             std::shared_ptr<const framework::ChainPartsFactory> parts)
    : FrontEndChain(source, &grabber_, settings, std::move(parts)), grabber_(SentenceTokens(), undefined_)
{
    auto* recorder = dynamic_cast<UndefinedWordRecorder*>(EtoJTranslator());
    if (recorder == nullptr)
        throw framework::ChainPartMissing("translator stage that records undefined words");
    grabber_.SetTokenTextTable(&TextTable());
    recorder->SetAnalysisOnly(true);
    recorder->SetUndefinedWordMap(&undefined_);
}

bool UndefinedWordDetector::RunAndGetResult(std::int32_t& offset, std::int32_t& length)
{
    ApplySettingsAndRun();
    return GetResult(offset, length);
}

bool FindFirstUndefinedWord(framework::Producer* source, const framework::RunSettings& settings, std::int32_t& offset,
                            std::int32_t& length, std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    UndefinedWordDetector detector(source, settings, std::move(parts));
    return detector.RunAndGetResult(offset, length);
}

} // namespace enja
