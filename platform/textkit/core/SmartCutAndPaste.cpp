/*
 * Works out ranges and replacement text only; nothing here changes the store. Both entry points
 * check the range first, since the helpers read the store at positions derived from it. A cut is
 * widened over neighbouring blanks when word boundaries lie at both edges of the selection. A
 * paste looks instead at the code points on either side of each seam and adds a space where both
 * are letters or digits of spaced scripts.
 */
#include "platform/textkit/core/SmartCutAndPaste.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/WordBreaker.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <stdexcept>

namespace textkit {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// A letter or digit of a script that puts spaces between its words.
bool IsSpacedWordCharacter(UChar32 c)
{
    // Punctuation fails here, so a comma pasted after a word stays attached to it.
    if (!u_isalnum(c)) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return script != USCRIPT_HAN && script != USCRIPT_HIRAGANA && script != USCRIPT_KATAKANA;
}

// Position must be at least 1. Joins a surrogate pair, so that D801 DC00 is classified as the
// letter U+10400; a lone half comes back as it is and is no letter.
UChar32 CodePointBefore(const TextStore& store, std::size_t position)
{
    const char16_t last = store.GetCharAt(position - 1);
    if (U16_IS_TRAIL(last) && position >= 2 && U16_IS_LEAD(store.GetCharAt(position - 2))) {
        return U16_GET_SUPPLEMENTARY(store.GetCharAt(position - 2), last);
    }
    return last;
}

UChar32 CodePointAt(const TextStore& store, std::size_t position)
{
    const char16_t first = store.GetCharAt(position);
    if (U16_IS_LEAD(first) && position + 1 < store.GetLength() && U16_IS_TRAIL(store.GetCharAt(position + 1))) {
        return U16_GET_SUPPLEMENTARY(first, store.GetCharAt(position + 1));
    }
    return first;
}

UChar32 FirstCodePoint(std::u16string_view text)
{
    UChar32 c = 0;
    int32_t i = 0;
    U16_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    return c;
}

UChar32 LastCodePoint(std::u16string_view text)
{
    UChar32 c = 0;
    auto i = static_cast<int32_t>(text.size());
    U16_PREV(text.data(), 0, i, c);
    return c;
}

// Blank edges are refused: in "one two three" the selection [4, 8) already takes its blank and is
// cut as it stands.
bool CoversWholeWords(const TextStore& store, std::size_t from, std::size_t to)
{
    return from < to && !IsBlank(store.GetCharAt(from)) && !IsBlank(store.GetCharAt(to - 1)) &&
           IsWordBoundary(store, from) && IsWordBoundary(store, to);
}

} // namespace

TextRange SmartCutRange(const TextStore& store, std::size_t from, std::size_t to)
{
    if (from > to || to > store.GetLength()) {
        throw std::out_of_range("textkit: selection outside the text");
    }
    if (!CoversWholeWords(store, from, to)) {
        return {from, to};
    }
    std::size_t blanksBefore = 0;
    while (from - blanksBefore > 0 && IsBlank(store.GetCharAt(from - blanksBefore - 1))) {
        ++blanksBefore;
    }
    std::size_t blanksAfter = 0;
    while (to + blanksAfter < store.GetLength() && IsBlank(store.GetCharAt(to + blanksAfter))) {
        ++blanksAfter;
    }
    const std::size_t before = from - blanksBefore;
    const std::size_t after = to + blanksAfter;
    const bool textBefore = before > 0 && !IsLineEnd(store.GetCharAt(before - 1));
    const bool textAfter = after < store.GetLength() && !IsLineEnd(store.GetCharAt(after));
    // At a line's edge no blank has to stay: cutting "two" from "one two" gives {3, 7}.
    if (!(textBefore && textAfter)) {
        return {before, after};
    }
    // Words on both sides keep one blank between them.
    if (blanksBefore > 0) {
        // Keeps the first blank in front: cutting [4, 7) from "one two three" gives {4, 8},
        // leaving "one three".
        return {before + 1, after};
    }
    // With no blank in front, the last one behind stays; with none on either side the range is
    // unchanged.
    return {from, blanksAfter > 0 ? after - 1 : to};
}

std::u16string SmartPasteText(const TextStore& store, std::size_t from, std::size_t to, std::u16string_view text)
{
    if (from > to || to > store.GetLength()) {
        throw std::out_of_range("textkit: selection outside the text");
    }
    std::u16string out(text);
    if (text.empty()) {
        return out;
    }
    // Pasting "two" into "one three" gives " two" at 3 and, through the test at the other seam,
    // "two " at 4.
    if (from > 0 && IsSpacedWordCharacter(CodePointBefore(store, from)) &&
        IsSpacedWordCharacter(FirstCodePoint(text))) {
        out.insert(out.begin(), u' ');
    }
    if (to < store.GetLength() && IsSpacedWordCharacter(CodePointAt(store, to)) &&
        IsSpacedWordCharacter(LastCodePoint(text))) {
        out.push_back(u' ');
    }
    return out;
}

} // namespace textkit
