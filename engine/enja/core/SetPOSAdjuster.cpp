#include "engine/enja/core/SetPOSAdjuster.h"

#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace enja {
namespace {

constexpr UINT kShiftJIS = 932;

WORD Clamped(std::size_t value) { return static_cast<WORD>(std::min<std::size_t>(value, 0xFFFF)); }

} // namespace

SetPOSAdjuster::SetPOSAdjuster(std::u16string text, const framework::RunSettings& settings,
                               std::shared_ptr<const framework::ChainPartsFactory> parts)
    : BasicTranslator(&source_, &sink_, settings, std::move(parts)),
      text_(std::move(text)),
      narrow_(text::FromUtf16(text_, kShiftJIS)),
      source_(text_),
      dictionary_(MakeCompositeDictionary(RunDictionariesOf(settings.dictionaries.get())))
{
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
    const auto bytes = [this](WORD position) {
        return Clamped(text::FromUtf16(std::u16string_view(text_).substr(0, position), kShiftJIS).size());
    };
    RangeSetting stored;
    switch (ParseTreeBuilder(*context_).AddRangeSetting({setting.code, bytes(setting.start), bytes(setting.end)},
                                                        stored)) {
    case kRangeNestsInWordKind: return kPOSSettingNests;
    case kRangeCrosses: return kPOSSettingCrosses;
    default: return kPOSSettingAdded;
    }
}

std::vector<RangeSetting> SetPOSAdjuster::GetPOSSettings() const
{
    const auto characters = [this](WORD offset) {
        return Clamped(text::ToUtf16(std::string_view(narrow_).substr(0, offset), kShiftJIS).size());
    };
    std::vector<RangeSetting> settings;
    for (const RangeSetting& stored : context_->ranges.Records())
        settings.push_back({stored.code, characters(stored.start), characters(stored.end)});
    return settings;
}

} // namespace enja
