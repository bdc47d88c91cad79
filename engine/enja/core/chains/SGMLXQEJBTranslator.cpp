/*
 * Builds the markup chain by threading extra stages into the plain chain through its hooks. The
 * constructor creates those stages around one shared set of tags, texts and token ids, mostly
 * without a producer, because the hooks link them later. Prepare loads the scheme and Connect
 * hands over what the finished parts need. Each hook calls the base hook first and wraps its
 * result, so the markup stages sit downstream of whatever the plain chain puts at the same point.
 */
#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"

#include "engine/enja/front/EnglishSentenceEnder.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/MarkupPreferences.h"

namespace enja {

// The preferences are kept by reference and read again in Prepare, so they must outlive the chain.
// `alignments_` only stores the reference to this object here; the translator is looked up at the
// time of a query.
SGMLXQEJBTranslator::SGMLXQEJBTranslator(const RequestPreferences& preferences, IUnknown* engine,
                                         const std::vector<std::u16string>& startContext, IUnknown* source,
                                         IUnknown* sink, IUnknown* progress, const framework::RunSettings& settings,
                                         framework::ITranslationErrorHelper* errors,
                                         std::shared_ptr<const framework::ChainPartsFactory> parts)
    : XQEJBTranslator(preferences, source, sink, progress, settings, std::move(parts)),
      preferences_(preferences),
      errors_(errors),
      stages_(Generator(), TextTable(), true),
      alignments_(*this),
      charSet_(nullptr, &stages_.Tags(), &Generator(), &TextTable()),
      annotator_(nullptr, &stages_.Tags(), &Generator(), &TextTable(), &alignments_, &stages_.State()),
      tagTranslator_(nullptr, &stages_.Tags(), &Generator(), &TextTable(), engine, nullptr),
      startOfBody_(nullptr, &stages_.Tags(), &Generator(), &TextTable()),
      expander_(nullptr, &Generator(), &stages_.NoTranslateRegions(), &stages_.Tags())
{
    Sink().SetMarkupStores(stages_.References(), &stages_.NoTranslateRegions());
    // The casts leave any other kind of sentence end finder as it is. A newline in markup source
    // is ordinary white space, so it must not cut a sentence in two.
    if (auto* ender = dynamic_cast<EnglishSentenceEnder*>(SentenceEndFinder())) {
        ender->SetNewlineEndsSentence(false);
        ender->SetMarkupTags(&stages_.Tags());
    }
    stages_.State().LoadTagNames(startContext);
    const StartOfBodySetting startOfBody = preferences.StartOfBody();
    startOfBody_.SetBaseAddress(startOfBody.baseAddress);
    startOfBody_.SetPageAddress(startOfBody.baseAddress);
    startOfBody_.SetLinkPrefix(startOfBody.linkPrefix, u"");
    startOfBody_.SetAddressSplitter(&splitter_);
}

void SGMLXQEJBTranslator::Prepare()
{
    XQEJBTranslator::Prepare();
    stages_.LoadScheme(framework::MarkupSchemeUrl(preferences_), errors_);
}

void SGMLXQEJBTranslator::Connect()
{
    XQEJBTranslator::Connect();
    if (auto* tokenizer = dynamic_cast<LexTokenizer*>(Tokenizer()))
        tokenizer->SetCompoundTokenDatabase(stages_.References());
    GetMeasureUnitSplitter()->SetCompoundTokenDatabase(stages_.References());
    // Annotator() is virtual, so a derived chain's own annotator receives the open tags. That
    // would not work from this class's constructor, where the call would still reach the base
    // version.
    Annotator().SetOpenTags(stages_.State().OpenTags());
}

framework::Producer* SGMLXQEJBTranslator::AfterSourceHook(framework::Producer* producer)
{
    return stages_.AfterSource(XQEJBTranslator::AfterSourceHook(producer));
}

framework::Producer* SGMLXQEJBTranslator::AfterTokenizerHook(framework::Producer* producer)
{
    return stages_.AfterTokenizer(XQEJBTranslator::AfterTokenizerHook(producer), EndsSentencesAtBreakingElements());
}

framework::Producer* SGMLXQEJBTranslator::BeforeTranslatorHook(framework::Producer* producer)
{
    return stages_.Recording(XQEJBTranslator::BeforeTranslatorHook(producer));
}

framework::Producer* SGMLXQEJBTranslator::BeforeSinkHook(framework::Producer* producer)
{
    framework::Producer* last = XQEJBTranslator::BeforeSinkHook(producer);
    framework::HTMLAnnotator& annotator = Annotator();
    // Each stage pulls from the one before it, so the list order is the processing order. The
    // annotator must come before the tag translator, which needs the markup back in the stream,
    // and the expander comes last, so the earlier stages still see a folded region as one token.
    // The last stage is what the sink pulls from.
    for (framework::Filter* stage : std::initializer_list<framework::Filter*>{
             &charSet_, &annotator, &tagTranslator_, &startOfBody_, &expander_}) {
        stage->SetProducer(last);
        stage->SetTokenIdGenerator(&Generator());
        stage->SetTokenTextTable(&TextTable());
        last = stage;
    }
    return last;
}

bool SGMLXQEJBTranslator::TranslatorAlignments::Find(std::uint32_t endSerial,
                                                     std::vector<framework::AlignmentGroup>& groups) const
{
    // The cast is made for each query, so the answer follows the chain's current translator. A
    // missing translator, or one that keeps no alignments, gives false and leaves `groups`
    // untouched.
    const auto* alignments = dynamic_cast<const framework::SentenceAlignments*>(chain_.EtoJTranslator());
    return alignments != nullptr && alignments->Find(endSerial, groups);
}

} // namespace enja
