/*
 * Answers undefined-word scans from a fixed set of words. A scan reads its source to the end,
 * takes a call number, records the text, may wait for the test, and then answers through the
 * test's function or by its own search. Its records are guarded by a lock or atomic, so a test can
 * read them while a call is held.
 */
#include "editor/commands/test/ScriptedUndefinedWordsEngine.h"

#include "platform/com/Bstr.h"

#include <algorithm>
#include <tuple>

namespace editor::testing {
namespace {

// ASCII letters only, so an apostrophe or digit splits a word: "don't" is scanned as "don" and
// "t".
bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The whole text of the source, read until it answers an empty piece.
HRESULT ReadAll(IUnknown* source, std::u16string& text, std::atomic<std::size_t>& longest)
{
    com::ComPtr<ITranslationSource> reader;
    const HRESULT hr = source->QueryInterface(IID_ITranslationSource, reader.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    for (;;) {
        com::Bstr piece;
        const HRESULT read = reader->ReadCharacters(piece.ReleaseAndGetAddressOf());
        if (FAILED(read))
            return read;
        if (piece.Length() == 0)
            return S_OK;
        text += piece.View();
        longest = std::max<std::size_t>(longest, piece.Length());
    }
}

} // namespace

ScriptedUndefinedWordsEngine::ScriptedUndefinedWordsEngine(std::set<std::u16string> unknownWords)
    : unknown_(std::move(unknownWords))
{
}

// Compares whole runs of letters, case included. With "recieve" in the set, "A recieve. " passes
// over "A" and answers (2, 7). A length of 0 is what tells that nothing was found, since offset 0
// is also a valid place for a word.
std::pair<UINT, UINT> ScriptedUndefinedWordsEngine::FirstUnknownWord(const std::u16string& text) const
{
    for (std::size_t i = 0; i < text.size();) {
        if (!IsLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsLetter(text[end]))
            ++end;
        if (unknown_.contains(text.substr(i, end - i)))
            return {static_cast<UINT>(i), static_cast<UINT>(end - i)};
        i = end;
    }
    return {0, 0};
}

HRESULT ScriptedUndefinedWordsEngine::GetNextUndefinedWord(IUnknown* translationSrc, UINT* wordOffset, UINT* wordLen,
                                                           IUnknown*)
{
    if (translationSrc == nullptr || wordOffset == nullptr || wordLen == nullptr)
        return E_INVALIDARG;
    std::u16string text;
    const HRESULT hr = ReadAll(translationSrc, text, longestPiece_);
    if (FAILED(hr))
        return hr;
    // Numbered only after a complete read, so a call whose source fails takes no number and leaves
    // no text in Reads().
    const int call = calls_++;
    {
        std::lock_guard guard(lock_);
        reads_.push_back(text);
    }
    // Numbers start at 0, so the default of -1 holds no call. The text is recorded and the lock
    // released before the wait, so Reads() already shows it while the call is held.
    if (call == holdCall) {
        held.Set();
        release.Wait();
    }
    if (answer)
        return answer(text, call, *wordOffset, *wordLen);
    std::tie(*wordOffset, *wordLen) = FirstUnknownWord(text);
    return S_OK;
}

HRESULT ScriptedUndefinedWordsEngine::GuessPossibleMisspellings(BSTR, VARIANT* suggestions)
{
    if (suggestions == nullptr)
        return E_POINTER;
    // Leaves the caller an empty variant that can be cleared although the call fails.
    VariantInit(suggestions);
    return E_NOTIMPL;
}

std::vector<std::u16string> ScriptedUndefinedWordsEngine::Reads() const
{
    std::lock_guard guard(lock_);
    return reads_;
}

} // namespace editor::testing
