// A test's run of the plain chain over the system dictionary the build made, with the
// grammar the core installs: the sentences the sink was handed, without the blanks around
// them.
#pragma once

#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/MarkedTexts.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/framework/test/TestSources.h"

#include <string>
#include <vector>

namespace enja::testing {

inline std::vector<std::u16string> TranslateWithSystemDictionary(const std::u16string& text)
{
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(LEXICON_DICTIONARY)});
    FakePreferences preferences;
    auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                          settings);
    chain.ApplySettingsAndRun();
    std::vector<std::u16string> sentences;
    for (const Written& written : sink->written)
        sentences.push_back(WithoutOuterBlanks(written.output));
    return sentences;
}

} // namespace enja::testing
