// Where the sentences of a client's text end, as the engine's sentence-end finder reports
// them: one end at a time, or the ends of successive sentences until a time limit has
// passed. The text is read through a stream that turns every line end into LF; the ends and
// the start count characters as the client's text does when every line end is CR LF. A
// start that falls between the CR and the LF of a line end passes over the whole line end.
#pragma once

#include "engine/enja/front/EOSDetector.h"
#include "engine/enja/services/DocumentReading.h"
#include "engine/enja/services/ScanClock.h"
#include "engine/framework/MyStreamSrc.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace enja {

class SentenceEndSearch {
public:
    // The finder follows the document's markup; markup problems go to `errors`, which may
    // be null.
    SentenceEndSearch(DocumentReading reading, framework::ITranslationErrorHelper* errors);
    virtual ~SentenceEndSearch() = default;
    SentenceEndSearch(const SentenceEndSearch&) = delete;
    SentenceEndSearch& operator=(const SentenceEndSearch&) = delete;

    // The end of the sentence that starts at `startFrom`; `startFrom` itself when the text
    // ends there or before. A start inside a CR LF starts after it.
    std::uint32_t NextEnd(framework::MyStreamSrcWithNativeToNL& stream, std::uint32_t startFrom) const;

    // The ends of the sentences from `startFrom` on, in order: at least one pass runs, and
    // the scan stops after the first pass that ends once more than `millisec` have passed
    // on the clock since the scan began (or at the end of the text). The ends are those of
    // chained NextEnd calls. Keeps at most about 4000 characters read before its position.
    std::vector<std::uint32_t> EndsTimed(framework::ResettableStreamSrcWithNativeToNL& stream, std::uint32_t startFrom,
                                         std::uint32_t millisec, const ScanClock& clock) const;

    // `observer` runs before each finder pass of every search made from now on, under the
    // caller's locks; what it throws ends the search as a failure of the finder would. An
    // empty one stops the watching. For tests.
    static void SetPassObserver(std::function<void()> observer);

protected:
    struct Pass {
        std::u16string text;       // the sentence found, with LF line ends
        std::size_t skipped = 0;   // stream characters passed over before it
        std::uint32_t overshoot = 0; // 1 when the start fell inside a CR LF, passed over whole
        bool ended = false;        // the text ended before the start
    };
    // One finder run: passes over `skip` characters (in CR LF counting), then grabs the
    // next sentence. lineBreak says whether the text before the sentence ended with a line
    // break, and follows the characters passed over. Tests put finders of their own here.
    virtual Pass FindSentence(framework::Producer& stream, std::size_t skip, bool& lineBreak) const;

private:
    // A finder run, watched by the pass observer.
    Pass ObservedPass(framework::Producer& stream, std::size_t skip, bool& lineBreak) const;
    // The skip and the grab of a detector over the stream; the plain text detector also
    // learns whether its sentence follows a line break (the markup ones decide by markup).
    static Pass Grab(EOSDetector& detector, framework::Producer& stream, std::size_t skip, bool& lineBreak,
                     bool followsLineBreaks);

    DocumentReading reading_;
    framework::ITranslationErrorHelper* errors_;
    std::function<void()> passObserver_;
};

} // namespace enja
