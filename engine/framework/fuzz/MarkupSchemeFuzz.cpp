// Any bytes as a markup-scheme file: the reader keeps what it can read, and the table it
// fills answers questions about tags made from the scheme's own text.
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <string_view>

using namespace framework;

namespace {

class CountingErrorHelper : public ITranslationErrorHelper {
public:
    void LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view) override
    {
        if (severity < 2 || severity > 3 || errorCode < 27 || errorCode > 31)
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SGMLMarkupTags tags;
    CountingErrorHelper errors;
    MarkupSchemeReader::Parse(tags, bytes, u"fuzz", &errors);
    const auto copy = tags.Clone();
    std::u16string text;
    for (char c : bytes.substr(0, 64))
        text += static_cast<char16_t>(static_cast<unsigned char>(c));
    for (const std::u16string& probe : {u"<" + text + u">", u"</" + text + u">", u"&" + text + u";"}) {
        copy->CanContain(probe, u"<P>");
        copy->IsEmptyTag(probe);
        copy->IsBreaking(probe);
        copy->ReferenceValue(probe);
        copy->EndTagMatches(probe, copy->MakeEndTag(probe));
    }
    return 0;
}
