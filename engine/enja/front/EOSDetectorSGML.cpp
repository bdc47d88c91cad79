/*
 * Puts markup stages around the plain sentence-end detector, so that it finds sentences in tagged
 * text. The constructor hands the stages' tag and compound tables to the finder and the grabber,
 * Prepare loads the scheme, and the hooks insert the stages into the chain. The free functions
 * skip to an offset in the source and then grab one sentence.
 */
#include "engine/enja/front/EOSDetectorSGML.h"

namespace enja {

EOSDetectorSGML::EOSDetectorSGML(framework::Producer* source, const framework::RunSettings& settings,
                                 std::u16string schemeLocation, bool lineBreak,
                                 framework::ITranslationErrorHelper* errors,
                                 std::shared_ptr<const framework::ChainPartsFactory> parts)
    : EOSDetector(source, settings, lineBreak, std::move(parts)),
      schemeLocation_(std::move(schemeLocation)),
      errors_(errors),
      stages_(Generator(), TextTable(), true)
{
    Finder().SetMarkupTags(&stages_.Tags());
    Finder().SetNewlineEndsSentence(false);
    // The order counts: the grabber tries the references first and appends their parts as plain
    // text, while parts of a region from the second database are looked up again, as they may be
    // compounds themselves.
    Grabber().SetCompoundDatabases(stages_.References(), &stages_.NoTranslateRegions());
}

void EOSDetectorSGML::Prepare()
{
    // One detector can grab several sentences, so the flag keeps later runs from loading the
    // scheme again.
    if (!schemeLoaded_) {
        stages_.LoadScheme(schemeLocation_, errors_);
        schemeLoaded_ = true;
    }
}

void EOSDetectorSGML::Connect()
{
    EOSDetector::Connect();
    // Words split by inline markup are recorded in parts, which the unit splitter shares
    // out when it cuts such a word.
    Tokenizer().SetCompoundTokenDatabase(stages_.References());
    GetMeasureUnitSplitter()->SetCompoundTokenDatabase(stages_.References());
}

framework::Producer* EOSDetectorSGML::AfterSourceHook(framework::Producer* producer)
{
    return stages_.AfterSource(producer);
}

framework::Producer* EOSDetectorSGML::AfterTokenizerHook(framework::Producer* producer)
{
    return stages_.AfterTokenizer(producer);
}

framework::Producer* EOSDetectorSGML::BeforeSinkHook(framework::Producer* producer)
{
    // The base hook ignores the producer it is given and returns its pass-through filter, so the
    // recorder reads from that filter and not from the translator stage.
    return stages_.Recording(EOSDetector::BeforeSinkHook(producer));
}

std::u16string FindSentenceAtSGML(framework::Producer* source, const framework::RunSettings& settings,
                                  std::u16string schemeLocation, std::size_t offset,
                                  framework::ITranslationErrorHelper* errors,
                                  std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    EOSDetectorSGML detector(source, settings, std::move(schemeLocation), false, errors, std::move(parts));
    // Tokens are pulled straight from the source, ahead of the markup stages, so tags count
    // towards the offset. Whole tokens are skipped: with offset 5 and tokens of 3 and 4
    // characters, the search starts at 7.
    if (!SkipSourceText(*source, detector.TextTable(), offset))
        return {};
    return detector.GrabSentence();
}

std::u16string FindSentenceAtHTML(framework::Producer* source, const framework::RunSettings& settings,
                                  std::size_t offset, framework::ITranslationErrorHelper* errors,
                                  std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    return FindSentenceAtSGML(source, settings, std::u16string(kBuiltinHTMLScheme), offset, errors, std::move(parts));
}

} // namespace enja
