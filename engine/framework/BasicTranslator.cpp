#include "engine/framework/BasicTranslator.h"

#include <algorithm>
#include <optional>

namespace framework {

namespace {

constexpr std::int32_t kBreadthCounts[] = {8, 20, 50};
constexpr std::int32_t kSpeeds[] = {100, 75, 50, 25, 0};
constexpr std::int32_t kFuzzyThresholds[] = {50, 60, 70, 85};
constexpr std::int32_t kArchiveMatchOption = 4;

// `value` mapped onto `first + value` when it lies in [0, count).
void MapCode(std::int32_t value, std::int32_t count, std::int32_t first, std::int32_t& target)
{
    if (value >= 0 && value < count)
        target = first + value;
}

template <std::size_t N>
bool IsOneOf(std::int32_t value, const std::int32_t (&list)[N])
{
    for (std::int32_t item : list)
        if (item == value)
            return true;
    return false;
}

} // namespace

template <class Stage>
void BasicTranslator::Slot<Stage>::Lend(Stage* lent)
{
    owned.reset();
    stage = lent;
}

template <class Stage>
void BasicTranslator::Slot<Stage>::Own(std::unique_ptr<Stage> made)
{
    owned = std::move(made);
    stage = owned.get();
}

template <class Stage>
template <class Make>
void BasicTranslator::Slot<Stage>::Install(Stage* lent, Make make)
{
    if (lent != nullptr)
        Lend(lent);
    else
        Own(make());
}

void DeriveTranslationSettings(const RunSettings& settings, TranslationSettings& derived)
{
    derived.dictionaryPriorities = ComputeDictionaryPriorities(
        settings.dictionaries ? settings.dictionaries->Ids() : std::vector<std::uint16_t>{});
    if (settings.breadth >= 0 && settings.breadth < 3)
        derived.breadthCount = kBreadthCounts[settings.breadth];
    derived.transDialog = settings.transDialog;
    derived.transParenAtEnd = settings.transParenAtEnd;
    derived.shortenRepeatedLetters = settings.shortenRepeatedLetters;
    derived.showArts = settings.showArts;
    derived.showGLOMs = settings.showGLOMs;
    if (IsOneOf(settings.speed, kSpeeds))
        derived.translationSpeed = static_cast<std::uint16_t>(settings.speed);
    MapCode(settings.properNouns, 3, 11, derived.properNounCode);
    MapCode(settings.theyTransType, 4, 41, derived.theyCode);
    MapCode(settings.politeness, 3, 21, derived.politenessCode);
    derived.auxiliaryVerbs = settings.auxiliaryVerbs;
    derived.technicalFields = settings.technicalFields;
    MapCode(settings.translationOfYou, 2, 0, derived.translationOfYou);
    // "DBCS" makes digits full width, "ASCII" half width, "Unchanged" leaves them.
    if (settings.digitTranslation >= 0 && settings.digitTranslation < 3)
        derived.digitMode = 2 - settings.digitTranslation;
}

BasicTranslator::BasicTranslator(Producer* source, TerminalConsumer* sink, const RunSettings& settings,
                                 std::shared_ptr<const ChainPartsFactory> parts)
    : settings_(settings),
      parts_(std::move(parts)),
      source_(source),
      generator_(parts_->LastTokenSerial()),
      sentences_(parts_->NewSentenceTokensDatabase()),
      finderToTranslator_(parts_->NewSharedMap(ChainSharedMapRole::kFinderToTranslator)),
      translatorToSink_(parts_->NewSharedMap(ChainSharedMapRole::kTranslatorToSink)),
      translationSettings_(parts_->NewTranslationSettings()),
      secondTranslatorToSink_(parts_->NewSharedMap(ChainSharedMapRole::kSecondTranslatorToSink)),
      sink_(sink)
{
    tokenizer_.Own(parts_->NewLexTokenizer());
    sentenceEndFinder_.Own(parts_->NewEnglishSentenceEndFinder());
    sentenceRetriever_.Own(std::make_unique<SentenceRetriever>());
    translator_.Own(parts_->NewEtoJTranslator());
    SetDigitConverter(nullptr);
    SetMeasureUnitSplitter(nullptr);
    DeriveTranslationSettings(settings_, *translationSettings_);
}

BasicTranslator::~BasicTranslator()
{
    tokenizer_.owned.reset();
    sentenceEndFinder_.owned.reset();
    sentenceRetriever_.owned.reset();
    translator_.owned.reset();
    digitConverter_.owned.reset();
    unitSplitter_.owned.reset();
}

void BasicTranslator::SetDigitConverter(DigitConverter* converter)
{
    digitConverter_.Install(converter, [] { return std::make_unique<DigitConverter>(); });
    connected_ = false;
}

void BasicTranslator::SetMeasureUnitSplitter(MeasureUnitSplitter* splitter)
{
    unitSplitter_.Install(splitter, [] { return std::make_unique<MeasureUnitSplitter>(); });
    connected_ = false;
}

void BasicTranslator::SetSentenceEndFinder(SentenceEndFinderStage* finder)
{
    sentenceEndFinder_.Install(finder, [this] { return parts_->NewEnglishSentenceEndFinder(); });
    connected_ = false;
}

void BasicTranslator::SetEtoJTranslator(TranslatorStage* translator)
{
    translator_.Install(translator, [this] { return parts_->NewEtoJTranslator(); });
    connected_ = false;
}

ChainSharedMaps BasicTranslator::SharedMaps() const
{
    return {finderToTranslator_.get(), translatorToSink_.get(), secondTranslatorToSink_.get()};
}

void BasicTranslator::Run()
{
    if (!connected_) {
        Connect();
        connected_ = true;
    }
    Prepare();
    while (sink_->Run())
        ReleaseWrittenSentence();
}

void BasicTranslator::ReleaseWrittenSentence()
{
    const std::optional<std::uint64_t> oldest = sentenceRetriever_.stage->TakeOldestPlace();
    const std::uint64_t distance =
        std::min<std::uint64_t>(kReleaseDistance, static_cast<std::uint64_t>(generator_.LastSerial()) / 4);
    if (!oldest || *oldest < distance)
        return;
    for (std::uint32_t serial : generator_.ReleaseBefore(*oldest - distance))
        Forget(serial);
}

void BasicTranslator::Forget(std::uint32_t serial)
{
    textTable_.Release(serial);
    sentences_->Remove(static_cast<TokenCode>(serial) << 8);
    finderToTranslator_->Forget(serial);
    translatorToSink_->Forget(serial);
    secondTranslatorToSink_->Forget(serial);
    if (translator_.stage != nullptr)
        translator_.stage->Forget(serial);
}

void BasicTranslator::ApplySettingsAndRun()
{
    ApplySettings();
    Run();
}

void BasicTranslator::Prepare() {}

void BasicTranslator::ApplySettings()
{
    if (translator_.stage == nullptr)
        SetEtoJTranslator(nullptr);
    translator_.stage->SetPriorityOptions(settings_.honorPriority, settings_.honorPriority2,
                                          settings_.inputTextDomain == 1);
    digitConverter_.stage->SetMode(translationSettings_->digitMode);
    if (TBE_Archive* archive = InstalledTBE_Archive()) {
        archive->SetUseFuzzy(settings_.useFuzzy);
        archive->SetAllowFuzzyMatchOfAnyFormality(settings_.allowFuzzyMatchOfAnyFormality);
        if (IsOneOf(settings_.fuzzyStrength, kFuzzyThresholds))
            archive->SetFuzzyThreshold(settings_.fuzzyStrength);
        archive->SetMatchOption(kArchiveMatchOption);
    }
}

void BasicTranslator::Connect()
{
    const auto lend = [this](Producer& producer) {
        producer.SetTokenIdGenerator(&generator_);
        producer.SetTokenTextTable(&textTable_);
    };
    lend(*source_);

    Filter& tokenizer = *tokenizer_.stage;
    tokenizer.SetProducer(AfterSourceHook(source_));
    lend(tokenizer);

    MeasureUnitSplitter& splitter = *unitSplitter_.stage;
    splitter.SetProducer(&tokenizer);
    lend(splitter);

    SentenceEndFinderStage& finder = *sentenceEndFinder_.stage;
    finder.SetProducer(AfterTokenizerHook(&splitter));
    finder.SetRunSettings(settings_);
    lend(finder);
    finder.SetSharedMap(*finderToTranslator_);

    SentenceRetriever& retriever = *sentenceRetriever_.stage;
    retriever.SetProducer(&finder);
    lend(retriever);
    retriever.SetSentenceDatabase(sentences_.get());

    TranslatorStage& translator = *translator_.stage;
    translator.SetProducer(BeforeTranslatorHook(&retriever));
    lend(translator);
    translator.SetChainContext(settings_.dictionaries.get(), *sentences_, SharedMaps(), translationSettings_->Clone());

    DigitConverter& converter = *digitConverter_.stage;
    converter.SetProducer(&translator);
    converter.SetTokenTextTable(&textTable_);

    sink_->SetProducer(BeforeSinkHook(&converter));
}

Producer* BasicTranslator::AfterSourceHook(Producer* producer) { return producer; }
Producer* BasicTranslator::AfterTokenizerHook(Producer* producer) { return producer; }
Producer* BasicTranslator::BeforeTranslatorHook(Producer* producer) { return producer; }
Producer* BasicTranslator::BeforeSinkHook(Producer* producer) { return producer; }

} // namespace framework
