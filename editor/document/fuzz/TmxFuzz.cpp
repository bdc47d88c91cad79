// Any bytes read as a TMX file, the language dialogs answered from the input: the import
// appends sentences that keep the database's rules, or refuses with one of its own
// exceptions; it never crashes. The last four bytes are the dialogs' answers (a high bit
// cancels, the rest is the entry chosen), the others the file.
#include "editor/document/test/DatabaseInvariants.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/WorkspaceXMLImporter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

using namespace editor;

namespace {

class ScriptedImporter final : public WorkspaceXMLImporter {
public:
    explicit ScriptedImporter(std::uint32_t answers) : answers_(answers) {}

protected:
    EnginePairs InstalledEnginePairs() override
    {
        return {{u"English", u"Japanese"}, {u"Japanese", u"English"}, {u"English", u"French"}, {u"English", u"German"}};
    }
    std::optional<std::size_t> ChooseAmongTargets(const std::vector<std::u16string>&) override { return Next(); }
    std::optional<std::size_t> ChooseEngineTarget(const std::vector<std::u16string>&) override { return Next(); }
    bool ShowExtraLanguages(const std::set<std::u16string>&) override { return Next().has_value(); }

private:
    std::optional<std::size_t> Next()
    {
        const std::uint8_t answer = answers_ & 0xFF;
        answers_ = answers_ >> 8 | static_cast<std::uint32_t>(answer) << 24;
        if (answer & 0x80)
            return std::nullopt;
        return answer;
    }

    std::uint32_t answers_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::uint32_t answers = data.ConsumeIntegral<std::uint32_t>();
    const std::string file = data.ConsumeRemainingBytesAsString();
    SentenceDatabase database;
    ScriptedImporter importer(answers);
    importer.SetFileName(u"fuzz.tmx");
    importer.ReadXMLBytes(file);
    try {
        importer.ReadDocument(database);
        // The target is settled at the first unit, so only a file without units has none.
        const auto [source, target] = importer.GetLanguageNames();
        const bool noUnit = database.GetSentenceCount() == 1 && database.GetSentence(0).IsEmpty();
        if (source.empty() || (target.empty() && !noUnit))
            __builtin_trap();
    } catch (const TMX_Exception&) {
        // A refusal of the file or the scripted Cancel.
    }
    if (!testing::InvariantFaults(database).empty())
        __builtin_trap();
    return 0;
}
