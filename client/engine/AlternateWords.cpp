#include "client/engine/AlternateWords.h"

#include "common/services/DictSourceArrays.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"

namespace client {
namespace {

// The fields that both alternatives interfaces give, read in their order.
template <typename Info>
AlternateWordEntry ReadEntry(Info& info, int index)
{
    AlternateWordEntry entry;
    com::Bstr text;
    ThrowIfFailed(info.GetSrcText(index, text.ReleaseAndGetAddressOf()));
    entry.srcText = text.String();
    ThrowIfFailed(info.GetTrgText(index, text.ReleaseAndGetAddressOf()));
    entry.trgText = text.String();
    UINT number = 0;
    ThrowIfFailed(info.GetSrcPOS(index, &number));
    entry.srcPOS = number;
    ThrowIfFailed(info.GetTrgPOS(index, &number));
    entry.trgPOS = number;
    ThrowIfFailed(info.GetDictID(index, &number));
    entry.dictID = number;
    ThrowIfFailed(info.GetDictWordLen(index, &number));
    entry.dictWordLen = number;
    LONG enabled = 0;
    ThrowIfFailed(info.GetEnabled(index, &enabled));
    entry.enabled = enabled != 0;
    return entry;
}

} // namespace

IAlternateWordsInfoHelper::IAlternateWordsInfoHelper(IDispatch* alternatives) : dispatch_(alternatives)
{
    if (alternatives != nullptr) {
        alternatives->QueryInterface(IID_IAlternateWordsInfo3, info3_.ReleaseAndGetVoidAddress());
        alternatives->QueryInterface(IID_IAlternateWordsInfo2, info2_.ReleaseAndGetVoidAddress());
    }
}

template <typename Call>
decltype(auto) IAlternateWordsInfoHelper::OnInfo(Call&& call) const
{
    if (info3_)
        return call(*info3_);
    if (info2_)
        return call(*info2_);
    throw E_NOINTERFACE;
}

IAlternateWordsInfo3& IAlternateWordsInfoHelper::Info3() const
{
    if (!info3_)
        throw E_NOINTERFACE;
    return *info3_;
}

std::uint32_t IAlternateWordsInfoHelper::GetCount() const
{
    UINT count = 0;
    OnInfo([&](auto& info) { ThrowIfFailed(info.get_count(&count)); });
    return count;
}

AlternateWordEntry IAlternateWordsInfoHelper::GetEntry(int index) const
{
    if (info3_) {
        AlternateWordEntry entry = ReadEntry(*info3_, index);
        FLOAT weight = 0;
        ThrowIfFailed(info3_->get_LearningWeight(index, &weight));
        entry.learningWeight = weight;
        return entry;
    }
    return OnInfo([&](auto& info) { return ReadEntry(info, index); });
}

std::vector<AlternateWordEntry> IAlternateWordsInfoHelper::GetAll() const
{
    const std::uint32_t count = GetCount();
    std::vector<AlternateWordEntry> entries;
    entries.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index)
        entries.push_back(GetEntry(static_cast<int>(index)));
    return entries;
}

AlternateWordEntry IAlternateWordsInfoHelper::GenerateChosenInflection(const AlternateWordEntry& word, int index,
                                                                       bool learn) const
{
    const com::Bstr srcText(word.srcText);
    const com::Bstr trgText(word.trgText);
    com::Bstr result;
    UINT srcPOS = 0, trgPOS = 0, dictWordLen = 0, dictID = 0;
    OnInfo([&](auto& info) {
        ThrowIfFailed(info.SimpleGenerateChosenInflection(srcText.Get(), word.srcPOS, trgText.Get(), word.trgPOS,
                                                          word.dictWordLen, index, result.ReleaseAndGetAddressOf(),
                                                          &srcPOS, &trgPOS, &dictWordLen, &dictID));
        if (learn)
            ThrowIfFailed(info.LearnChoice(index));
    });
    return AlternateWordEntry{word.srcText, result.String(), srcPOS, trgPOS, dictWordLen, dictID, true, 0};
}

namespace {

// Whether an entry's source covers the position and it has a target to rewrite.
bool HasTargetAt(const std::vector<DictSourceEntry>& entries, int start)
{
    for (const DictSourceEntry& entry : entries) {
        for (const TextRange& range : entry.SourceRanges()) {
            if (start >= 0 && static_cast<std::uint64_t>(start) >= range.start &&
                static_cast<std::uint64_t>(start) < std::uint64_t{range.start} + range.length)
                return !entry.TargetRanges().empty();
        }
    }
    return false;
}

// The ten arrays of one sentence's alignment, as they go to the engine and come back.
struct AlignmentArrays {
    com::Variant values[10];

