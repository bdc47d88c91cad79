// A forward-only cursor over a workspace file of the previous version, a tagged record file:
// its header, translation options, dictionaries and sentences with their dictionary sources
// and part-of-speech settings, each item validated as it is read. Every operation first
// moves the cursor to the part it reads; a part already passed reads as empty.
#pragma once

#include "editor/document/DocumentExceptions.h"

#include "common/services/FileStream.h"
#include "common/services/TaggedFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// The workspace refused: a sentence without texts (1), a newer revision (2), another format
// (4). Reported as a damaged workspace.
class WorkspaceReaderException : public WorkspaceFileCorrupted {
public:
    explicit WorkspaceReaderException(int code) : code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// A tagged record file that is no workspace (6). Reported as a damaged workspace.
class WorkspaceError : public WorkspaceFileCorrupted {
public:
    explicit WorkspaceError(int code) : code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

struct OldWorkspaceDictionary {
    std::uint32_t type = 0; // 1 to 4; 3 the system dictionary
    std::string name;
    std::string japaneseName;
    std::uint32_t id = 0;
    std::uint32_t use = 1; // 0 not used, 1 dictionary sources only, 2 the dictionary list
    std::string data;
};

struct OldWorkspaceDictSource {
    std::uint32_t sourceStart = 0;
    std::uint32_t sourceLength = 0;
    std::uint32_t translationStart = 0;
    std::uint32_t translationLength = 0;
    std::int32_t dictionaryId = 0;
    std::uint32_t targetPOS = 0;
    std::uint32_t wordLength = 0;
    std::uint32_t sourcePOS = 0;
    std::uint32_t unused = 0;
};

struct OldWorkspacePOSSetting {
    std::uint32_t type = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

class OldWorkspaceFile {
public:
    static constexpr std::uint32_t kRootTag = 0xAAAA0102;
    static constexpr std::uint32_t kDefaultDictionaryId = 30001;

    enum class OptionState { absent, invalid, valid };

    // Reads the header: 0, 1 when something was missing or out of range, 2 or 4 when the
    // file is refused (the cursor is then closed). Throws CorruptFile for a damaged file and
    // WorkspaceError 6 for another root tag.
    int Open(client::FileStream& file);
    int Close();

    int GetOption(std::uint32_t item, OptionState& state, std::uint32_t& value);

    int DictionaryCount(std::uint32_t& count);
    // 0 for a valid record, 1 for an invalid one or when there is none.
    int GetDictionary(OldWorkspaceDictionary& dictionary);
    int NextDictionary();

    int SentenceCount(std::uint32_t& count);
    // 1 without texts; 7 when the source was folded to ASCII; 3 when the texts read so far
    // exceed the header's totals (when it has both); else 0.
    int GetSentence(std::uint32_t& state, std::string& source, std::string& translation);
    int NextSentence();

    int DictSourceCount(std::uint32_t& count);
    // 1 for an invalid item or none; 5 when a range does not convert to characters.
    int GetDictSource(bool characterOffsets, OldWorkspaceDictSource& entry);
    int NextDictSource();

    int POSSettingCount(std::uint32_t& count);
    // 1 for an invalid record, none, or a start not before its end; 5 when the range does
    // not convert to characters.
    int GetPOSSetting(bool characterOffsets, OldWorkspacePOSSetting& setting);
    int NextPOSSetting();

private:
    enum class Position { closed, root, options, dictionaries, sentences, dictSources, posSettings, finished };

    struct ListState {
        bool open = false;
        std::uint32_t left = 0;
    };

    void ReadHeader();
    void MoveTo(Position wanted);
    void ReadOptions();
    void EnterDictionaries();
    void LeaveDictionaries();
    void EnterSentences();
    void ReadDictionary();
    void ReadSentence();
    void EnterDictSources();
    void EnterPOSSettings();
    void ReadDictSource();
    void ReadPOSSetting();
    void LeaveList(ListState& list);
    void LeaveSentence();
    bool KnownDictionaryId(std::int32_t id) const;
    // Reads the byte string at hand.
    std::string ReadBytes();

    client::TaggedFilePtr file_;
    Position position_ = Position::closed;
    // 2: every text Shift-JIS; 3: source texts in code page 1252, folded to ASCII.
    int fileType_ = 2;
    std::int64_t sourceTotal_ = -1;
    std::int64_t translationTotal_ = -1;
    std::uint32_t itemWords_ = 9;
    std::array<OptionState, 107> optionStates_{};
    std::array<std::uint32_t, 107> optionValues_{};

    ListState dictionaries_;
    OldWorkspaceDictionary dictionary_;
    bool dictionaryValid_ = false;
    std::vector<std::uint16_t> dictionaryIds_;

    ListState sentences_;
    bool sentenceOpen_ = false;
    bool hasTexts_ = false;
    bool folded_ = false;
    std::uint32_t state_ = 0;
    std::string source_;
    std::string translation_;
    std::uint64_t sourceRead_ = 0;
    std::uint64_t translationRead_ = 0;

    ListState dictSources_;
    bool dictSourcesPassed_ = false;
    OldWorkspaceDictSource dictSource_;
    bool dictSourceValid_ = false;

    ListState posSettings_;
    bool posSettingsPassed_ = false;
    OldWorkspacePOSSetting posSetting_;
    bool posSettingValid_ = false;
};

} // namespace editor
