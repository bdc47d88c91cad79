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

// Asks ahead the first look-ups of the next candidates from `from` that are frequent enough
// to be segmented; returns the first candidate not asked about.
TermMap::iterator LookUpAhead(TermMap& map, TermMap::iterator from, int freqCount, TermSegmenter& segmenter)
{
    std::vector<std::u16string> texts;
    for (; from != map.end() && texts.size() < kCandidatesAhead; ++from)
        if (from->second.count >= freqCount)
            texts.push_back(from->first);
    segmenter.LookUpAhead(texts);
    return from;
}

} // namespace

bool AnalyseSource(IUnknown* engine, const std::u16string& text, int wordCount, TermMaps& maps,
                   std::vector<int>& sentenceStarts, JobProgress& progress)
{
    progress.step = 0;
    progress.total = static_cast<int>(text.size());
    for (TermMap& map : maps)
        map.clear();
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
        CountSentenceTerms(maps, wordCount, static_cast<int>(position), sentence);
        position += length;
        if (position >= text.size())
            break;
        source->SetPosition(position);
        progress.step = static_cast<int>(position);
    }
    return !progress.stop.load();
}

bool ExtractTerms(TermMaps& maps, const TermSettings& settings, TermSegmenter& segmenter, JobProgress& progress)
{
    const int longest = LongestTerm(settings.wordCount);
    int candidates = 0;
    for (int length = 0; length < longest; ++length)
        candidates += static_cast<int>(maps[length].size());
    progress.step = 0;
    progress.total = candidates;
    segmenter.ClearCache();
    for (int length = 0; length < longest; ++length) {
        TermMap& map = maps[length];
        auto ahead = map.begin();
        for (auto entry = map.begin(); entry != map.end() && !progress.stop.load();) {
            if (entry == ahead)
                ahead = LookUpAhead(map, ahead, settings.freqCount, segmenter);
            const bool keep = entry->second.count >= settings.freqCount &&
                              (segmenter.SegmentTerm(entry->second) & (eTermUnknown | eTermNoun)) != 0;
            entry = keep ? std::next(entry) : map.erase(entry);
            ++progress.step;
        }
    }
    return !progress.stop.load();
}

} // namespace termextract
