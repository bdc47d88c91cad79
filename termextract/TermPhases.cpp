#include "termextract/TermPhases.h"

#include "termextract/SentenceTerms.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/SrcHelper_String.h"
#include "platform/com/ComPtr.h"

#include <algorithm>

namespace termextract {

namespace {

com::ComPtr<ISentenceEndFinder3> SentenceEndFinderOf(IUnknown* engine)
{
    com::ComPtr<ISentenceEndFinder3> finder;
    if (engine == nullptr || FAILED(com::ComPtr<IUnknown>(engine).As(&finder)) || !finder)
        throw E_NOINTERFACE;
    return finder;
}

int LongestTerm(int wordCount)
{
    return std::clamp(wordCount, 0, kMaxTermWords);
}

// How many candidates' first look-ups are asked at once.
constexpr std::size_t kCandidatesAhead = 128;

// How many candidates the extraction goes through between two publications of its step.
constexpr int kStepsPublishedTogether = 64;

// Asks ahead the first look-ups of the next candidates from `from` that are frequent enough
// to be segmented; returns the first candidate not asked about. `texts` is the list the
// candidates are gathered in, kept from one call to the next so that it is made once.
std::size_t LookUpAhead(const std::vector<OrderedRun>& runs, std::size_t from, int freqCount,
                        TermSegmenter& segmenter, std::vector<std::u16string_view>& texts)
{
    texts.clear();
    for (; from < runs.size() && texts.size() < kCandidatesAhead; ++from)
        if (runs[from].run->count >= freqCount)
            texts.push_back(runs[from].text);
    segmenter.LookUpAhead(texts);
    return from;
}

} // namespace

bool AnalyseSource(IUnknown* engine, const std::u16string& text, int wordCount, TermCounts& counts,
                   std::vector<int>& sentenceStarts, JobProgress& progress)
{
    progress.step = 0;
    progress.total = static_cast<int>(text.size());
    counts.Clear();
    sentenceStarts.clear();
    const com::ComPtr<ISentenceEndFinder3> finder = SentenceEndFinderOf(engine);
    const auto source = client::SrcHelper_String::Create(text, kSourcePieceLength);
    std::size_t position = 0;
    while (!progress.stop.load()) {
        unsigned int length = 0;
        const HRESULT hr = finder->FindNextEnd(static_cast<ITranslationSource*>(source.Get()), 0, nullptr, &length);
        if (FAILED(hr))
            throw hr;
        if (length == 0)
            break;
        sentenceStarts.push_back(static_cast<int>(position));
        const std::u16string_view sentence = std::u16string_view(text).substr(position, length);
        CountSentenceTerms(counts, wordCount, static_cast<int>(position), sentence);
        position += length;
        if (position >= text.size())
            break;
        source->SetPosition(position);
        progress.step = static_cast<int>(position);
    }
    return !progress.stop.load();
}

bool ExtractTerms(const TermCounts& counts, TermMaps& maps, const TermSettings& settings, TermSegmenter& segmenter,
                  JobProgress& progress)
{
    const int longest = LongestTerm(settings.wordCount);
    int candidates = 0;
    for (int words = 1; words <= longest; ++words)
        candidates += static_cast<int>(counts.Size(words));
    progress.step = 0;
    progress.total = candidates;
    int step = 0;
    for (TermMap& map : maps)
        map.clear();
    segmenter.ClearCache();
    // Each candidate is cut in this one record, which a kept term's entry copies.
    TermRecord candidate;
    std::vector<std::u16string_view> asked;
    for (int words = 1; words <= longest; ++words) {
        TermMap& map = maps[static_cast<std::size_t>(words - 1)];
        const std::vector<OrderedRun> runs = counts.Ordered(words);
        std::size_t ahead = 0;
        for (std::size_t i = 0; i < runs.size() && !progress.stop.load(); ++i, ++step) {
            // The step is published now and then: the threads that watch it read it all the
            // time, and a write at every candidate would take their copy from them each time.
            if (step % kStepsPublishedTogether == 0)
                progress.step.store(step, std::memory_order_relaxed);
            if (i == ahead)
                ahead = LookUpAhead(runs, ahead, settings.freqCount, segmenter, asked);
            if (runs[i].run->count < settings.freqCount)
                continue;
            candidate.count = runs[i].run->count;
            if ((segmenter.SegmentTerm(runs[i].text, candidate) & (eTermUnknown | eTermNoun)) != 0) {
                TermRecord& term = map.emplace_hint(map.end(), runs[i].text, candidate)->second;
                term.startOffsets = counts.OffsetsOf(*runs[i].run);
            }
        }
    }
    progress.step = step;
    return !progress.stop.load();
}

} // namespace termextract
