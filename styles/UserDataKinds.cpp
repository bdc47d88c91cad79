/*
 * Derives everything about a kind from its single bit: the bit's position is both the index of its
 * labels and its picture number. IsSingleKind guards these lookups, so masks and unknown flags get
 * an empty label or -1.
 */
#include "styles/UserDataKinds.h"

#include <bit>

namespace styles {

namespace {

struct KindLabels {
    const char16_t* english;
    const char16_t* japanese;
};

// By the position of the kind's bit.
constexpr KindLabels kKindLabels[] = {
    {u"System Dictionaries", u"システム辞書"},
    {u"User Dictionaries", u"ユーザ辞書"},
    {u"TMA Files", u"事例文ファイル"},
    {u"Sentence End Finder Files", u"文末判定条件ファイル"},
    {u"Pre-Edit Files", u"原文置換条件ファイル"},
    {u"Post-Edit Files", u"訳文置換条件ファイル"},
    {u"Technical Dictionaries", u"専門辞書"},
    {u"Learning Files", u"学習データ"},
};

bool IsSingleKind(DWORD kind)
{
    // The upper bound rejects flags such as 256, whose position 8 would lie past the eight labels;
    // the bit test rejects mixtures such as 6.
    return kind != 0 && kind <= kLearningFiles && std::has_single_bit(kind);
}

} // namespace

DWORD UserDataKindsOfPair(std::string_view pair)
{
    const DWORD common = kUserDictionaries | kTranslationMemories | kPreEditFiles | kPostEditFiles | kLearningFiles;
    return pair == "English to Japanese" ? common | kSentenceEndFiles : common;
}

std::vector<DWORD> KindsInMask(DWORD mask)
{
    std::vector<DWORD> kinds;
    // Bits above 128 are ignored, and a mask of 0 gives an empty list.
    for (DWORD kind = kSystemDictionaries; kind <= kLearningFiles; kind <<= 1) {
        if ((mask & kind) != 0)
            kinds.push_back(kind);
    }
    return kinds;
}

std::u16string KindDisplayName(DWORD kind, int languageIndex)
{
    if (!IsSingleKind(kind))
        return {};
    // Kind 16 has position 4, "Pre-Edit Files". A new kind needs its label at the matching place.
    const KindLabels& labels = kKindLabels[KindImageIndex(kind)];
    return languageIndex == 0 ? labels.english : labels.japanese;
}

int KindImageIndex(DWORD kind)
{
    return IsSingleKind(kind) ? std::countr_zero(kind) : -1;
}

bool CanCreateFilesOf(DWORD choice)
{
    // CanChangeFilesOf alone would accept a mixture such as 3, so the single-kind test is needed.
    return IsSingleKind(choice) && CanChangeFilesOf(choice);
}

bool CanChangeFilesOf(DWORD kind)
{
    return kind != kSystemDictionaries && kind != kTechnicalDictionaries;
}

KindChoices MakeKindChoices(DWORD mask, int languageIndex)
{
    KindChoices choices;
    for (DWORD kind : KindsInMask(mask))
        choices.items.push_back({KindDisplayName(kind, languageIndex), kind});
    // Mask 190 gives six kinds, so "All Files" is the seventh item and selected is 6. A single
    // kind stays selected at 0.
    if (choices.items.size() >= 2) {
        choices.items.push_back({languageIndex == 0 ? u"All Files" : u"すべて", mask});
        choices.selected = static_cast<int>(choices.items.size()) - 1;
    }
    return choices;
}

} // namespace styles
