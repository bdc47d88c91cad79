/*
 * Builds the surroundings for the document file tests and turns documents and files into plain
 * values that can be compared. SetUp starts COM, two test engines and their locator, stores one
 * style, and clears the error log and document hooks, which are reached through global functions
 * and would carry over between tests. FillThreeSentences makes a known document, and ContentOf
 * flattens a document for comparison. WriteStreams makes compound files, while ExtractedStreams
 * and ListedStreams read files back with 7-Zip, so the result is judged by a reader other than the
 * storage code.
 */
#include "DocumentFileTestSupport.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/TranslationStyleStore.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/storage/CompoundFile.h"

#include <stdlib.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <utility>

namespace editor::testing {

// Shifts out the low byte first whatever the machine's own byte order: 0x01020304 is appended as
// 04 03 02 01.
Bytes& Bytes::U32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes_ += static_cast<char>((value >> shift) & 0xFF);
    return *this;
}

// Appends the low byte of each unit, then the high byte, then two zero bytes: u"A" becomes 41 00
// 00 00. A surrogate pair goes through as two separate units.
Bytes& Bytes::Z(std::u16string_view text)
{
    for (const char16_t unit : text) {
        bytes_ += static_cast<char>(unit & 0xFF);
        bytes_ += static_cast<char>(unit >> 8);
    }
    bytes_ += std::string(2, '\0');
    return *this;
}

Bytes& Bytes::Raw(std::string_view bytes)
{
    bytes_ += bytes;
    return *this;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails. Position settings
// are printed as a count, so two values that differ only inside pos print alike.
void PrintTo(const SentenceContent& content, std::ostream* out)
{
    *out << "{" << std::string(content.source.begin(), content.source.end()) << " | "
         << std::string(content.translation.begin(), content.translation.end()) << " ends " << content.srcEnd << ","
         << content.trgEnd << " flags " << int(content.flags) << "," << int(content.flags2) << " pos "
         << content.pos.size() << " dict " << content.dictSources << "}";
}

namespace {

// The second number of a pair is a length, not an end: a range starting at 1 with length 5 prints
// as "(1,5)".
std::string Ranges(const std::vector<client::TextRange>& ranges)
{
    std::string text;
    for (const client::TextRange& range : ranges)
        text += "(" + std::to_string(range.start) + "," + std::to_string(range.length) + ")";
    return text;
}

} // namespace

// Dictionary entries are flattened into one string so that SentenceContent can use its defaulted
// comparison. An entry with ranges (0,3) and (0,4) and attributes 7, 3, 1, 2 becomes "[(0,3)(0,4)
// 7,3,1,2]"; one without attributes closes right after its ranges, so the two kinds cannot compare
// equal.
std::vector<SentenceContent> ContentOf(const TranslatorAssistantDoc& document)
{
    std::vector<SentenceContent> contents;
    const SentenceDatabase& database = document.database;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        std::string dict;
        for (const client::DictSourceEntry& entry : sentence.GetDictSourceInfo()) {
            dict += "[" + Ranges(entry.SourceRanges()) + Ranges(entry.TargetRanges());
            if (entry.HasAttributes())
                dict += " " + std::to_string(entry.GetDictID()) + "," + std::to_string(entry.GetDictWordLen()) + "," +
                        std::to_string(entry.GetSrcPOS()) + "," + std::to_string(entry.GetTrgPOS());
            dict += "]";
        }
        contents.push_back({sentence.GetSrcText(), sentence.GetTrgText(), sentence.GetSrcEnd(), sentence.GetTrgEnd(),
                            sentence.flags, sentence.flags2, sentence.GetPOSSettings(), dict});
    }
    return contents;
}

void DocumentFileTest::SetUp()
{
    // SUCCEEDED also accepts S_FALSE, which COM returns when the thread is already initialized and
    // which needs a matching CoUninitialize just as S_OK does.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    enJa = client::testing::TestTranslationEngine::Create();
    enJa->defaults = {{u"Speed", u"1"}};
    jaEn = client::testing::TestTranslationEngine::Create();
    jaEn->defaults = {{u"Speed", u"2"}};
    // The order matters: the specifications below take index 0 for English to Japanese and index 1
    // for Japanese to English.
    state.engines = {{kEnJaEngine, u"1", u"English to Japanese", client::testing::Starts(enJa)},
                     {kJaEnEngine, u"1", u"Japanese to English", client::testing::Starts(jaEn)}};
    server.emplace(state);
    enJa->specification = client::testing::MakeTestSpecification(state.engines[0]);
    jaEn->specification = client::testing::MakeTestSpecification(state.engines[1]);
    // Speed is 3 here but 1 in the engine's defaults, so a test can tell the style's value from
    // the default.
    StoreStyle("Formal", {{u"Speed", u"3"}, {u"Style", u"Formal"}});
    GetErrorLoggingWindow().Clear();
    GetDocumentHooks() = {};
}

