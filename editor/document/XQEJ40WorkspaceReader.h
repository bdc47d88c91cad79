// The reader of the previous version's workspaces (".XQW", ".XQP") for the document's
// import: it opens the file and takes its options and dictionaries when it is made, turns
// them into engine preferences, then gives the sentences one by one as sentence records with
// their stored states. It never writes.
#pragma once

#include "editor/document/OldWorkspaceFile.h"
#include "editor/document/SentenceAnnotations.h"

#include "common/services/DictionaryIDTable.h"
#include "common/services/FileStream.h"
#include "platform/com/ComPtr.h"
#include "common/interfaces/TranslationInterfaces.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace editor {

class XQEJ40WorkspaceReader {
public:
    // The preferences to be copied name no system dictionary.
    class NoSystemDictionaryInPreferences {};

    struct Dictionary {
        std::string name; // code page 932
        std::uint32_t id;
        std::uint32_t type;
        bool operator==(const Dictionary&) const = default;
    };

    // Opens the file and reads its header, options and dictionaries; the preferences (the
    // document engine's) are only read, for the system dictionary's name. A file that cannot
    // be opened throws its file exception, a damaged one CorruptFile, another kind of file
    // WorkspaceError and a refused one WorkspaceReaderException.
    XQEJ40WorkspaceReader(const std::filesystem::path& path, IUnknown* preferences);
    ~XQEJ40WorkspaceReader();
    XQEJ40WorkspaceReader(const XQEJ40WorkspaceReader&) = delete;
    XQEJ40WorkspaceReader& operator=(const XQEJ40WorkspaceReader&) = delete;

    // A copy of the preferences with the workspace's dictionary list and options; the
    // caller holds its one reference.
    com::ComPtr<IDispatch> MakeTranslationPreferences(IUnknown* preferences);

    bool AtEnd();
    // Fills the record from the current sentence and gives its stored state (0 to 7); names
    // of dictionaries that its dictionary sources use join the table. A bad dictionary
    // source or part-of-speech setting ends that kind for the sentence with a line in the
    // error log. A sentence without texts throws WorkspaceReaderException 1 after giving its
    // state.
    void ReadSentenceRecord(SentenceRecord& record, std::uint32_t& state, client::DictionaryIDTable& table);
    void NextSentence();

    // The valid options as (item, stored value), in ascending item order.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Options() const { return options_; }
    const std::vector<Dictionary>& DictionariesInUse() const { return inUse_; }
    // The default entry first, then the dictionaries that only name dictionary sources.
    const std::vector<Dictionary>& ReferencedDictionaries() const { return referenced_; }

private:
    void ReadOptions();
    void ReadDictionaries(const std::string& systemDictionary);
    void BuildDictionaryIndex();
    const Dictionary* DictionaryOf(std::int32_t id) const;
    void ReadDictSources(const std::u16string& source, const std::u16string& translation,
                         client::DictionaryIDTable& table, std::vector<client::DictSourceEntry>& entries);
    // Appends the current dictionary source; false when it is invalid.
    bool TakeDictSource(const std::u16string& source, const std::u16string& translation,
                        client::DictionaryIDTable& table, std::vector<client::DictSourceEntry>& entries);
    void ReadPOSSettings(const std::u16string& source, std::vector<POSSettingInfo>& settings);

    client::FileStream file_;
    OldWorkspaceFile cursor_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> options_;
    std::vector<Dictionary> inUse_;
    std::vector<Dictionary> referenced_;
    // Dictionary id (16 bits) to its position: the dictionaries in use, then the referenced.
    std::vector<std::pair<std::uint16_t, std::size_t>> index_;
};

// The first dictionary of the preferences' list that they call a system dictionary; "" when
// there is none.
std::string FindSystemDictionaryName(IUnknown* preferences);

// Shift-JIS text as UTF-16; text that is not valid Shift-JIS is decoded with its bad bytes
// replaced.
std::u16string ShiftJISToWide(std::string_view text);

} // namespace editor