    DictSourceArrays View()
    {
        return {values[0].Get(), values[1].Get(), values[2].Get(), values[3].Get(), values[4].Get(),
                values[5].Get(), values[6].Get(), values[7].Get(), values[8].Get(), values[9].Get()};
    }
};

} // namespace

void IAlternateWordsInfoHelper::FancyGenerateChosenInflection(const std::u16string& sentence, int start, int end,
                                                              std::vector<DictSourceEntry>& entries,
                                                              std::u16string& translation, int index, bool learn) const
{
    if (!info3_ && !info2_)
        throw HasTargetAt(entries, start) ? E_NOINTERFACE : E_INVALIDARG;
    AlignmentArrays arrays;
    const DictSourceArrays view = arrays.View();
    DictSourceEntriesToArrays(entries, view);
    const com::Bstr source(sentence);
    com::Bstr text;
    OnInfo([&](auto& info) {
        // The sentence goes in and comes back in the same string, which the engine may replace.
        BSTR inOut = com::Bstr(translation).Detach();
        const HRESULT hr = info.FancyGenerateChosenInflection(
            source.Get(), start, end, view.sharedDictId, view.sharedDictWordLen, view.srcStart, view.srcLength,
            view.srcPartOfSpeech, view.srcWhichSharedWordEntry, index, &inOut, view.trgStart, view.trgLength,
            view.trgPartOfSpeech, view.trgWhichSharedWordEntry);
        text.Attach(inOut);
        ThrowIfFailed(hr);
    });
    translation = text.String();
    DictSourceEntriesFromArrays(entries, view);
    if (learn)
        OnInfo([&](auto& info) { ThrowIfFailed(info.LearnChoice(index)); });
}

bool IAlternateWordsInfoHelper::CheckWordMatches(const AlternateWordEntry& word, bool matchAnyTranslation,
                                                 bool matchCaseExactly) const
{
    const com::Bstr srcText(word.srcText);
    const com::Bstr trgText(word.trgText);
    LONG matches = 0;
    OnInfo([&](auto& info) {
        ThrowIfFailed(info.CheckWordMatches(srcText.Get(), word.srcPOS, trgText.Get(), word.trgPOS, word.dictWordLen,
                                            matchAnyTranslation ? 1 : 0, matchCaseExactly ? 1 : 0, &matches));
    });
    return matches != 0;
}

bool IAlternateWordsInfoHelper::IsLearningAvailable(int index) const
{
    LONG available = 0;
    ThrowIfFailed(Info3().get_LearningAvailable(index, &available));
    return available == 1;
}

float IAlternateWordsInfoHelper::GetLearningWeight(int index) const
{
    FLOAT weight = 0;
    ThrowIfFailed(Info3().get_LearningWeight(index, &weight));
    return weight;
}

void IAlternateWordsInfoHelper::SetLearningWeight(int index, float weight) const
{
    ThrowIfFailed(Info3().put_LearningWeight(index, weight));
}

void IAlternateWordsInfoHelper::ResetLearningWeight(int index) const
{
    ThrowIfFailed(Info3().ResetLearningWeight(index));
}

IAlternateWord3Helper::IAlternateWord3Helper(IDispatch* engine) : engine_(engine)
{
    if (engine != nullptr)
        engine->QueryInterface(IID_IAlternateWord3, alternateWord_.ReleaseAndGetVoidAddress());
}

IAlternateWordsInfoHelper IAlternateWord3Helper::GenerateAlternateWords(const std::u16string& sentence,
                                                                        std::uint32_t start, std::uint32_t end,
                                                                        const AlternateWordEntry& word) const
{
    if (!alternateWord_)
        throw E_NOINTERFACE;
    com::ComPtr<IDispatch> alternatives;
    ThrowIfFailed(alternateWord_->GenerateAlternateWords(com::Bstr(sentence).Get(), start, end, word.srcPOS,
                                                 com::Bstr(word.trgText).Get(), word.trgPOS, word.dictWordLen,
                                                 alternatives.ReleaseAndGetAddressOf()));
    return IAlternateWordsInfoHelper(alternatives.Get());
}

IAlternateWordsInfoHelper IAlternateWord3Helper::GenerateAlternateWordsForWord(const std::u16string& sentence,
                                                                               const AlternateWordEntry& word) const
{
    const std::size_t found = sentence.find(word.srcText);
    const auto length = static_cast<std::uint32_t>(word.srcText.size());
    const std::uint32_t start = found == std::u16string::npos ? 0xFFFFFFFFu : static_cast<std::uint32_t>(found);
    return GenerateAlternateWords(sentence, start, start + length, word);
}

} // namespace client
