// Loads any bytes as a user sentence-end rule file and asks the loaded rules about
// candidate sentences made of the rules' own texts and some punctuation.
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/UserSentenceEndFinder.h"

#include "common/services/fuzz/FuzzInputFile.h"

// Writes the input bytes to a file, loads it as rules and builds one token sequence from the
// rules' own patterns, so that the search can reach matches. A period and a sentence end close the
// sequence. A break index below zero or above the token count traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    framework::UserSentenceEndFinder finder;
    finder.USEF_LoadEntries(WriteFuzzInput(data, size), true);

    framework::TokenIdGenerator generator;
    framework::TokenTextTable table;
    std::vector<framework::TokenCode> tokens;
    const auto add = [&](std::uint32_t type, std::u16string_view text) {
        const framework::TokenCode code = generator.NewId(type);
        // An element without text gets no table entry, so the search also meets tokens that have
        // none.
        if (!text.empty())
            table.Add(code, text);
        tokens.push_back(code);
    };
    // The limit is tested between rules, so the last rule added can carry the count past 64.
    for (int i = 0; i < finder.GetEntryCount() && tokens.size() < 64; ++i) {
        for (const auto& element : finder.Entry(i).firstPattern)
            add(static_cast<std::uint32_t>(element.tokenType) & 0xFF, element.text);
        add(framework::kTokenSpace, u" ");
        for (const auto& element : finder.Entry(i).secondPattern)
            add(static_cast<std::uint32_t>(element.tokenType) & 0xFF, element.text);
    }
    add(framework::kTokenPeriod, u".");
    add(framework::kTokenEndOfSentence, u"");
    std::vector<int> breaks;
    bool noSentenceEnd = false;
    finder.FindSentenceBreaks(table, tokens, breaks, noSentenceEnd);
    for (int at : breaks)
        if (at < 0 || at > static_cast<int>(tokens.size()))
            __builtin_trap();
    return 0;
}
