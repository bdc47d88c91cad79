// The texts the term extractor's benchmarks run over, read where the system keeps them:
// every regular file of /usr/share/common-licenses (links skipped), GPL-3 alone, and the
// bash manual rendered as plain text by man. A text that cannot be read is empty.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace benchtexts {

// 0 the licence folder, 1 GPL-3, 2 the bash manual; each read once.
const std::u16string& Text(int which);

// The words of a text: runs of characters between blanks and line ends.
std::size_t WordsOf(const std::u16string& text);

// Names the benchmark after its text (state.range(0)) and counts its words a second.
void SetLabel(benchmark::State& state, const std::u16string& text);

} // namespace benchtexts
