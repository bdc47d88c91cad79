#include "engine/enja/services/SentenceEndSearch.h"

#include "common/services/LineEnds.h"
#include "engine/enja/front/EOSDetectorSGML.h"
#include "engine/framework/TokenTextTable.h"

#include <unicode/uchar.h>

#include <mutex>

namespace enja {

namespace {

// Once more than this many characters before the read position are kept, the first
// kDroppedCharacters of them go.
constexpr std::size_t kKeptCharacters = 4000;
constexpr std::size_t kDroppedCharacters = 2000;

// Whether the text's last line feed or other character that is not white space is a line
// feed; left alone for a text of other white space.
void NoteLineBreak(std::u16string_view text, bool& lineBreak)
{
    for (const char16_t c : text) {
        if (c == u'\n')
            lineBreak = true;
        else if (!u_isUWhiteSpace(c))
            lineBreak = false;
    }
}

// How many characters the text counts with every line end CR LF.
std::uint32_t ClientLength(std::u16string_view text)
{
    client::TextOffsetAdjuster unused;
    return static_cast<std::uint32_t>(client::ConvertLineEndsToCRLF(text, unused).size());
}

struct Skipped {
    std::size_t pulled = 0;  // stream characters
    std::size_t counted = 0; // the same in CR LF counting
};

// Pulls the stream's characters until they make `count` in CR LF counting (one more when
// the count ends between the CR and the LF of a line end); none when the stream ends first.
std::optional<Skipped> SkipClientCharacters(framework::Producer& stream, const framework::TokenTextTable& texts,
                                            std::size_t count, bool& lineBreak)
{
    Skipped skipped;
    for (; skipped.counted < count; ++skipped.pulled) {
        const framework::TokenCode code = stream.NextToken();
        if (framework::TypeOf(code) == framework::kTokenEOF)
            return std::nullopt;
        const std::u16string_view text = texts.TextOf(code).value_or(std::u16string_view());
        NoteLineBreak(text, lineBreak);
        skipped.counted += ClientLength(text);
    }
    return skipped;
}

std::mutex& PassObserverLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void()>& InstalledPassObserver()
{
    static std::function<void()> observer;
    return observer;
}

std::function<void()> CurrentPassObserver()
{
    const std::lock_guard guard(PassObserverLock());
    return InstalledPassObserver();
}

} // namespace

SentenceEndSearch::SentenceEndSearch(DocumentReading reading, framework::ITranslationErrorHelper* errors)
    : reading_(std::move(reading)), errors_(errors), passObserver_(CurrentPassObserver())
{
}

void SentenceEndSearch::SetPassObserver(std::function<void()> observer)
{
    const std::lock_guard guard(PassObserverLock());
    InstalledPassObserver() = std::move(observer);
}

SentenceEndSearch::Pass SentenceEndSearch::ObservedPass(framework::Producer& stream, std::size_t skip,
                                                        bool& lineBreak) const
{
    if (passObserver_)
        passObserver_();
    return FindSentence(stream, skip, lineBreak);
}

SentenceEndSearch::Pass SentenceEndSearch::FindSentence(framework::Producer& stream, std::size_t skip,
                                                        bool& lineBreak) const
{
    if (reading_.html || reading_.sgml) {
        const std::u16string scheme =
            reading_.html ? std::u16string(kBuiltinHTMLScheme) : reading_.schemeURL;
        EOSDetectorSGML detector(&stream, reading_.settings, scheme, false, errors_);
        return Grab(detector, stream, skip, lineBreak, false);
    }
    EOSDetector detector(&stream, reading_.settings, true);
    return Grab(detector, stream, skip, lineBreak, true);
}

SentenceEndSearch::Pass SentenceEndSearch::Grab(EOSDetector& detector, framework::Producer& stream, std::size_t skip,
                                                bool& lineBreak, bool followsLineBreaks)
{
    Pass pass;
    const std::optional<Skipped> skipped = SkipClientCharacters(stream, detector.TextTable(), skip, lineBreak);
    if (!skipped) {
        pass.ended = true;
        return pass;
    }
    pass.skipped = skipped->pulled;
    pass.overshoot = static_cast<std::uint32_t>(skipped->counted - skip);
    if (followsLineBreaks)
        detector.SetLineBreakFlag(lineBreak);
    pass.text = detector.GrabSentence();
    return pass;
}

std::uint32_t SentenceEndSearch::NextEnd(framework::MyStreamSrcWithNativeToNL& stream, std::uint32_t startFrom) const
{
    bool lineBreak = true;
    const Pass pass = ObservedPass(stream, startFrom, lineBreak);
    return startFrom + pass.overshoot + ClientLength(pass.text);
}

std::vector<std::uint32_t> SentenceEndSearch::EndsTimed(framework::ResettableStreamSrcWithNativeToNL& stream,
                                                        std::uint32_t startFrom, std::uint32_t millisec,
                                                        const ScanClock& clock) const
{
    const std::uint32_t start = clock();
    std::vector<std::uint32_t> ends;
    std::uint32_t end = startFrom;
    std::size_t skip = startFrom;
    bool lineBreak = true;
    do {
        std::size_t consumed = stream.ReadPosition();
        if (consumed > kKeptCharacters) {
            stream.DropPrefix(kDroppedCharacters);
            consumed -= kDroppedCharacters;
            stream.SetReadPosition(consumed);
        }
        Pass pass = ObservedPass(stream, skip, lineBreak);
        if (pass.ended)
            break;
        consumed += pass.skipped;
        if (pass.text.empty()) {
            // A finder that read characters without yielding a sentence: one character
            // goes as a sentence of its own, so that the scan moves on.
            if (stream.ReadPosition() == consumed)
                break;
            pass.text.assign(1, u' ');
        }
        consumed += pass.text.size();
        stream.SetReadPosition(consumed);
        NoteLineBreak(pass.text, lineBreak);
        end += pass.overshoot + ClientLength(pass.text);
        ends.push_back(end);
        skip = 0;
    } while (static_cast<std::uint32_t>(clock() - start) <= millisec);
    return ends;
}

} // namespace enja
