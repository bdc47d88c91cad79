// The kinds of user-data files an engine keeps, as the bit flags the engine's dictionary
// information names them by, with what the user-data dialog shows and allows for each: its
// label, its picture, whether files of it can be made, and the kinds each pair offers.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace styles {

enum UserDataKind : DWORD {
    kSystemDictionaries = 1,
    kUserDictionaries = 2,
    kTranslationMemories = 4,
    kSentenceEndFiles = 8,
    kPreEditFiles = 16,
    kPostEditFiles = 32,
    kTechnicalDictionaries = 64,
    kLearningFiles = 128,
};

// The kinds the style manager offers for a pair: 190 for "English to Japanese", 182 (no
// sentence-end files) for any other pair.
DWORD UserDataKindsOfPair(std::string_view pair);

// The flags of the mask, one by one in ascending order.
std::vector<DWORD> KindsInMask(DWORD mask);

// The label of one flag: English for language index 0, Japanese otherwise; empty for a value
// that is no single kind.
std::u16string KindDisplayName(DWORD kind, int languageIndex);
// The picture of a kind in the file list: the position of its bit; -1 for a value that is
// no single kind.
int KindImageIndex(DWORD kind);

// Whether the user can make a file of what a kinds choice names: one kind other than the
// system and technical dictionaries.
bool CanCreateFilesOf(DWORD choice);
// Whether files of the kind may ever be renamed or deleted: not system nor technical
// dictionaries.
bool CanChangeFilesOf(DWORD kind);

struct KindChoice {
    std::u16string label;
    DWORD kinds;
};

// The kinds combo box's items: each kind of the mask in ascending order and, when there are
// two or more, "All Files" with the whole mask, which is then the one selected.
struct KindChoices {
    std::vector<KindChoice> items;
    int selected = 0;
};
KindChoices MakeKindChoices(DWORD mask, int languageIndex);

} // namespace styles
