// The pictures of the alternative-word window: the icons 140 to 144 of its five buttons and
// the image list of its word list, the nine pictures of bitmap 150 (magenta transparent)
// followed by the icons 142, 143 and 144.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <vector>

namespace editor {

// Indices of the list's image list.
inline constexpr int kSystemDictionaryImage = 0;
inline constexpr int kUserDictionaryImage = 1;
inline constexpr int kTechnicalDictionaryImage = 6;
inline constexpr int kOtherDictionaryImage = 8;
inline constexpr int kMinimumWeightImage = 9;
inline constexpr int kMaximumWeightImage = 11;
inline constexpr int kAltWordImageCount = 12;
inline constexpr int kAltWordImageSize = 16;

// The icon of a button, 140 to 144; a null icon for any other number.
QIcon AltWordIcon(unsigned id);

// The twelve pictures of the list.
std::vector<QPixmap> MakeAltWordImageList();

} // namespace editor
