/*
 * Turns a described workspace into a file of nested tagged records, and edits the header of such a
 * description. `WriteWorkspace` opens the root container, then writes the header values, the
 * options, the dictionaries and the sentences in that order, handing the last two to helpers that
 * share its writer. Containers nest, so what a helper begins it must also end before the enclosing
 * container ends. Values are not checked on the way, which lets a test describe a workspace that a
 * reader has to refuse.
 */
#include "WorkspaceFiles.h"

#include "common/services/BigEndian.h"
#include "common/services/FileStream.h"
#include "common/services/TaggedFile.h"

#include <algorithm>

namespace editor::testing {

namespace {

using client::TaggedFile;

// An absent text writes nothing, while an empty one writes its tag with length 0, so a reader can
// tell the two apart. The length comes from `size()`, so zero bytes inside a text are written too.
void WriteText(TaggedFile* writer, std::uint32_t tag, const std::optional<std::string>& text)
{
    if (text)
        client::TaggedFileWriteBytes(writer, tag, static_cast<std::uint32_t>(text->size()), text->data());
}

void WriteValue(TaggedFile* writer, std::uint32_t tag, const std::optional<std::uint32_t>& value)
{
    if (value)
        client::TaggedFileWriteValue(writer, tag, *value);
}

void WriteDictionaries(TaggedFile* writer, const std::vector<WorkspaceDictionary>& dictionaries)
{
    // The records of a list have no tag of their own, hence the anonymous begin. The fields inside
    // are tagged, so an absent one can simply be skipped.
    client::TaggedFileBeginList(writer, 0x800003EF);
    for (const WorkspaceDictionary& dictionary : dictionaries) {
        client::TaggedFileBeginAnonymous(writer);
        WriteValue(writer, 2001, dictionary.type);
        WriteValue(writer, 2002, dictionary.use);
        WriteValue(writer, 2003, dictionary.id);
        WriteText(writer, 0x800007D4, dictionary.name);
        WriteText(writer, 0x800007D5, dictionary.japaneseName);
        client::TaggedFileEndContainer(writer);
    }
    client::TaggedFileEndContainer(writer);
}

void WriteSentence(TaggedFile* writer, const WorkspaceSentence& sentence)
{
    client::TaggedFileBeginAnonymous(writer);
    WriteValue(writer, 3001, sentence.state);
    WriteText(writer, 0x80000BBA, sentence.source);
    WriteText(writer, 0x80000BBB, sentence.translation);
    // The flag decides, not the vector's size: a set flag with no items still writes an empty
    // list.
    if (sentence.hasDictSources) {
        client::TaggedFileBeginList(writer, 0x80000BC1);
        for (const std::string& item : sentence.dictSources)
            client::TaggedFileWriteUntaggedBytes(writer, static_cast<std::uint32_t>(item.size()), item.data());
        client::TaggedFileEndContainer(writer);
    }
    if (sentence.hasPOSSettings) {
        client::TaggedFileBeginList(writer, 0x80000BBE);
        for (const WorkspacePOS& pos : sentence.posSettings) {
            client::TaggedFileBeginAnonymous(writer);
            WriteValue(writer, 5001, pos.type);
            WriteValue(writer, 5002, pos.start);
            WriteValue(writer, 5003, pos.end);
            client::TaggedFileEndContainer(writer);
        }
        client::TaggedFileEndContainer(writer);
    }
    client::TaggedFileEndContainer(writer);
}

} // namespace

std::string DictSourceWords(std::initializer_list<std::uint16_t> words)
{
    // Two bytes a word, high byte first: 30001 (0x7531) becomes 0x75 0x31, and 9 words make 18
    // bytes.
    std::string bytes(2 * words.size(), '\0');
    std::size_t at = 0;
    for (const std::uint16_t word : words) {
        client::WriteUInt16BE(bytes.data() + at, word);
        at += 2;
    }
    return bytes;
}

WorkspaceSentence TextSentence(std::string source, std::string translation, std::uint32_t state)
{
    WorkspaceSentence sentence;
    sentence.state = state;
    sentence.source = std::move(source);
    sentence.translation = std::move(translation);
    return sentence;
}

void WriteWorkspace(const std::filesystem::path& path, const Workspace& workspace)
{
    // Mode `w+b` empties an existing file. The stream is declared before the writer made over it,
    // so it is destroyed after it.
    client::FileStream file(path, "w+b");
    client::TaggedFilePtr writer = client::TaggedFileCreateWriter(file, path);
    client::TaggedFileBeginContainer(writer.get(), workspace.root);
    for (const auto& [tag, value] : workspace.header)
        client::TaggedFileWriteValue(writer.get(), tag, value);
    // An optional that is present but empty still writes its container, with no items in it.
    if (workspace.options) {
        client::TaggedFileBeginContainer(writer.get(), 0x800003ED);
        for (const auto& [item, value] : *workspace.options)
            client::TaggedFileWriteValue(writer.get(), item, value);
        client::TaggedFileEndContainer(writer.get());
    }
    if (workspace.dictionaries)
        WriteDictionaries(writer.get(), *workspace.dictionaries);
    if (workspace.sentences) {
        client::TaggedFileBeginList(writer.get(), 0x800003F0);
        for (const WorkspaceSentence& sentence : *workspace.sentences)
            WriteSentence(writer.get(), sentence);
        client::TaggedFileEndContainer(writer.get());
    }
    client::TaggedFileEndContainer(writer.get());
    client::TaggedFileCloseWriter(writer.get());
}

void RemoveHeaderItem(Workspace& workspace, std::uint32_t tag)
{
    std::erase_if(workspace.header, [tag](const auto& item) { return item.first == tag; });
}

void SetHeaderItem(Workspace& workspace, std::uint32_t tag, std::uint32_t value)
{
    // Only the first item of the tag is changed, and it keeps its place.
    const auto found = std::find_if(workspace.header.begin(), workspace.header.end(),
                                    [tag](const auto& item) { return item.first == tag; });
    if (found != workspace.header.end()) {
        found->second = value;
        return;
    }
    // A new item goes where the layout has it.
    static constexpr std::uint32_t kOrder[] = {1001, 1009, 1002, 1010, 1003, 1004, 1013, 1014};
    // A tag missing from `kOrder` gets rank 8, past the others, and so goes to the end. With 1010
    // removed from the default header, setting it again finds 1003 (rank 4) as the first item
    // ranked above 1010 (rank 3) and inserts before it, right after 1002.
    const auto rank = [](std::uint32_t item) { return std::find(std::begin(kOrder), std::end(kOrder), item) - std::begin(kOrder); };
    const auto after = std::find_if(workspace.header.begin(), workspace.header.end(),
                                    [&](const auto& item) { return rank(item.first) > rank(tag); });
    workspace.header.emplace(after, tag, value);
}

} // namespace editor::testing
