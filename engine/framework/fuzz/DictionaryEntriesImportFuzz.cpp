// Imports any bytes, taken as UTF-16 little-endian text, as a dictionary-entry exchange
// file into test entries, with a schema whose names the writer's names can match.
#include "engine/framework/DictionaryEntriesImporter.h"

#include "common/services/test/TestDictionaryObjects.h"

#include <cstdint>
#include <string>

namespace {

class DiscardingImporter : public framework::DictionaryEntriesImporter {
public:
    using DictionaryEntriesImporter::DictionaryEntriesImporter;
    void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry*) override {}
};

client::testing::SchemaData Schema()
{
    client::testing::SchemaData schema;
    schema.sourceInflectionNames = {{u"Verb", {u"Base", u"Past", u"3rd Person"}}, {u"", {u"Form"}}};
    schema.translationInflectionNames = {{u"動詞", {u"基本形", u"連用 形"}}};
    schema.semanticSlotNames = {{u"Verb", {u"Subject", u"主語"}}};
    return schema;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    auto schema = client::testing::TestSchema::Create(Schema());
    auto target = client::testing::TestTarget::Create(schema.Get());
    DiscardingImporter importer(target.Get());
    importer.ReadXMLText(text);
    return 0;
}
