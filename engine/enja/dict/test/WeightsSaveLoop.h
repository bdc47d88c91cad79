// What the weights save loop (WeightsSaveLoop.cpp, the process the kill test kills) puts in
// the learning weights file it saves again and again: save n sets the weights of keys of
// its own, so the file of save n holds the keys of saves 0 to n.
#pragma once

#include "engine/enja/dict/LearningKey.h"

#include <string>

inline constexpr int kKeysPerSave = 4;

inline enja::LearningKey SavedKey(int save, int index)
{
    const std::string text = "save" + std::to_string(save) + "-" + std::to_string(index);
    return {std::u16string(text.begin(), text.end()), u"f", u"1"};
}

// Quarters, which the file's six decimals hold exactly.
inline float SavedWeight(int save, int index)
{
    return static_cast<float>(save * kKeysPerSave + index) / 4;
}
