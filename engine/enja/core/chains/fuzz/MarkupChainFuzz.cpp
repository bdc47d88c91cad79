// Arbitrary pages through the HTML and SGML translation chain with the real translator, the
// first grammar and its fixture dictionary: the run must end without a crash, every written
// sentence consumes a count of its own that is not negative, and the progress never goes
// down. The first byte picks the built-in HTML scheme or none (an SGML document whose scheme
// is missing) and whether frames go through a link prefix. Time per input is bounded by the
// input's length, which is capped.
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"
#include "engine/enja/core/chains/fuzz/ChainFuzzSupport.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/framework/test/TestSources.h"

#include <string>
#include <vector>

namespace {

using enja::testing::FancySink;
using enja::testing::Progress;

class PagePreferences : public enja::testing::FakePreferences {
public:
    bool IsHTMLDocument() const override { return html; }
    bool IsSGMLDocument() const override { return !html; }
    enja::StartOfBodySetting StartOfBody() const override { return startOfBody; }

    bool html = true;
    enja::StartOfBodySetting startOfBody;
};

// Words the grammar knows and pieces of markup, so that the fuzzer reaches translated
// sentences inside elements.
const char16_t* const kPieces[] = {
    u"The ",  u"boy ",     u"reads ", u"a ",       u"book",        u". ",         u"<p>",     u"</p>",
    u"<b>",   u"</b>",     u"<i ",    u"title=\"", u"\">",         u"<a href=",   u"</a>",    u"<td>",
    u"<tr>",  u"<table>",  u"</td>",  u"&amp;",    u"&#60;",       u"&",          u"<!-- ",   u" -->",
    u"<frame src=\"/", u"<iframe src='x.html'>", u"<code>", u"</code>", u"<br>", u"<html><head>", u"</head><body>", u"<"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const enja::Dictionary_EX& dictionary = enja::fuzz::FirstGrammarDictionary();
    if (size == 0)
        return 0;
    PagePreferences preferences;
    preferences.html = (data[0] & 1) == 0;
    if ((data[0] & 2) != 0)
        preferences.startOfBody = {u"http://a%7Cb.example:8080/dir/page.html", u"proxy.example/fetch/"};
    framework::RunSettings settings;
    settings.dictionaries = enja::MakeRunDictionaries({dictionary});
    auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{enja::fuzz::PiecedText(data + 1, size - 1, kPieces)});
    auto sink = FancySink::Create();
    auto progress = Progress::Create(0.0f);
    {
        enja::SGMLXQEJBTranslator chain(preferences, nullptr, {}, source.Get(),
                                        static_cast<IFancyTranslationSink*>(sink.Get()), progress.Get(), settings,
                                        nullptr, std::make_shared<enja::EnJaChainPartsFactory>());
        chain.ApplySettingsAndRun();
    }
    for (const auto& written : sink->written)
        enja::fuzz::Check(written.consumed >= 0);
    for (std::size_t i = 1; i < progress->notes.size(); ++i)
        enja::fuzz::Check(progress->notes[i] >= progress->notes[i - 1]);
    return 0;
}
