// Previous-version workspace files for the tests and benchmarks, written with the tagged
// record writer from a description: the root tag, the header items in order, the options,
// the dictionary records and the sentence records with their dictionary sources and
// part-of-speech settings. An absent optional leaves its item out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor::testing {

inline constexpr std::uint32_t kWorkspaceRoot = 0xAAAA0102;

struct WorkspaceDictionary {
    std::optional<std::uint32_t> type;
    std::optional<std::uint32_t> use;
    std::optional<std::uint32_t> id;
    std::optional<std::string> name;
    std::optional<std::string> japaneseName;
};

struct WorkspacePOS {
    std::optional<std::uint32_t> type, start, end;
};

struct WorkspaceSentence {
    std::optional<std::uint32_t> state = 0;
    std::optional<std::string> source;
    std::optional<std::string> translation;
    // Each item's bytes as stored; written only when `hasDictSources`.
    std::vector<std::string> dictSources;
    bool hasDictSources = false;
    std::vector<WorkspacePOS> posSettings;
    bool hasPOSSettings = false;
};

struct Workspace {
    std::uint32_t root = kWorkspaceRoot;
    // (tag, value), in the order written; by default version 6, revision 0, format 2,
    // type 2, generous totals and items of 9 words.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> header = {
        {1001, 6}, {1009, 0}, {1002, 2}, {1010, 2}, {1003, 1000000}, {1004, 1000000}, {1013, 9}};
    std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> options;
    std::optional<std::vector<WorkspaceDictionary>> dictionaries;
    std::optional<std::vector<WorkspaceSentence>> sentences;
};

// A dictionary-source item: the words big-endian, 16 bits each.
std::string DictSourceWords(std::initializer_list<std::uint16_t> words);

// A sentence of the given texts and state.
WorkspaceSentence TextSentence(std::string source, std::string translation, std::uint32_t state = 0);

void WriteWorkspace(const std::filesystem::path& path, const Workspace& workspace);

// The header without the item of the tag, or with its value set (a new item in its place).
void RemoveHeaderItem(Workspace& workspace, std::uint32_t tag);
void SetHeaderItem(Workspace& workspace, std::uint32_t tag, std::uint32_t value);

} // namespace editor::testing
