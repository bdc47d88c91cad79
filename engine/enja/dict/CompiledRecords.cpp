/*
 * Decodes entries, sub-POS texts, semantic slots and item arrays straight from the mapped bytes.
 * Headwords and text views point into the mapping and must not outlive the image, while slots,
 * items and the SourceSubPOS form are separate values. DecodeSubPOS is built on DecodeSubPOSViews,
 * so both pick the same block form and cut texts alike.
 */
#include "engine/enja/dict/CompiledRecords.h"

#include <algorithm>
#include <cstring>

namespace enja::compiled {

namespace {

// A field of at most width - 1 bytes, up to its NUL.
std::string_view FieldText(const BYTE* field, std::size_t width)
{
    const auto* text = reinterpret_cast<const char*>(field);
    // The last byte of the field is never examined. With a width of 8 and no NUL among the first 7
    // bytes, the text is those 7 bytes.
    const void* nul = std::memchr(text, '\0', width - 1);
    return {text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : width - 1};
}

SourceSubPOSViews FixedFields(const BYTE* block, std::size_t width)
{
    return {FieldText(block, width), FieldText(block + width, width), FieldText(block + 2 * width, width)};
}

// Three texts back to back after the mark.
SourceSubPOSViews PackedTexts(const BYTE* block)
{
    SourceSubPOSViews texts;
    const auto* text = reinterpret_cast<const char*>(block + 1);
    // Each text ends at its NUL and the next starts one byte later. After the mark, "ab", an empty
    // text and "c" start at offsets 1, 4 and 5, so an empty text still takes one byte.
    for (std::string_view& view : texts) {
        view = text;
        text += view.size() + 1;
    }
    return texts;
}

FeatureSet DecodeFeatureSet(const BYTE* record)
{
    FeatureSet set;
    set.SetSlotFlags(record[0]);
    for (int i = 0; i < kFeatureSetCodes; ++i) {
        set.codes[i] = static_cast<SHORT>(LoadHalf(record + 2 + 2 * i));
        // A zero code ends the list early, and the codes after it keep their initial values
        // whatever the record holds there.
        if (set.codes[i] == 0)
            break;
    }
    std::copy_n(record + 22, kFeatureSetNameBytes, set.firstName.begin());
    // The second name counts only when there is a first; otherwise the bytes at 34 are ignored.
    if (set.firstName[0] != '\0')
        std::copy_n(record + 34, kFeatureSetNameBytes, set.secondName.begin());
    return set;
}

} // namespace

const char* EntryHeadword(const CompiledImage& image, DWORD entry) { return image.Text(Offset25(image.Word(entry))); }

DWORD EntryFinePOSList(const CompiledImage& image, DWORD entry) { return Offset25(image.Word(entry + 4)); }

DWORD EntryFinePOSCount(const CompiledImage& image, DWORD entry)
{
    // Both words are passed unmasked, because the layout works out the count from the same words
    // that carry the two offsets.
    return image.GetLayout().FinePOSCount(image.Word(entry), image.Word(entry + 4));
}

SourceSubPOSViews DecodeSubPOSViews(const CompiledImage& image, DWORD block)
{
    // A fixed field's text is shorter than the longest text kept; only packed texts are cut.
    static_assert(kLongField - 1 <= SourceSubPOS::kMaxBytes && kShortField < kLongField);
    const BYTE* bytes = image.Base() + block;
    // Layouts with longSubPOS have fixed fields in one of two widths, told apart by the block's
    // own bytes. In the others the first byte tells packed texts from short fixed fields.
    if (image.GetLayout().longSubPOS)
        return FixedFields(bytes, HasShortLayout(bytes) ? kShortField : kLongField);
    if (bytes[0] != kPackedSubPOSMark)
        return FixedFields(bytes, kShortField);
    SourceSubPOSViews texts = PackedTexts(bytes);
    // The cut comes after all three texts are located, since PackedTexts needs each full length to
    // find the next start.
    for (std::string_view& view : texts)
        view = view.substr(0, SourceSubPOS::kMaxBytes);
    return texts;
}

SourceSubPOS DecodeSubPOS(const CompiledImage& image, DWORD block)
{
    const SourceSubPOSViews texts = DecodeSubPOSViews(image, block);
    return SourceSubPOS::From(texts[0], texts[1], texts[2]);
}

SemanticSlots DecodeSlots(const CompiledImage& image, DWORD block)
{
    SemanticSlots slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = DecodeFeatureSet(image.Base() + block + i * kFeatureSetBytes);
    return slots;
}

FinePOSItems DecodeItems(const CompiledImage& image, DWORD array)
{
    // The first byte is the item count, so an array has at most 255 items and a zero gives an
    // empty result. Item i starts at array + 1 + i * kItemBytes, with a word followed by a half at
    // +4.
    FinePOSItems items(image.Byte(array));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t at = array + 1 + i * kItemBytes;
        items[i] = {image.Word(at), image.Half(at + 4)};
    }
    return items;
}

} // namespace enja::compiled
