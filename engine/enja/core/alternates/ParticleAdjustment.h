// Particle adjustment after a chosen alternative: when a verb or an adjective of a
// translated sentence is replaced by another translation, the case particle in front of
// it follows the new translation's case frame ("wo" when the frame names none), and the
// output positions of the words behind it move with the particle's length.
#pragma once

#include "engine/enja/core/alternates/TranslationChoice.h"
#include "common/services/DictSourceEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace enja {

// Whether the English feature takes a particle from its verb's or adjective's frame: its
// name begins with one of the particle-frame prefixes.
bool IsParticleFrameFeature(int featureCode);

// The romanised particle of the alternatives' frames (or "wo" for a frame naming none)
// that the output text ends with just before the word; none when no alternative's does.
std::optional<std::string> FindOldParticle(const client::DictSourceEntry& word,
                                           const std::vector<TranslationChoice>& alternatives,
                                           const std::u16string& output);

// Replaces the kana of the old romanised particle just before the word by those of the
// new one, moving the target starts behind it; nothing changes when the text does not
// hold the old particle there.
void ReplaceParticle(const std::string& oldParticle, const std::string& newParticle,
                     std::vector<client::DictSourceEntry>& records, std::size_t wordIndex, std::u16string& output);

// Puts the particle the chosen translation's frame asks for before the word. The word
// index, the records and their ranges come from a client: an index outside the list, a
// word without target ranges or a range outside the output text leaves the sentence as
// it came.
void AdjustParticleForChoice(const client::DictSourceEntry& word, const std::vector<TranslationChoice>& alternatives,
                             const TranslationChoice& chosen, std::vector<client::DictSourceEntry>& records,
                             std::size_t wordIndex, std::u16string& output);

} // namespace enja
