#include "client/engine/AlternateWords.h"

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

std::uint32_t IAlternateWordsInfoHelper::GetCount() const
{
    UINT count = 0;
    if (info3_)
        ThrowIfFailed(info3_->get_count(&count));
    else if (info2_)
        ThrowIfFailed(info2_->get_count(&count));
    else
        throw E_NOINTERFACE;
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
    if (info2_)
        return ReadEntry(*info2_, index);
    throw E_NOINTERFACE;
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

AlternateWordEntry IAlternateWordsInfoHelper::GenerateChosenInflection(const AlternateWordEntry& word, int index) const
{
    AlternateWordEntry inflected = word;
    com::Bstr srcText(word.srcText);
    com::Bstr trgText(word.trgText);
    com::Bstr result;
    UINT srcPOS = 0, trgPOS = 0, dictWordLen = 0, dictID = 0;
    if (info3_)
        ThrowIfFailed(info3_->SimpleGenerateChosenInflection(srcText.Get(), word.srcPOS, trgText.Get(), word.trgPOS,
                                                             word.dictWordLen, index, result.ReleaseAndGetAddressOf(), &srcPOS, &trgPOS,
                                                             &dictWordLen, &dictID));
    else if (info2_)
        ThrowIfFailed(info2_->SimpleGenerateChosenInflection(srcText.Get(), word.srcPOS, trgText.Get(), word.trgPOS,
                                                             word.dictWordLen, index, result.ReleaseAndGetAddressOf(), &srcPOS, &trgPOS,
                                                             &dictWordLen, &dictID));
    else
        throw E_NOINTERFACE;
    inflected.trgText = std::u16string(result.View());
    inflected.srcPOS = srcPOS;
    inflected.trgPOS = trgPOS;
    inflected.dictWordLen = dictWordLen;
    inflected.dictID = dictID;
    return inflected;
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