// Hooks go first because they may refer to a test's own objects, and the locator server is
// destroyed while COM is still running.
void DocumentFileTest::TearDown()
{
    GetDocumentHooks() = {};
    server.reset();
    CoUninitialize();
}

void DocumentFileTest::StoreStyle(const std::string& name, std::map<std::u16string, std::u16string> values)
{
    auto prefs = client::testing::TestPreferences::Create();
    prefs->values = std::move(values);
    // The key is the engine's name, a space and its version "1", as registered in SetUp, so styles
    // stored here belong to the English-to-Japanese engine.
    client::WriteTranslationStyle("Quillmark E to J Translation Engine 1", name,
                                  static_cast<IPersistStream*>(prefs.Get()));
}

// The flags are set by index 0 to 2, so the document must not already hold sentences of its own.
void DocumentFileTest::FillThreeSentences(TranslatorAssistantDoc& document)
{
    SentenceDatabase& database = document.database;
    // The ranges cover "One" and "Ichi" without their periods.
    database.AppendSentence({u"One.", u"Ichi.", {client::DictSourceEntry({0, 3}, {0, 4}, 7, 3, 1, 2)}, {{0, 3, u"Noun"}}});
    database.AppendSentence({u" Two.", u"", {}, {}});
    // The source range starts at 1 to pass over the leading space and covers "Three"; this entry
    // takes lists of ranges and a nested entry instead of attribute numbers.
    database.AppendSentence({u" Three.", u"San.", {client::DictSourceEntry({{1, 5}}, {{0, 3}}, client::DictSourceEntry())}, {}});
    database.GetSentence(0).flags = SentenceInfo::kMachineTranslated | SentenceInfo::kLocked;
    database.GetSentence(0).flags2 = SentenceInfo::kUserSentenceEnd;
    database.GetSentence(1).flags = SentenceInfo::kBookMarked | SentenceInfo::kNeedsTranslation;
    database.GetSentence(1).flags2 = 0;
    database.GetSentence(2).flags = SentenceInfo::kEndsUnchecked | SentenceInfo::kUseSourceAsTranslation |
                                    SentenceInfo::kPostEdited | SentenceInfo::kSourceChangedAfterTranslation;
    database.GetSentence(2).flags2 = 0;
    document.dictionaryTable.Add("UserDict", 7);
    document.dictionaryTable.Add("Tech", 12);
    document.sourceFont.height = -12;
    document.sourceFont.weight = 400;
    document.sourceFont.charSet = 128;
    document.sourceFont.faceName = u"Mincho";
    // Names the style that SetUp stored for this engine.
    document.SetCurrentOptionName(kEnJa, "Formal");
}

void DocumentFileTest::WriteStreams(const std::filesystem::path& path,
                                    const std::map<std::u16string, std::string>& streams)
{
    // In transacted mode the streams become part of the file only at the Commit below; an early
    // return from a failed assertion drops them.
    com::ComPtr<IStorage> root =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED);
    for (const auto& [name, bytes] : streams) {
        com::ComPtr<IStream> stream;
        ASSERT_EQ(root->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     stream.ReleaseAndGetAddressOf()),
                  S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

std::map<std::string, std::string> DocumentFileTest::ExtractedStreams(const std::filesystem::path& path)
{
    const std::filesystem::path target = folder / "extracted";
    // Clears an earlier extraction, whose streams would otherwise show up in this result.
    std::filesystem::remove_all(target);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    base::Process process =
        base::Process::Start("7zz", {"x", "-y", "-bso0", "-bsp0", "-o" + target.string(), path.string()});
    // ASSERT macros need a void function, so a failed extraction is recorded here and the function
    // goes on.
    EXPECT_EQ(process.Wait(), std::optional<int>(0));
    std::map<std::string, std::string> streams;
    for (const auto& entry : std::filesystem::directory_iterator(target))
        streams[entry.path().filename().string()] = ReadWholeFile(entry.path());
    return streams;
}

std::vector<std::string> DocumentFileTest::ListedStreams(const std::filesystem::path& path)
{
    const std::filesystem::path listing = folder / "listing.txt";
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The paths are passed as the shell's $0 and $1 rather than pasted into the command, so spaces
    // or quotes in them need no escaping.
    base::Process process = base::Process::Start(
        "/bin/sh", {"-c", "7zz l -slt -- \"$0\" > \"$1\"", path.string(), listing.string()});
    EXPECT_EQ(process.Wait(), std::optional<int>(0));
    std::vector<std::string> names;
    std::istringstream lines(ReadWholeFile(listing));
    // Removed at once so that the listing is not counted among the folder's files.
    std::filesystem::remove(listing);
    bool archive = true;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("Path = "))
            continue;
        // The first path is the archive's own.
        if (!std::exchange(archive, false))
            names.push_back(line.substr(7));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::u16string> DocumentFileTest::LogLines() const
{
    return GetErrorLoggingWindow().Lines();
}

} // namespace editor::testing
