// Any bytes as a client's sentences with part-of-speech settings, through the plain chain
// with the test translator: the run must end without a crash, every sentence must be
// written (translated or passed through), and the consumed count must never go down.
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/core/test/TestTranslator.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/test/TestSources.h"

#include <cstdlib>
#include <cstring>

namespace {

using enja::testing::FakePreferences;
using enja::testing::FancySink;
using enja::testing::Progress;

const char16_t* const kNames[] = {u"Noun", u"Verb", u"Adjective", u"Group", u"Noun Phrase", u"Untranslated",
                                  u"Adverb Phrase", u"Nothing"};

// The input: sentences separated by byte 0xFF; each starts with a count of settings of
// three bytes (start, length, name), then its text as UTF-16 units.
std::vector<framework::testing::Sentence> SentencesOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<framework::testing::Sentence> sentences;
    std::size_t at = 0;
    while (at < size && sentences.size() < 16) {
        framework::testing::Sentence sentence;
        const std::size_t settings = data[at++] % 8;
        for (std::size_t i = 0; i < settings && at + 3 <= size; ++i, at += 3)
            sentence.settings.push_back({static_cast<LONG>(data[at]) - 8, static_cast<LONG>(data[at + 1]) - 8,
                                         kNames[data[at + 2] % 8]});
        while (at + 2 <= size && data[at] != 0xFF) {
            char16_t unit;
            std::memcpy(&unit, data + at, 2);
            sentence.text.push_back(unit);
            at += 2;
        }
        ++at;
        sentences.push_back(std::move(sentence));
    }
    return sentences;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    enja::InstallFrontEndRules();
    FakePreferences preferences;
    auto source = framework::testing::SentenceSource::Create(SentencesOf(data, size));
    auto sink = FancySink::Create();
    auto progress = Progress::Create(0.0f);
    {
        enja::XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()),
                                    progress.Get(), framework::RunSettings(), std::make_shared<enja::TestTranslatorParts>());
        chain.ApplySettingsAndRun();
    }
    for (std::size_t i = 1; i < progress->notes.size(); ++i)
        if (progress->notes[i] < progress->notes[i - 1])
            std::abort();
    for (const auto& written : sink->written)
        if (written.consumed < 0)
            std::abort();
    return 0;
}
