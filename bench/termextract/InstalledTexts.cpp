/*
 * Loads the benchmark texts from the system and keeps them for the life of the process. The first
 * call of Text reads all three, whichever is asked for, and later calls return references to the
 * same strings. Reading failures are not reported but leave a text empty, which callers have to
 * test.
 */
#include "bench/termextract/InstalledTexts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace benchtexts {

namespace {

std::u16string Widen(const std::string& bytes)
{
    return std::u16string(bytes.begin(), bytes.end());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::u16string Licences()
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
        // is_regular_file follows links, so the link test is needed as well; otherwise a licence
        // reachable under two names would be counted twice.
        if (entry.is_regular_file() && !entry.is_symlink())
            all += ReadFile(entry.path()) + "\n";
    }
    return Widen(all);
}

std::u16string Gpl3()
{
    return Widen(ReadFile("/usr/share/common-licenses/GPL-3"));
}

std::u16string BashManual()
{
    std::string text;
    // The wide MANWIDTH keeps paragraphs from being broken into short lines, ASCII output suits
    // the bytewise Widen, and cat replaces the pager.
    if (FILE* pipe = popen("MANWIDTH=2000 man -l -E ascii -P cat /usr/share/man/man1/bash.1.gz 2>/dev/null", "r")) {
        char buffer[65536];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, read);
        pclose(pipe);
    }
    return Widen(text);
}

} // namespace

std::size_t WordsOf(const std::u16string& text)
{
    std::size_t words = 0;
    bool inWord = false;
    for (char16_t c : text) {
        const bool blank = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        // Adds one at the first character of a word only, so runs of blanks do not matter: "a  b"
        // counts 2.
        words += !blank && !inWord;
        inWord = !blank;
    }
    return words;
}

const std::u16string& Text(int which)
{
    // Initialised once, even if threads race to the first call. The index is not checked and must
    // be 0, 1 or 2.
    static const std::u16string texts[] = {Licences(), Gpl3(), BashManual()};
    return texts[which];
}

void SetLabel(benchmark::State& state, const std::u16string& text)
{
    static const char* names[] = {"common-licenses", "GPL-3", "bash.1"};
    state.SetLabel(names[state.range(0)]);
    // This kind of counter is multiplied by the iterations and divided by the time, so the words
    // of a single pass are given.
    state.counters["words/s"] =
        benchmark::Counter(static_cast<double>(WordsOf(text)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace benchtexts
