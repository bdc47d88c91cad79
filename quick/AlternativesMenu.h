// The alternative translations that a word of the quick translator's result can take: the
// engine's alternatives read for the context menu (empty and repeated texts left out), the
// "Alternate Words" submenu that offers them, and what the window remembers of the word so
// that a later choice finds its sentence again, or knows it is gone.
#pragma once

#include "quick/Correspondence.h"

#include "client/engine/AlternateWords.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace quick {

// The commands of the offered alternatives; only this many have a command of their own.
inline constexpr unsigned kFirstAlternativeCommand = 5300;
inline constexpr std::size_t kAlternativeCommandCount = 100;

// The word that the last alternates submenu was built for.
struct OfferedAlternatives {
    CorrespondenceState word;
    // The engine's alternatives of the word, while it gave any.
    std::optional<client::IAlternateWordsInfoHelper> alternatives;
    // The engine's index of each offered alternative, by command identifier minus 5300.
    std::vector<int> handles;
    // The word's sentence as it stood when the submenu was built (CR LF form).
    std::u16string sentenceSource;
    std::u16string sentenceTranslation;
};

// The alternatives inflected for `word` (the engine learns nothing): those whose text is not
// empty, each with the enabled flag the engine gives it, and with `dropRepeated` only the
// first of equal texts. `handles` receives the engine's index of each one. An alternative
// that fails is left out; no alternatives object gives none.
std::vector<client::AlternateWordEntry> CollectAlternates(std::vector<int>& handles,
                                                          const client::IAlternateWordsInfoHelper* alternatives,
                                                          const client::AlternateWordEntry& word, bool dropRepeated);

// The submenu of the alternatives, titled in the interface language: commands counting up from
// 5300 (at most 100), a disabled alternative read as "! " and its text, and the first whose
// text equals `current` checked.
std::unique_ptr<QMenu> BuildAlternativesMenu(const std::vector<client::AlternateWordEntry>& alternatives,
                                             std::u16string_view current);

// "Alternate Words" in the interface language.
QString AlternateWordsTitle();

} // namespace quick
