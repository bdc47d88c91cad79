// What a client asks an engine about the fine part-of-speech codes of its translated words:
// the display name of a code (with its sub-name from engines that give one) and the
// dictionary form of an inflected Japanese word. Both swallow every failure: a word whose
// names cannot be had is shown without them.
#pragma once

#include "platform/com/ComPtr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// The part-of-speech name of `finePOS`: from IFinePOSInfo2 with its sub-name when the engine
// offers both fine part-of-speech interfaces, from IFinePOSInfo alone without a sub-name.
// `subPOSName` receives the sub-name (empty when there is none). An engine without
// IFinePOSInfo, or a failing call, gives empty names.
std::u16string GetFinePOSName(IUnknown* engine, std::uint32_t finePOS, std::u16string& subPOSName);

// The dictionary form of `inflected` from IFinePOSInfo2 (the word itself when the engine
// answers no text); from an engine with IFinePOSInfo alone, the word unchanged. An engine
// without IFinePOSInfo, or a failing call, gives an empty text.
std::u16string QueryJapaneseBaseForm(IUnknown* engine, std::u16string_view inflected, int dictPOS, int dictWordLen);

} // namespace client
