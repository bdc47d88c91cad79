// Reading the records of a mapped compiled dictionary: entries, FinePOSes with their CF
// links, paraphrases with their optional words, and the blocks they point to. Offsets and
// locators are those the structure check has accepted, so nothing here checks bounds.
#pragma once

#include "engine/enja/dict/CompiledImage.h"

namespace enja::compiled {

// An entry: its headword and its FinePOS list.
const char* EntryHeadword(const CompiledImage& image, DWORD entry);
DWORD EntryFinePOSList(const CompiledImage& image, DWORD entry);
DWORD EntryFinePOSCount(const CompiledImage& image, DWORD entry);

// A FinePOS: word i of its record, and what its bits say.
inline DWORD FinePOSWord(const CompiledImage& image, DWORD finePOS, int index)
{
    return image.Word(finePOS + 4 * static_cast<DWORD>(index));
}
inline DWORD FinePOSEntry(const CompiledImage& image, DWORD finePOS) { return Offset25(FinePOSWord(image, finePOS, 0)); }
// These are inline: the structure check at open reads them for every FinePOS of the file.
inline bool IsCFMember(const CompiledImage& image, DWORD finePOS)
{
    return Bit(FinePOSWord(image, finePOS, 2), image.GetLayout().memberBit);
}
// The FinePOS's CF leader: the record named at offset 16 for a member, else the FinePOS.
inline DWORD CFLeaderOf(const CompiledImage& image, DWORD finePOS)
{
    return IsCFMember(image, finePOS) ? FinePOSWord(image, finePOS, 4) : finePOS;
}
// The next FinePOS of the CF chain; 0 at its end.
inline DWORD CFNextOf(const CompiledImage& image, DWORD finePOS)
{
    const DWORD word2 = FinePOSWord(image, finePOS, 2);
    if (!Bit(word2, image.GetLayout().cfNextBit))
        return 0;
    return image.Word(finePOS + CFNextWordAt(image.GetLayout(), word2));
}
// The paraphrase list and count of a FinePOS that is not a member.
inline DWORD ParaphraseListOf(const CompiledImage& image, DWORD leader) { return FinePOSWord(image, leader, 4); }
inline DWORD ParaphraseCountOf(const CompiledImage& image, DWORD leader)
{
    return (FinePOSWord(image, leader, 3) >> kParaphraseCountShift) & kMaxParaphrases;
}
// The item array of a FinePOS; 0 when it has none.
inline DWORD ItemArrayOf(const CompiledImage& image, DWORD finePOS)
{
    return Bit(FinePOSWord(image, finePOS, 2), image.GetLayout().itemArrayBit) ? FinePOSWord(image, finePOS, 5) : 0;
}
inline DWORD SubPOSBlockOf(const CompiledImage& image, DWORD finePOS) { return Offset25(FinePOSWord(image, finePOS, 2)); }

// A paraphrase: word i of its record, and the optional word of a bit (0 when absent).
inline DWORD ParaphraseWord(const CompiledImage& image, DWORD paraphrase, int index)
{
    return image.Word(paraphrase + 4 * static_cast<DWORD>(index));
}
inline DWORD ParaphraseOptional(const CompiledImage& image, DWORD paraphrase, int bit)
{
    const DWORD word2 = ParaphraseWord(image, paraphrase, 2);
    return Bit(word2, bit) ? image.Word(paraphrase + ParaphraseOptionalAt(word2, bit)) : 0;
}

// Blocks. The sub-POS texts as views of the mapped file, each cut to
// SourceSubPOS::kMaxBytes, and as a copy.
SourceSubPOSViews DecodeSubPOSViews(const CompiledImage& image, DWORD block);
SourceSubPOS DecodeSubPOS(const CompiledImage& image, DWORD block);
SemanticSlots DecodeSlots(const CompiledImage& image, DWORD block);
FinePOSItems DecodeItems(const CompiledImage& image, DWORD array);

} // namespace enja::compiled
