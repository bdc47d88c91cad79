// The styled runs of a range of a store as one view draws them: the store's character
// styles over the view's default font and, at each place, the highest-priority style marker
// of the view's owner (ties to the later-added), which changes the run's font and may also
// measure and draw the run itself.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/view/ElementLayout.h"

#include <cstddef>
#include <vector>

namespace textkit {

class CharacterStyles;
class MarkerOwner;
class TextStore;

// Positions of the runs are relative to start.
std::vector<StyledRun> MakeStyledRuns(const TextStore& store, std::size_t start, std::size_t end,
                                      const FontSpecification& defaultFont, const CharacterStyles* styles,
                                      const MarkerOwner* owner, int logPixelsY);

} // namespace textkit
