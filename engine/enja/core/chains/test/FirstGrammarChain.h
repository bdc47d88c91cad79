// A test's run of the plain chain with the real translator over the first grammar's
// fixture dictionary, with whatever grammar tables are installed and the parts the test
// gives: the sentences the sink was written, the words the chain reported unknown and how
// many token serials it handed out.
#pragma once

#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/test/TestSources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enja::testing {

struct FirstGrammarRun {
    std::vector<Written> written;
    UndefinedWordMap undefined;
    std::uint64_t serialsHandedOut = 0;
};

inline FirstGrammarRun TranslateWithFirstGrammarDictionary(
    const std::u16string& text,
    std::shared_ptr<const framework::ChainPartsFactory> parts = std::make_shared<EnJaChainPartsFactory>())
{
    InstallFrontEndRules();
    FakePreferences preferences;
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY)});
    auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                          settings, std::move(parts));
    chain.ApplySettingsAndRun();
    return {sink->written, chain.UndefinedWords(), chain.Generator().NextPlace()};
}

} // namespace enja::testing
