// The build's check of the case frames of a compiled system dictionary: the engine's own
// frame reading, which picks the particle to put before a chosen alternative, must give
// every frame the particle the builder meant it to carry.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lexicon {

// Frame text -> the particle it gives the object, from lines of frame and particle,
// tab-separated. Throws std::runtime_error naming the line of a row without two fields or
// of a frame listed twice.
using ExpectedParticles = std::map<std::string, std::string>;
ExpectedParticles ReadExpectedParticles(std::string_view text);

// One failure per paraphrase whose frame the builder did not list or whose frame the
// engine reads another particle from: the headword, the stored text, the frame, what it
// gave and what was expected, in UTF-8.
std::vector<std::string> CheckFrames(const enja::Dictionary_EX& dictionary, const ExpectedParticles& expected);

} // namespace lexicon
