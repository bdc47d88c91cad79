// The look-ups behind one highlight update over a translation of 2,000 sentences (each with
// a line break and four words): a caret move (one look-up) and a whole-text selection (a
// look-up at each end).
#include "quick/Correspondence.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kSentences = 2000;

struct Translation {
    quick::CorrespondenceRecord record;
    std::u16string sourcePane;
    std::u16string resultPane;
};

// Built once, on the first call, and shared by both benchmarks; each calls it before its loop, so
// the building is not timed.
const Translation& TwoThousandSentences()
{
    static const Translation translation = [] {
        Translation made;
        const std::u16string source = u"Blue birds\r\nsing songs. ";
        const std::u16string target = u"青い鳥が\r\n歌を歌う。";
        std::u16string all;
        for (int i = 0; i < kSentences; ++i)
            all += source;
        made.record.Start(all);
        client::FlatDictSources words;
        // Each row holds the start and length of a source word, then those of its target, counted
        // in texts with CR LF: "sing" starts at 12, after the ten characters of "Blue birds" and
        // the two of the line break, and its target at 8.
        const std::uint32_t ranges[4][4] = {{0, 4, 0, 2}, {5, 5, 2, 1}, {12, 4, 8, 2}, {17, 5, 5, 2}};
        for (std::uint32_t i = 0; i < 4; ++i) {
            words.shared.push_back({i, ranges[i][1]});
            words.sourceWords.push_back({ranges[i][0], ranges[i][1], 1, i});
            words.targetWords.push_back({ranges[i][2], ranges[i][3], 1, i});
        }
        // The panes hold LF where the recorded text holds CR LF, so a source sentence takes 23
        // characters in the pane and 24 in the record, and positions drift apart by one with each
        // sentence.
        for (int i = 0; i < kSentences; ++i) {
            made.record.Append(words, static_cast<int>(source.size()), target);
            made.sourcePane += u"Blue birds\nsing songs. ";
            made.resultPane += u"青い鳥が\n歌を歌う。";
        }
        return made;
    }();
    return translation;
}

void CaretMove(benchmark::State& state)
{
    const Translation& translation = TwoThousandSentences();
    // The pane has 46,000 characters, so this is position 23,000, the start of the sentence with
    // index 1000.
    const auto middle = static_cast<std::uint32_t>(translation.sourcePane.size() / 2);
    for (auto _ : state) {
        // A fresh state each round, so no look-up starts from the result of the one before.
        quick::CorrespondenceState found;
        benchmark::DoNotOptimize(quick::FindCorrespondence(found, translation.record.Sentences(), translation.sourcePane,
                                                           translation.resultPane, quick::PaneSide::Source, middle));
    }
}
BENCHMARK(CaretMove)->Unit(benchmark::kMicrosecond);

void WholeTextSelection(benchmark::State& state)
{
    const Translation& translation = TwoThousandSentences();
    // Three back from the end is position 45,997, the last letter of "songs", before the full stop
    // and the closing space.
    const auto end = static_cast<std::uint32_t>(translation.sourcePane.size() - 3);
    for (auto _ : state) {
        quick::CorrespondenceState start;
        quick::CorrespondenceState last;
        quick::FindCorrespondence(start, translation.record.Sentences(), translation.sourcePane,
                                  translation.resultPane, quick::PaneSide::Source, 0);
        quick::FindCorrespondence(last, translation.record.Sentences(), translation.sourcePane,
                                  translation.resultPane, quick::PaneSide::Source, end);
        benchmark::DoNotOptimize(quick::ComputeHighlightRanges(start, last, translation.record.Sentences(),
                                                               quick::PaneSide::Source));
    }
}
BENCHMARK(WholeTextSelection)->Unit(benchmark::kMicrosecond);

} // namespace
