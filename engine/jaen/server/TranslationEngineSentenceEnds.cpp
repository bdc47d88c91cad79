// The engine object's sentence-end finding and part-of-speech names.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/framework/MyStreamSrc.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "engine/jaen/pipeline/SentenceEndSearch.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <chrono>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace jaen {

namespace {

// Once more than this many characters before the read position are kept, the first
// kDroppedCharacters of them go, so that a long text is not all held.
constexpr std::size_t kKeptCharacters = 4000;
// Must stay below kKeptCharacters, since the drop is subtracted from an unsigned position. A read
// position of 4500 becomes 2500, which leaves some text before it.
constexpr std::size_t kDroppedCharacters = 2000;

// Which search a request's preferences ask for: HTML wins over SGML, else plain text.
class SentenceSearch {
public:
    // The preferences are read once, at construction, so a loop over many sentences uses the same
    // settings throughout.
    explicit SentenceSearch(IUnknown* preferences) : settings_(preferences) {}

    // The next sentence's text after `skip` characters, with LF line ends; empty at the end.
    std::u16string Next(framework::Producer& source, std::size_t skip) const
    {
        if (settings_.html)
            return NextHTMLSentenceText(source, skip);
        if (settings_.sgml)
            return NextMarkupSentenceText(source, settings_.MarkupSchemeFilePath(), skip);
        // Made anew for each call, so no token ids or texts carry over from one sentence to the
        // next.
        framework::TokenIdGenerator generator;
        framework::TokenTextTable textTable;
        return NextPlainSentenceText(source, skip, generator, textTable);
    }

private:
    DocumentMarkupSettings settings_;
};

// The ends as a VARIANT holding a SAFEARRAY of VT_UI4.
void PutEnds(const std::vector<std::uint32_t>& ends, VARIANT* result)
{
    // An empty list still gives an array, with no elements, so callers need not handle a missing
    // one.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(ends.size()));
    if (array == nullptr)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        LONG index = static_cast<LONG>(i);
        std::uint32_t value = ends[i];
        const HRESULT hr = SafeArrayPutElement(array, &index, &value);
        if (FAILED(hr)) {
            // The array belongs to no one yet, so it has to be freed here before the exception
            // leaves.
            SafeArrayDestroy(array);
            throw hr;
        }
    }
    // The VARIANT is filled in last, so a failure above leaves it as the caller initialized it.
    // From here on the array belongs to the VARIANT and goes with VariantClear.
    result->vt = VT_ARRAY | VT_UI4;
    result->parray = array;
}

// The position is the id: 0 is "MiscOther" and 14 is "Function". Inserting or reordering names
// would change the answer for existing ids.
constexpr const char16_t* kPOSNames[] = {
    u"MiscOther", u"Noun",    u"ProperNoun", u"SahenNoun",  u"Verb",   u"Adjective",       u"Nominal Adjective",
    u"Adverb",    u"Conjunction", u"Determiner", u"Article", u"Prefix", u"Suffix", u"Counting Suffix", u"Function",
};

} // namespace

// Gives the end of the first sentence at or after startFrom as a position in the client's own
// text. The output is preset to startFrom and overwritten on success, so after a failure past the
// argument checks it still holds startFrom.
HRESULT TranslationEngine::FindNextEnd(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                                       UINT* sentenceEnd)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (sentenceEnd == nullptr)
        return E_POINTER;
    *sentenceEnd = startFrom;
    try {
        CheckCodePage(ErrorInterface);
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        const SentenceSearch search(preferences.Get());
        framework::MyStreamSrcWithNativeToNL source(translationSource, nullptr, nullptr);
        // startFrom counts the client's characters, with its own line ends, hence this call and
        // not a plain read position.
        source.SkipClientCharacters(startFrom);
        // The sentence has LF line ends, so its size can be smaller than the stretch it covers in
        // the client's text. ClientLength converts it back: five characters with one LF that was
        // CR LF count as six.
        const std::u16string sentence = search.Next(source, 0);
        *sentenceEnd = startFrom + source.LineEnds().ClientLength(0, static_cast<std::uint32_t>(sentence.size()));
        return S_OK;
    } catch (const CodePageMissing&) {
        // A missing code page gives E_FAIL without a call of ReportRequestFailure, unlike the
        // failures handled below.
        return E_FAIL;
    } catch (...) {
        ReportRequestFailure(ErrorInterface);
        return E_FAIL;
    }
}

// Collects sentence ends until the text or the time runs out. Running out of time is no error: the
// result is S_OK with the ends found so far, and a caller can go on from the last of them.
HRESULT TranslationEngine::FindNextEndsTimed(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                                             UINT millisec, VARIANT* sentenceEnds)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (sentenceEnds == nullptr)
        return E_POINTER;
    // Initializes without freeing, so the caller must not pass a VARIANT that still owns
    // something. It stays VT_EMPTY on later failures.
    VariantInit(sentenceEnds);
    try {
        CheckCodePage(ErrorInterface);
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        const SentenceSearch search(preferences.Get());
        // A steady clock of 64 bits: a budget near 2^32 ms does not wrap.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisec);
        // Resettable because a search may read past the sentence it returns; the loop sets the
        // position back each time.
        framework::ResettableStreamSrcWithNativeToNL source(translationSource, nullptr, nullptr);
        source.SkipClientCharacters(startFrom);
        std::vector<std::uint32_t> ends;
        std::uint32_t end = startFrom;
        // Counts from the starting point in LF characters, while end counts from the start of the
        // client's text. With startFrom 10 and a first sentence of five characters including one
        // former CR LF, handedOn becomes 5 and end 16.
        std::uint32_t handedOn = 0; // the characters of the sentences found, as handed on
        // The clock is read after a pass, so even a budget of 0 ms looks for one sentence, and a
        // slow search can overrun the deadline.
        do {
            std::size_t consumed = source.ReadPosition();
            // Dropping a prefix shifts the positions in the buffer, so consumed has to move by the
            // same amount or SetReadPosition below would skip text.
            if (consumed > kKeptCharacters) {
                source.DropPrefix(kDroppedCharacters);
                consumed -= kDroppedCharacters;
            }
            const std::u16string sentence = search.Next(source, 0);
            // Without this exit the loop would add the same end again and again until the
            // deadline.
            if (sentence.empty())
                break;
            source.SetReadPosition(consumed + sentence.size());
            const auto length = static_cast<std::uint32_t>(sentence.size());
            // Must use handedOn before it is advanced, since it marks where this sentence starts.
            end += source.LineEnds().ClientLength(handedOn, length);
            handedOn += length;
            // Comes after ClientLength, which needs the line ends of this sentence; later
            // sentences start at handedOn and do not need them.
            source.LineEnds().ForgetBefore(handedOn);
            ends.push_back(end);
        } while (std::chrono::steady_clock::now() <= deadline);
        PutEnds(ends, sentenceEnds);
        return S_OK;
    } catch (const CodePageMissing&) {
        return E_FAIL;
    } catch (...) {
        ReportRequestFailure(ErrorInterface);
        // Unlike FindNextEnd, which returns E_FAIL for these failures, this method passes on the
        // HRESULT made from the exception.
        return server::HResultOfCurrentException();
    }
}

HRESULT TranslationEngine::GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    return server::EngineMethod([&] {
        // Ids of 15 and above are answered with "MiscOther" and S_OK, not with an error.
        const bool known = fineSrcPosID < std::size(kPOSNames);
        *name = com::Bstr(known ? kPOSNames[fineSrcPosID] : kPOSNames[0]).Detach();
    });
}

} // namespace jaen
