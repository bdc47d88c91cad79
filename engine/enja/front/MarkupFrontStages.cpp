/*
 * Links the markup stages into two runs that the chain joins through the English tokenizer and the
 * unit splitter. Text goes from the source through the scanner to the substituter, and later from
 * the splitter through both no-translate stages to the sentence ender. The stages at the head of
 * each run, and the recorder, start with a null producer, so the chain must connect them before
 * pulling.
 */
#include "engine/enja/front/MarkupFrontStages.h"

#include "engine/framework/MarkupSchemeReader.h"

namespace enja {

// References() runs during construction, so recordReferences_ and references_ must stay declared
// before substituter_.
MarkupFrontStages::MarkupFrontStages(framework::TokenIdGenerator& generator, framework::TokenTextTable& texts,
                                     bool recordReferences)
    : texts_(texts),
      recordReferences_(recordReferences),
      state_(&tags_, &texts, &generator),
      tokenizer_(nullptr, &tags_, &generator, &texts),
      substituter_(&tokenizer_, &tags_, &generator, &texts, References(), true),
      htmlNoTranslate_(nullptr, &tags_, &generator, &texts),
      noTranslate_(&htmlNoTranslate_, &generator, &noTranslateRegions_),
      sentenceEnder_(&noTranslate_, &tags_, &generator),
      recorder_(nullptr, &tags_, &generator, &texts, &state_)
{
    tags_.SetTextTable(&texts);
}

void MarkupFrontStages::LoadScheme(std::u16string_view location, framework::ITranslationErrorHelper* errors)
{
    if (!location.empty())
        framework::MarkupSchemeReader::Load(tags_, location, &texts_, errors);
}

framework::Producer* MarkupFrontStages::AfterSource(framework::Producer* source)
{
    tokenizer_.SetProducer(source);
    return &substituter_;
}

framework::Producer* MarkupFrontStages::AfterTokenizer(framework::Producer* splitter, bool breakingElements)
{
    htmlNoTranslate_.SetProducer(splitter);
    // The sentence ender stays linked to noTranslate_ but is bypassed, since the caller pulls from
    // the stage before it.
    if (!breakingElements)
        return &noTranslate_;
    return &sentenceEnder_;
}

framework::Producer* MarkupFrontStages::Recording(framework::Producer* producer)
{
    recorder_.SetProducer(producer);
    return &recorder_;
}

} // namespace enja
