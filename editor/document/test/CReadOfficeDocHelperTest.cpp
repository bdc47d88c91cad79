/*
 * Checks how documents become text through an outside converter, with small shell scripts taking
 * the converter's place so that its arguments, output, exit and speed can be chosen per test. A
 * script is written into the fixture's temporary folder, its path goes to the reader, and ReadText
 * runs it on a document from the same folder. RTF content takes another path and needs no
 * converter. Two tests use the real programs instead and fail, not skip, where abiword or antiword
 * is missing.
 */
#include "Word97File.h"

#include "editor/document/CReadOfficeDocHelper.h"

#include "platform/base/Process.h"
#include "platform/base/test/TempFolder.h"

#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace editor {
namespace {

using namespace std::chrono_literals;

class OfficeText : public ::testing::Test {
protected:
    // A converter standing in for antiword: a shell script with the given body.
    std::string Converter(const std::string& name, const std::string& body)
    {
        const std::filesystem::path path = folder / name;
        Write(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        // The script can be run only once the owner's execute bit is set, so the path is handed
        // out after the chmod.
        return path.string();
    }

    std::filesystem::path Write(const std::filesystem::path& path, const std::string& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. A script still open for writing could not be executed, and a document could
        // be read half written.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempFolder folder;
};

TEST_F(OfficeText, TheConverterGetsAFixedArgumentVectorAndItsUtf8IsTheText)
{
    // The script prints its arguments, one to a line, then a Japanese word.
    CReadOfficeDocHelper reader(Converter("print-arguments", R"(printf '%s\n' "$@"; printf '日本語')"));
    ASSERT_TRUE(reader.IsOfficeInstalled());
    // The name holds a blank, a semicolon and a command substitution. A shell would split or
    // expand it; the expected text has it unchanged as the one argument after -w 0. The content
    // does not start as RTF, so the converter is used.
    const std::filesystem::path document = Write(folder / "a b;$(x).doc", "\xD0\xCF\x11\xE0 not RTF");
    std::u16string text;
    ASSERT_TRUE(reader.ReadText(document, text, OfficeDocumentKind::kWord));
    EXPECT_EQ(text, u"-m\nUTF-8.txt\n-w\n0\n" + document.u16string() + u"\n日本語");
}

TEST_F(OfficeText, ARelativeNameStartingWithADashIsNoOption)
{
    // The loop leaves the last argument in $last, which is where the document's path stands.
    CReadOfficeDocHelper reader(Converter("print-last", R"(for a; do last=$a; done; printf '%s' "$last")"));
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working directory belongs to the whole process. It has to be the folder here, so that
    // the bare name "-w.doc" finds the file.
    std::filesystem::current_path(folder.Path());
    Write("-w.doc", "binary");
    std::u16string text;
    const bool read = reader.ReadText("-w.doc", text, OfficeDocumentKind::kByExtension);
    // Restored before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // later tests in a folder that is about to go.
    std::filesystem::current_path(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(text, u"./-w.doc");
}

TEST_F(OfficeText, AConverterThatFailsHangsOrPrintsBadBytes)
{
    const std::filesystem::path document = Write(folder / "report.doc", "binary");
    struct Case {
        const char* what;
        std::string body;
        bool read;
        std::u16string text;
        std::chrono::milliseconds timeLimit = CReadOfficeDocHelper::kDefaultTimeLimit;
    };
    // The hanging case uses exec so that sleep replaces the shell and the process killed after 200
    // ms is the sleeper itself. In the invalid UTF-8 case the octal escapes give the bytes FF and
    // C0, neither of which can occur in UTF-8; each becomes one U+FFFD and the letters around them
    // stay.
    const Case cases[] = {
        {"a non-zero exit", "printf 'half'; exit 1", false, u""},
        {"a crash", "kill -SEGV $$", false, u""},
        {"a hang, killed at the time limit", "exec sleep 30", false, u"", 200ms},
        {"invalid UTF-8", R"(printf 'a\377b\300')", true, u"a\uFFFDb\uFFFD"},
        {"no output", "exit 0", true, u""},
    };
    // Numbers the scripts converter0, converter1 and so on, so no case overwrites another's
    // script.
    int n = 0;
    for (const Case& c : cases) {
        CReadOfficeDocHelper reader(Converter("converter" + std::to_string(n++), c.body), c.timeLimit);
        // A marker value: a failed read must leave the caller's text as it was, even when the
        // converter had already printed "half". A successful read with no output must replace it
        // by the empty text.
        std::u16string text = u"before";
        EXPECT_EQ(reader.ReadText(document, text, OfficeDocumentKind::kWord), c.read) << c.what;
        EXPECT_EQ(text, c.read ? c.text : u"before") << c.what;
    }
}

TEST_F(OfficeText, WithoutTheConverterWordFilesAreNotReadButRtfFilesAre)
{
    CReadOfficeDocHelper reader("no-such-converter-anywhere");
    EXPECT_FALSE(reader.IsOfficeInstalled());
    // A full path to a file that does not exist counts as not installed too, just like an unknown
    // bare name.
    EXPECT_FALSE(CReadOfficeDocHelper((folder / "missing").string()).IsOfficeInstalled());
    std::u16string text;
    EXPECT_FALSE(reader.ReadText(Write(folder / "report.doc", "binary"), text, OfficeDocumentKind::kWord));
    // An RTF file is read by its content, whatever its extension says.
    for (const char* name : {"letter.rtf", "letter.doc", "LETTER.RTF"}) {
        ASSERT_TRUE(reader.ReadText(Write(folder / name, "{\\rtf1\\ansi Dear \\u26085?.\\par}"), text,
                                    OfficeDocumentKind::kByExtension))
            << name;
        EXPECT_EQ(text, u"Dear 日.\n") << name;
    }
}

TEST_F(OfficeText, ExcelAndPowerPointFilesAreNotRead)
{
    // This converter succeeds on any input, so a refusal below comes from the reader and not from
    // the script.
    CReadOfficeDocHelper reader(Converter("reads-anything", "printf 'text'"));
    std::u16string text;
    // The upper-case extension shows that letter case does not matter when the kind is taken from
    // the name.
    EXPECT_FALSE(reader.ReadText(Write(folder / "sheet.XLS", "x"), text, OfficeDocumentKind::kByExtension));
    EXPECT_FALSE(reader.ReadText(Write(folder / "slides.ppt", "x"), text, OfficeDocumentKind::kByExtension));
    EXPECT_FALSE(reader.ReadText(folder / "report.doc", text, OfficeDocumentKind::kExcel));
    EXPECT_FALSE(reader.ReadText(folder / "report.doc", text, OfficeDocumentKind::kPowerPoint));
    // An extension of none of the Office kinds still goes to the converter, whose output comes
    // back.
    EXPECT_TRUE(reader.ReadText(Write(folder / "notes.txt", "x"), text, OfficeDocumentKind::kByExtension));
    EXPECT_EQ(text, u"text");
}

TEST_F(OfficeText, AMissingOrEmptyFileIsNotRead)
{
    CReadOfficeDocHelper reader(Converter("reads-anything", "printf 'text'"));
    std::u16string text;
    EXPECT_FALSE(reader.ReadText(folder / "missing.doc", text, OfficeDocumentKind::kWord));
    // The script would print "text" even for this file, so an empty document has to be refused by
    // the reader itself.
    EXPECT_FALSE(reader.ReadText(Write(folder / "empty.doc", ""), text, OfficeDocumentKind::kWord));
}

// The words of a text, white space of any kind between them.
std::vector<std::u16string> Words(const std::u16string& text)
{
    std::vector<std::u16string> words;
    std::u16string word;
    // The blank added at the end closes the last word, so the loop needs no extra step after it.
    for (char16_t c : text + u" ") {
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || c == u'\u00a0';
        if (!space) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no specified content; clearing it makes the next word start
            // empty.
            word.clear();
        }
    }
    return words;
}

// Pages of a manual that Debian installs, made into RTF and "Word" files by AbiWord (whose
// Word export is RTF too): each reads as the words of AbiWord's own text export.
TEST_F(OfficeText, FilesAbiWordMadeFromRealPagesGiveAbiWordsOwnText)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("abiword").isEmpty()) << "abiword is needed";
    const std::filesystem::path manual = "/usr/share/doc/libgsf-1-dev/html/gsf";
    CReadOfficeDocHelper reader;
    for (const char* page : {"index.html", "gsf-MS-OLE2.html", "gsf-Input-from-unstructured-files.html"}) {
        ASSERT_TRUE(std::filesystem::exists(manual / page)) << manual / page;
        // Working on a copy keeps the outputs in the temporary folder: index.html there becomes
        // index.txt, index.rtf and index.doc beside it.
        const std::filesystem::path copy = folder / page;
        std::filesystem::copy_file(manual / page, copy);
        std::map<std::string, std::u16string> made;
        for (const char* kind : {"txt", "rtf", "doc"}) {
            const std::filesystem::path output = std::filesystem::path(copy).replace_extension(kind);
            base::Process abiword =
                base::Process::Start("abiword", {std::string("--to=") + kind, copy.string(), "-o", output.string()});
            ASSERT_EQ(abiword.Wait(60000), 0) << page << " to " << kind;
            if (std::string(kind) == "txt") {
                std::ifstream file(output, std::ios::binary);
                made[kind] = QString::fromUtf8(QByteArray::fromStdString(std::string(
                                                   std::istreambuf_iterator<char>(file), {})))
                                 .toStdU16String();
            } else {
                ASSERT_TRUE(reader.ReadText(output, made[kind], OfficeDocumentKind::kByExtension)) << output;
            }
        }
        // Without this, three empty results would compare equal and the test would pass on
        // nothing.
        ASSERT_FALSE(made["txt"].empty()) << page;
        EXPECT_EQ(Words(made["rtf"]), Words(made["txt"])) << page;
        EXPECT_EQ(Words(made["doc"]), Words(made["txt"])) << page;
    }
}

TEST_F(OfficeText, AWord97FileOfOneUnicodePieceIsReadThroughAntiword)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("antiword").isEmpty()) << "antiword is needed";
    // Each \r ends a paragraph in the file and comes back as \n. The expected texts also begin
    // with one newline that is not in the input.
    const struct {
        const char* name;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {"english.doc", u"Tea is served at four.\rThe second paragraph.\r",
         u"\nTea is served at four.\nThe second paragraph.\n"},
        {"japanese.doc", u"お茶は四時に出ます。\r二つ目の段落。\r", u"\nお茶は四時に出ます。\n二つ目の段落。\n"},
    };
    CReadOfficeDocHelper reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / c.name;
        // A fatal assertion inside the helper returns only from the helper; this wrapper ends the
        // test too.
        ASSERT_NO_FATAL_FAILURE(testing::WriteWord97(path, c.text));
        std::u16string text;
        ASSERT_TRUE(reader.ReadText(path, text, OfficeDocumentKind::kWord));
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace
} // namespace editor
