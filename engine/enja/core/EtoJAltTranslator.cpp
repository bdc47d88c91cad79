#include "engine/enja/core/EtoJAltTranslator.h"

#include "engine/enja/core/TransferStages.h"

#include <algorithm>

namespace enja {

EtoJAltTranslator::EtoJAltTranslator() = default;

EtoJAltTranslator::~EtoJAltTranslator()
{
    if (context_)
        CarriedDomains() = context_->domains.ActiveSet();
}

std::optional<SourceExtent> EtoJAltTranslator::SelectedExtent() const
{
    if (!context_ || !context_->graph.selectionValid)
        return std::nullopt;
    return context_->graph.selected;
}

bool EtoJAltTranslator::FilterToken(framework::TokenCode token, std::uint32_t position)
{
    const std::uint32_t type = framework::TypeOf(token);
    if (type == framework::kTokenStartSelectionRegion) {
        openSelections_.push_back(position);
        return true;
    }
    if (type != framework::kTokenEndSelectionRegion)
        return false;
    if (!openSelections_.empty()) {
        selections_.emplace_back(openSelections_.back(), position);
        openSelections_.pop_back();
    }
    return true;
}

void EtoJAltTranslator::ProcessPending()
{
    if (!count_)
        PrepareAlternates();
    if (QueueNextAlternate())
        return;
    if (finished_)
        OutputQueue().push_back(MakeToken(framework::kTokenEOF, u""));
    else
        PassSentenceThrough();
}

void EtoJAltTranslator::PrepareAlternates()
{
    sentence_ = ReadSentence();
    count_ = sentence_.translate ? CountAlternates() : 0;
}

// Analyses the sentence keeping the alternatives and ranks the alternates of the selected
// constituent: one (the best translation) when the selection matches no constituent, none
// when the sentence cannot be analysed.
std::size_t EtoJAltTranslator::CountAlternates()
{
    dictionary_ = SentenceDictionary();
    context_ = std::make_unique<SentenceContext>(Settings());
    context_->SetCandidatesPerNode(kAlternateWidth);
    context_->analysisSwitches = AnalysisSwitches();
    context_->domains.AddCarried(DomainSetOfDictionary(*dictionary_));
    context_->domains.AddCarried(CarriedDomains());
    bool cancelled = false;
    if (!TranslateSentence(*context_, sentence_.source, sentence_.isLong, *dictionary_) ||
        !AnalyzeSentence(*context_, cancelled))
        return 0;
    context_->graph.Prepare();
    finder_ = std::make_unique<AlternateFinder>(*context_);
    // The client counts its selection in characters of the sentence; the graph's extents are
    // byte offsets of its narrow text.
    WORD start = 0;
    WORD end = 0xFFFF;
    if (!selections_.empty()) {
        const auto bytes = [&](std::uint32_t position) {
            return static_cast<WORD>(std::min<std::size_t>(NarrowPosition(sentence_.source, position), 0xFFFF));
        };
        start = bytes(selections_.front().first);
        end = bytes(selections_.front().second);
    }
    if (finder_->FindSelection(start, end) == AlternateFinder::kNoConstituent)
        return 1;
    return finder_->GetAlternates();
}

bool EtoJAltTranslator::QueueNextAlternate()
{
    while (next_ < *count_) {
        const std::size_t index = next_++;
        if (*count_ > 1)
            finder_->SelectAlternate(index);
        const std::optional<CoreTranslation> translation = RunCoreTranslation(*context_);
        if (!translation || !produced_.insert(sentence_.source.ToUtf16(translation->text)).second)
            continue;
        const Tokens& tokens = sentence_.source.Tokens();
        Tokens results;
        Records records;
        EmitCoreTranslation(results, records, *translation, sentence_.source);
        if (DictSources() != nullptr)
            DictSources()->Store(framework::SerialOf(tokens.back()), records);
        QueueLeadingWhiteSpace(tokens);
        OutputQueue().append(results.begin(), results.end());
        OutputQueue().push_back(tokens.back());
        finished_ = true;
        return true;
    }
    return false;
}

void EtoJAltTranslator::PassSentenceThrough()
{
    const Tokens& tokens = sentence_.source.Tokens();
    if (DictSources() != nullptr && !tokens.empty())
        DictSources()->Store(framework::SerialOf(tokens.back()), {});
    OutputQueue().append(tokens.begin(), tokens.end());
    finished_ = true;
}

} // namespace enja
