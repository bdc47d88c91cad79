/*
 * Checks a sentence database after an operation and describes each broken rule in words. Both
 * texts are walked sentence by sentence to see that the ranges join without gap or overlap and
 * that the terminators are where they belong, then each annotation is measured against its
 * sentence. All faults go into one stream, so a single call reports several at once and an empty
 * string means none.
 */
#include "DatabaseInvariants.h"

#include <algorithm>
#include <sstream>

namespace editor::testing {

namespace {

void CheckTiling(SentenceDatabase& database, bool source, std::ostringstream& faults)
{
    const textkit::TextStore& store = source ? database.GetSrcTextStore() : database.GetTrgTextStore();
    const std::u16string text = store.GetText();
    // Where the next sentence must start: 0 for the first, then the end of the one before.
    std::size_t expectedStart = 0;
    const std::size_t count = database.GetSentenceCount();
    for (std::size_t i = 0; i < count; ++i) {
        const SentenceInfo& s = database.GetSentence(i);
        // The cast gives both branches of the conditional one common reference type.
        const textkit::Marker& marker = source ? static_cast<const textkit::Marker&>(s.SrcMarker()) : s.TrgMarker();
        const char* side = source ? "source" : "translation";
        if (marker.GetStart() != expectedStart)
            faults << side << " sentence " << i << " starts at " << marker.GetStart() << ", not " << expectedStart << "; ";
        expectedStart = marker.GetEnd();
        // The last range reaches one position past the text, and a faulty marker may reach
        // further, so both ends are clamped before they become iterators.
        const std::size_t end = std::min(marker.GetEnd(), text.size());
        const std::size_t nulls = std::count(text.begin() + static_cast<std::ptrdiff_t>(std::min(marker.GetStart(), end)),
                                             text.begin() + static_cast<std::ptrdiff_t>(end), u'\0');
        // The zero test must come before the index, or an end of 0 would wrap round when 1 is
        // taken from it.
        if (i + 1 < count && (nulls != 1 || marker.GetEnd() == 0 || text[marker.GetEnd() - 1] != u'\0'))
            faults << side << " sentence " << i << " is not terminated once; ";
        if (i + 1 == count && nulls != 0)
            faults << side << " last sentence holds a U+0000; ";
    }
    // For the text "A", U+0000, "B" of size 3 the ranges are 0 to 2 and 2 to 4, so the last end is
    // the size plus one.
    if (expectedStart != text.size() + 1)
        faults << (source ? "source" : "translation") << " ranges end at " << expectedStart << ", not "
               << text.size() + 1 << "; ";
}

} // namespace

std::string InvariantFaults(SentenceDatabase& database)
{
    std::ostringstream faults;
    CheckTiling(database, true, faults);
    CheckTiling(database, false, faults);
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& s = database.GetSentence(i);
        const std::size_t srcLength = s.GetSrcEnd() - s.GetSrcStart();
        const std::size_t trgLength = s.GetTrgEnd() - s.GetTrgStart();
        // Annotation positions count from the start of their sentence, so start plus length is
        // compared with the sentence's length and not with a position in the whole text.
        for (const POSSettingInfo& setting : s.GetPOSSettings())
            if (setting.Start + setting.Length > srcLength)
                faults << "sentence " << i << " has a part-of-speech setting outside it; ";
        for (const UndefWordInfo& word : s.GetUndefWordInfo())
            if (word.Start + word.Length > srcLength)
                faults << "sentence " << i << " has an undefined word outside it; ";
        for (const client::DictSourceEntry& entry : s.GetDictSourceInfo()) {
            for (const client::TextRange& r : entry.SourceRanges())
                if (r.start + r.length > srcLength)
                    faults << "sentence " << i << " has a dictionary source outside its source; ";
            // Target ranges refer to the translation and are therefore held against its length,
            // not the source's.
            for (const client::TextRange& r : entry.TargetRanges())
                if (r.start + r.length > trgLength)
                    faults << "sentence " << i << " has a dictionary source outside its translation; ";
        }
    }
    return faults.str();
}

} // namespace editor::testing
