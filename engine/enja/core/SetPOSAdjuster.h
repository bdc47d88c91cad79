// The engine's reading of one sentence for checking a client's part-of-speech settings:
// a chain over the sentence's text whose translator analyses it into a sentence context;
// settings are then entered into the context's range list one by one and the list read
// back. Positions on both sides are the client's UTF-16 positions in the sentence text.
#pragma once

#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/front/EnglishSentenceEnder.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/DummyTerminalConsumer.h"
#include "engine/framework/StringProducer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enja {

// Answers of AddPOSSetting.
inline constexpr int kPOSSettingAdded = 0;
inline constexpr int kPOSSettingCrosses = 1;
inline constexpr int kPOSSettingNests = 2;
inline constexpr int kPOSSettingNoWords = 3;

class SetPOSAdjuster : public framework::BasicTranslator {
public:
    SetPOSAdjuster(std::u16string text, const framework::RunSettings& settings,
                   std::shared_ptr<const framework::ChainPartsFactory> parts =
                       framework::RegisteredChainPartsFactory());

    // Enters a setting given in UTF-16 positions of the text.
    int AddPOSSetting(const RangeSetting& setting);
    // The settings the context holds, in UTF-16 positions of the text.
    std::vector<RangeSetting> GetPOSSettings() const;

private:
    std::u16string text_;
    // The narrow text's bytes before each UTF-16 position of the text, and the text's UTF-16
    // units before each byte of the narrow text.
    std::vector<std::uint32_t> bytesBefore_;
    std::vector<std::uint32_t> unitsBefore_;
    framework::StringProducer source_;
    framework::DummyTerminalConsumer sink_;
    EnglishSentenceEnder ender_;
    Dictionary_EX dictionary_;
    std::unique_ptr<SentenceContext> context_;
};

} // namespace enja
