/*
 * Takes part-of-speech settings by character position in a text and keeps them in a sentence
 * context by byte offset in the narrow form of that text. The constructor converts the text, fills
 * an offset table for each direction, connects the chain and has the translator analyse the
 * sentence into the context. AddPOSSetting then goes through bytesBefore_ on the way in and
 * GetPOSSettings through unitsBefore_ on the way out.
 */
#include "engine/enja/core/SetPOSAdjuster.h"

#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/sentence/NarrowStandIns.h"
#include "engine/enja/core/shared/NarrowOffsets.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"

#include <algorithm>

namespace enja {
namespace {

// Saturates instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464.
WORD Clamped(std::size_t value) { return static_cast<WORD>(std::min<std::size_t>(value, 0xFFFF)); }

// The table's entry at an offset, the last one for an offset past the text's end.
WORD ClampedAt(const std::vector<std::uint32_t>& table, std::size_t offset)
{
    // The table must have at least one entry, because size() - 1 wraps round on an empty one.
    return Clamped(table[std::min(offset, table.size() - 1)]);
}

} // namespace

SetPOSAdjuster::SetPOSAdjuster(std::u16string text, const framework::RunSettings& settings,
                               std::shared_ptr<const framework::ChainPartsFactory> parts)
    : BasicTranslator(&source_, &sink_, settings, std::move(parts)),
      text_(std::move(text)),
      source_(text_),
      dictionary_(MakeCompositeDictionary(RunDictionariesOf(settings.dictionaries.get())))
{
    // The text enters the core once, as the sentence's source converts it (characters the
    // code page cannot hold as stand-ins); positions on either side are then read from tables.
    NarrowStandIns standIns;
    standIns.NoteOwnCharacters(text_);
    std::string narrow;
    standIns.AppendNarrow(narrow, text_, &bytesBefore_);
    // This closing entry holds the whole narrow length, which ClampedAt returns for positions
    // beyond the table.
    bytesBefore_.push_back(static_cast<std::uint32_t>(narrow.size()));
    unitsBefore_ = Utf16UnitsBefore(narrow);
    // Settings of another type are replaced by default TranslationSettings.
    const auto* chainSettings = dynamic_cast<const TranslationSettings*>(&GetTranslationSettings());
    context_ = std::make_unique<SentenceContext>(chainSettings ? *chainSettings : TranslationSettings());
    SetSentenceEndFinder(&ender_);
    Connect();
    if (auto* translator = dynamic_cast<enja::EtoJTranslator*>(EtoJTranslator()))
        translator->AnalyzeNextSentence(*context_, dictionary_);
}

int SetPOSAdjuster::AddPOSSetting(const RangeSetting& setting)
{
    if (context_->WordCount() == 0)
        return kPOSSettingNoWords;
    const auto bytes = [this](WORD position) { return ClampedAt(bytesBefore_, position); };
    RangeSetting stored;
    // Only the result code is used here; the copy written to stored is dropped, and codes without
    // a case of their own count as added.
    switch (ParseTreeBuilder(*context_).AddRangeSetting({setting.code, bytes(setting.start), bytes(setting.end)},
                                                        stored)) {
    case kRangeNestsInWordKind: return kPOSSettingNests;
    case kRangeCrosses: return kPOSSettingCrosses;
    default: return kPOSSettingAdded;
    }
}

std::vector<RangeSetting> SetPOSAdjuster::GetPOSSettings() const
{
    const auto characters = [this](WORD offset) { return ClampedAt(unitsBefore_, offset); };
    std::vector<RangeSetting> settings;
    for (const RangeSetting& stored : context_->ranges.Records())
        settings.push_back({stored.code, characters(stored.start), characters(stored.end)});
    return settings;
}

} // namespace enja
