// Arbitrary English through the plain chain with the real translator, the first grammar
// and its fixture dictionary: the run must end without a crash, and every sentence with a
// word in it must be written (translated or passed through): the written sentences consume
// at least the input up to its last letter or digit and never more than the whole input,
// counted as the chain counts it (up to the first NUL, every line end as CR LF); the
// progress never goes down. Time per input is bounded by the input's length, which is
// capped; libFuzzer's -timeout reports an input that takes too long.
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/fuzz/ChainFuzzSupport.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/framework/test/TestSources.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using enja::testing::FakePreferences;
using enja::testing::FancySink;
using enja::testing::Progress;


// Words the grammar knows and marks around them, so that the fuzzer reaches whole sentences.
const char16_t* const kWords[] = {u"The ", u"the ", u"a ",   u"A ",    u"boy ", u"book ", u"books ", u"reads ",
                                  u"read ", u". ",  u", ",   u"boys ", u"Boy", u"\r\n",  u"\"",     u"'s ",
                                  u"? ",    u"! ",  u"and ", u"of ",   u"1,000 ", u"U.S. ", u"(", u")",
                                  u"zxjCR ", u"sooooo ", u"don't ", u"-", u"\t", u"BOOK ", u"re-read ", u"books."};

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// How many characters the chain counts for the text up to the first NUL, and for its part
// up to the last letter or digit: a CR LF, a lone CR and a lone LF each count two.
std::pair<std::size_t, std::size_t> ChainLengths(const std::u16string& text)
{
    std::size_t whole = 0;
    std::size_t toLastWord = 0;
    for (std::size_t i = 0; i < text.size() && text[i] != u'\0'; ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        whole += text[i] == u'\r' || text[i] == u'\n' ? 2 : 1;
        if (IsAsciiLetterOrDigit(text[i]))
            toLastWord = whole;
    }
    return {whole, toLastWord};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const enja::Dictionary_EX& dictionary = enja::fuzz::FirstGrammarDictionary();
    const std::u16string text = enja::fuzz::PiecedText(data, size, kWords);
    FakePreferences preferences;
    framework::RunSettings settings;
    settings.dictionaries = enja::MakeRunDictionaries({dictionary});
    auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    auto progress = Progress::Create(0.0f);
    {
        enja::XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()),
                                    progress.Get(), settings, std::make_shared<enja::EnJaChainPartsFactory>());
        chain.ApplySettingsAndRun();
    }
    std::size_t consumed = 0;
    for (const auto& written : sink->written) {
        enja::fuzz::Check(written.consumed >= 0);
        consumed += static_cast<std::size_t>(written.consumed);
    }
    const auto [whole, toLastWord] = ChainLengths(text);
    enja::fuzz::Check(consumed >= toLastWord && consumed <= whole);
    for (std::size_t i = 1; i < progress->notes.size(); ++i)
        enja::fuzz::Check(progress->notes[i] >= progress->notes[i - 1]);
    return 0;
}
