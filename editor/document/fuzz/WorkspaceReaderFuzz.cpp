// Any bytes read as a previous version's workspace, as the document's import reads it: the
// reader refuses the file with its file or workspace exceptions or gives sentences whose
// dictionary sources and part-of-speech settings lie inside their texts, never a crash and
// never a read outside the file.
#include "editor/document/XQEJ40WorkspaceReader.h"
#include "editor/document/fuzz/FuzzRun.h"

#include "common/services/test/TestPreferences.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace editor;

namespace {

std::filesystem::path workFolder;
com::ComPtr<client::testing::TestPreferences> preferences;

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

bool Within(const client::TextRange& range, std::size_t length)
{
    return std::uint64_t(range.start) + range.length <= length;
}

void CheckRecord(const SentenceRecord& record)
{
    for (const client::DictSourceEntry& entry : record.dictSources) {
        for (const client::TextRange& range : entry.SourceRanges())
            Check(Within(range, record.source.size()));
        for (const client::TextRange& range : entry.TargetRanges())
            Check(Within(range, record.translation.size()));
    }
    for (const POSSettingInfo& setting : record.posSettings)
        Check(setting.Length > 0 && std::uint64_t(setting.Start) + setting.Length <= record.source.size());
}

void ReadWorkspace(const std::filesystem::path& path)
{
    IUnknown* engine = static_cast<ITranslationPreferences2*>(preferences.Get());
    XQEJ40WorkspaceReader reader(path, engine);
    reader.MakeTranslationPreferences(engine);
    client::DictionaryIDTable table;
    for (; !reader.AtEnd(); reader.NextSentence()) {
        SentenceRecord record;
        std::uint32_t state = 0;
        try {
            reader.ReadSentenceRecord(record, state, table);
        } catch (const WorkspaceReaderException&) {
            Check(state <= 15);
            continue;
        }
        Check(state <= 7);
        CheckRecord(record);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    workFolder = fuzzing::MakeRunFolder("workspace-reader-fuzz");
    // The error log window that the reader writes to needs the application.
    (void)argc;
    fuzzing::StartOffscreenApplication((*argv)[0]);
    preferences = client::testing::TestPreferences::Create();
    preferences->values = {{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"mine.user"}};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::filesystem::path path = workFolder / "input.xqw";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes),
                                                                   static_cast<std::streamsize>(size));
    try {
        ReadWorkspace(path);
    } catch (const client::FileException&) {
        // Damaged: CorruptFile, or a short read.
    } catch (const WorkspaceFileCorrupted&) {
        // Refused, or no workspace.
    } catch (const XQEJ40WorkspaceReader::NoSystemDictionaryInPreferences&) {
        Check(false);
    }
    return 0;
}
