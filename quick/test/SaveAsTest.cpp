// Save As: the HTML page in both layouts, the two text forms, the escaping of what goes into
// the page, writing through a new file so that a failed write leaves the old one, and the
// window's command with its dialog, its choice of form and its fonts.
#include "quick/SourceAndTranslationWriter.h"
#include "quick/test/WindowFixture.h"

#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/test/TempFolder.h"
#include "platform/textkit/core/FontSpecification.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <vector>

namespace quick {
namespace {

using testing::WindowFixture;

// The message boxes shown while the object lives, each with whether the file named existed
// then.
class BoxCapture {
public:
    // The hook captures this, so the object must stay where it is while the hook is set. It
    // answers IDOK at once, so no box waits for a user.
    explicit BoxCapture(std::filesystem::path watched = {}) : watched_(std::move(watched))
    {
        previous_ = ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& box) {
            shown.push_back(box);
            // Looked up inside the hook, at the moment the box would appear, because a check after
            // the call could not tell the order of writing and telling. Without a watched path the
            // answer is false.
            fileExisted.push_back(!watched_.empty() && std::filesystem::exists(watched_));
            return ui::IDOK;
        });
    }
    // Puts back the hook that was there before, so captures can be nested as long as they end in
    // reverse order.
    ~BoxCapture() { ui::SetMessageBoxHook(previous_); }

    std::vector<ui::MessageBoxRequest> shown;
    std::vector<bool> fileExisted;

private:
    std::filesystem::path watched_;
    ui::MessageBoxHook previous_;
};

// Builds a string from byte values, zeros included. A plain literal turned into std::string would
// stop at its first zero, and UTF-16 text is full of them.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Names without their folder, not looking into subfolders. The order is whatever the directory
// gives, so callers compare a count or a list of one.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    return files;
}

TEST(SaveAsHtml, EscapesEveryCharacterThatWouldBeMarkup)
{
    // "&amp;" has to become "&amp;amp;": text that looks escaped already is escaped again, so the
    // page shows what the user typed. The "&" that an escape itself brings in is left alone, so
    // "<" gives "&lt;" and not "&amp;lt;". The apostrophe passes unchanged.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},
        {u"plain 日本語", u"plain 日本語"},
        {u"a & b", u"a &amp; b"},
        {u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
        {u"say \"hi\"", u"say &quot;hi&quot;"},
        {u"&amp;", u"&amp;amp;"},
        {u"it's", u"it's"},
        {u"\"><img src=x>", u"&quot;&gt;&lt;img src=x&gt;"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeHtml(text), escaped) << QString::fromStdU16String(text).toStdString();
}

TEST(SaveAsHtml, SideBySideWithFontsIsOneRowOfTwoCells)
{
    client::testing::LanguageScope english{0};
    const std::string expected = "<html>\r\n"
                                 "<head>\r\n"
                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                 "<title>Quillmark K MAX 2005 Glance</title>\r\n"
                                 "</head>\r\n"
                                 "<body>\r\n"
                                 "<table border=\"1\" width=\"100%\" height=\"0\">\r\n"
                                 "  <tr>\r\n"
                                 "    <td width=\"50%\" valign=\"top\">\r\n"
                                 "    <font face=\"Sans &amp; &quot;Co&quot;\">\r\n"
                                 "    a<br>b<br>1 &lt; 2\r\n"
                                 "    </font>\r\n"
                                 "    </td>\r\n"
                                 "    <td width=\"50%\" valign=\"top\">\r\n"
                                 "    <font face=\"明朝\">\r\n"
                                 "    赤い狐。\r\n"
                                 "    </font>\r\n"
                                 "    </td>\r\n"
                                 "  </tr>\r\n"
                                 "</table>\r\n"
                                 "</body>\r\n"
                                 "</html>\r\n";
    // "\n" and "\r\n" each become one <br>, so the three source lines give two breaks. The font
    // name is escaped as well, since it stands inside a quoted attribute where its own quotes
    // would end the value.
    EXPECT_EQ(TranslationHtml(u"a\nb\r\n1 < 2", u"赤い狐。", u"Sans & \"Co\"", u"明朝", true), expected);
}

TEST(SaveAsHtml, StackedWithoutFontsIsTwoRowsOfOneCell)
{
    client::testing::LanguageScope japanese{1};
    const std::string expected = "<html>\r\n"
                                 "<head>\r\n"
                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                 "<title>Quillmark K MAX 2005 グランス</title>\r\n"
                                 "</head>\r\n"
                                 "<body>\r\n"
                                 "<table border=\"1\" width=\"100%\" height=\"0\">\r\n"
                                 "  <tr>\r\n"
                                 "    <td width=\"100%\" height=\"0\">\r\n"
                                 "    Red fox.\r\n"
                                 "    </td>\r\n"
                                 "  </tr>\r\n"
                                 "  <tr>\r\n"
                                 "    <td width=\"100%\" height=\"0\">\r\n"
                                 "    \r\n"
                                 "    </td>\r\n"
                                 "  </tr>\r\n"
                                 "</table>\r\n"
                                 "</body>\r\n"
                                 "</html>\r\n";
    // An empty font name drops the font lines altogether. An empty translation still gets its row,
    // holding just the indentation, so the table keeps its shape.
    EXPECT_EQ(TranslationHtml(u"Red fox.", u"", u"", u"", false), expected);
}

TEST(SaveAsText, Utf16HasItsMarkAndCRLFLineEnds)
{
    // After the mark FF FE, each unit has its low byte first. The lone "\n" becomes CR LF, the
    // lone "\r" stays single and "\r\n" is not doubled. Two line ends part the source from the
    // translation. U+8D64 is written 64 8D, and the emoji takes two units, D83D and DE00.
    const std::string expected = Bytes({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0, '\r', 0, 'c', 0, '\r', 0, '\n',
                                        0, 'd', 0, '\r', 0, '\n', 0, '\r', 0, '\n', 0, 0x64, 0x8D, 0x00, 0x4E, '\r',
                                        0, '\n', 0, 0x3D, 0xD8, 0x00, 0xDE});
    EXPECT_EQ(TranslationText(u"a\nb\rc\r\nd", u"赤一\n😀", TextFileForm::Utf16), expected);
}

TEST(SaveAsText, ShiftJISWritesQuestionMarksForWhatItCannotHold)
{
    struct Case {
        std::u16string source, translation;
        std::string bytes;
        bool replaced;
    };
    // A pair of surrogates counts as one character and gives one "?", and a lone surrogate gives
    // one too. Half-width katakana does fit, as the single byte B1. With both texts empty, the two
    // line ends between them remain.
    const Case cases[] = {
        {u"a\nb", u"日本", "a\r\nb\r\n\r\n" + Bytes({0x93, 0xFA, 0x96, 0x7B}), false},
        {u"", u"", "\r\n\r\n", false},
        {u"caf\u00E9", u"ｱ", "caf?\r\n\r\n" + Bytes({0xB1}), true},
        {u"x😀y", u"\xD800", "x?y\r\n\r\n?", true},
        {u"한", u"z\xDC00", "?\r\n\r\nz?", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the call has to write the flag in both
        // directions; leaving it untouched fails the check.
        bool replaced = !c.replaced;
        EXPECT_EQ(TranslationText(c.source, c.translation, TextFileForm::ShiftJIS, &replaced), c.bytes)
            << QString::fromStdU16String(c.source).toStdString();
        EXPECT_EQ(replaced, c.replaced) << QString::fromStdU16String(c.source).toStdString();
    }
}

class SaveAsFile : public ::testing::Test {
protected:
    TempFolder folder;
    client::testing::LanguageScope english{0};
};

TEST_F(SaveAsFile, EachFormIsWrittenAndReplacesAnOldFile)
{
    const std::filesystem::path page = folder / "saved.htm";
    // An old file is already in place, so the first write has to replace one and not just create
    // one.
    WriteWholeFile(page, "old contents that are longer than nothing");
    BoxCapture boxes;
    ASSERT_TRUE(WriteTranslationHtml(page, u"Red fox.", u"赤い狐。", u"", u"", true));
    EXPECT_EQ(ReadWholeFile(page), TranslationHtml(u"Red fox.", u"赤い狐。", u"", u"", true));
    const std::filesystem::path text = folder / "saved.txt";
    ASSERT_TRUE(WriteTranslationText(text, u"Red fox.", u"赤い狐。", TextFileForm::Utf16));
    EXPECT_EQ(ReadWholeFile(text).substr(0, 4), Bytes({0xFF, 0xFE, 'R', 0}));
    // Written over the UTF-16 file on purpose. That one has 34 bytes (2 for the mark, 16, 8 and 8)
    // and this one 20 (8, 4 and 8), so the comparison of the whole file would show any tail left
    // from the longer text.
    ASSERT_TRUE(WriteTranslationText(text, u"Red fox.", u"赤い狐。", TextFileForm::ShiftJIS));
    EXPECT_EQ(ReadWholeFile(text), "Red fox.\r\n\r\n" + Bytes({0x90, 0xD4, 0x82, 0xA2, 0x8C, 0xCF, 0x81, 0x42}));
    EXPECT_TRUE(boxes.shown.empty());
    // The page and the text file, which was written twice under one name. A third entry would be a
    // working file that was not renamed or removed.
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u) << "no new file is left beside them";
}

TEST_F(SaveAsFile, AReadOnlyTargetIsAWriteErrorAndStaysAsItWas)
{
    const std::filesystem::path target = folder / "kept.txt";
    WriteWholeFile(target, "old");
    // Mode 0444 does not by itself prevent a rename over the file, which needs write permission on
    // the folder. With writing through a new file, the refusal therefore has to come from a look
    // at the target itself.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    BoxCapture boxes;
    EXPECT_FALSE(WriteTranslationText(target, u"new", u"新", TextFileForm::Utf16));
    EXPECT_FALSE(WriteTranslationHtml(target, u"new", u"新", u"", u"", true));
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const ui::MessageBoxRequest& box : boxes.shown) {
        EXPECT_EQ(box.text, "Write Error.");
        EXPECT_EQ(box.caption, "Quillmark K MAX 2005 Glance");
        // The type also carries the buttons, so the mask picks out the icon bits before the
        // comparison.
        EXPECT_EQ(box.type & ui::MB_ICONMASK, ui::MB_ICONWARNING);
        EXPECT_EQ(box.owner, nullptr);
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{"kept.txt"});
}

TEST_F(SaveAsFile, AWriteFailingMidwayLeavesTheOldFile)
{
    const std::filesystem::path target = folder / "kept.htm";
    WriteWholeFile(target, "old");
    // One byte a character in UTF-8, so the page is over 1 MiB, well past the 64 KiB limit set
    // below.
    const std::u16string megabyte(1 << 20, u'x');
    BoxCapture boxes;
    // Starts as true, so the check that it is false passes only if the write reported failure.
    bool written = true;
    {
        // Files may grow to 64 KiB here: the write of the new file fails part of the way.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
        // error, which is the failure wanted here.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Just the soft limit is lowered. The hard one stays as it was, so an ordinary process may
        // raise the soft limit again afterwards.
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        written = WriteTranslationHtml(target, megabyte, u"", u"", u"", true);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The limit and the handler are back before the checks run, so reading the files and
        // reporting a failure happen under normal conditions.
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Write Error.");
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{"kept.htm"});
}

TEST_F(SaveAsFile, AMissingFolderIsAWriteErrorInTheInterfaceLanguage)
{
    // Laid over the fixture's English scope, so the message and caption must follow the language
    // in force at the time of the write.
    client::testing::LanguageScope japanese{1};
    BoxCapture boxes;
    EXPECT_FALSE(WriteTranslationText(folder / "no such folder" / "a.txt", u"a", u"b", TextFileForm::ShiftJIS));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "ファイルの書き込みに失敗しました。");
    EXPECT_EQ(boxes.shown[0].caption, "Quillmark K MAX 2005 グランス");
}

TEST_F(SaveAsFile, CharactersShiftJISCannotHoldAreToldAfterTheFileIsWritten)
{
    const std::filesystem::path target = folder / "lossy.txt";
    // The target does not exist yet, so finding it there when the box appears proves that the file
    // was written first.
    BoxCapture boxes(target);
    // Replaced characters are not a failure: the call returns true, the file is kept with "caf?"
    // in it, and the box is for information and not a warning.
    ASSERT_TRUE(WriteTranslationText(target, u"café", u"カフェ", TextFileForm::ShiftJIS));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdU16String(), CharactersReplacedText());
    EXPECT_EQ(boxes.shown[0].type & ui::MB_ICONMASK, ui::MB_ICONINFORMATION);
    EXPECT_TRUE(boxes.fileExisted[0]) << "told once the file is there";
    EXPECT_EQ(ReadWholeFile(target).substr(0, 4), "caf?");
    ASSERT_TRUE(WriteTranslationText(target, u"café", u"カフェ", TextFileForm::Utf16));
    EXPECT_EQ(boxes.shown.size(), 1u) << "UTF-16 holds every character";
}

// The window's command: its dialog, the form its choice gives, and the fonts of the page.
class SaveAsCommand : public WindowFixture {
protected:
    SaveAsCommand()
    {
        // Stands in for the user. The dialog's settings are recorded before Choose changes them,
        // so the path noted is the one the program proposed. Returning false cancels the dialog,
        // and that is the answer until a test sets choice.
        previousHook = ui::FileDialog::SetHook([this](ui::FileDialog& dialog) {
            dialogs.push_back({dialog.IsOpen(), dialog.DefaultExt(), dialog.Flags(), dialog.NameFilters(),
                               dialog.GetPathName()});
            if (!choice)
                return false;
            dialog.Choose(folder / choice->first, choice->second);
            return true;
        });
    }
    ~SaveAsCommand() override { ui::FileDialog::SetHook(previousHook); }

    // Stores a face under a language name, in the same binary form that the font preferences are
    // read in. It returns void because ASSERT_EQ leaves the function with a plain return.
    static void StoreFont(const char* language, const std::u16string& face)
    {
        textkit::LogFont font;
        font.height = -16;
        font.weight = textkit::kNormalWeight;
        font.faceName = face;
        const auto record = textkit::WriteLogFont(font);
        ASSERT_EQ(client::XQPrefsFile_FontPrefs().WriteBinary(language, record), ERROR_SUCCESS);
    }

    // Sets the panes' texts and saves with the dialog answered by `name` and type `filter`.
    std::string SaveWith(const std::string& name, int filter)
    {
        Window().SetSourceText(u"Red fox.\nBlue sky.");
        // A translation still running would disable the command and could write over the result
        // text set next, so it is stopped first.
        window->StopTranslation();
        window->ResultPane()->SetPaneText(u"赤い狐。\n青い空。");
        choice = {name, filter};
        // Goes through the frame's command route as a menu choice does, so the routing is tested
        // along with the save. The file is then read back as bytes under the very name given.
        EXPECT_TRUE(ui::RunCommand(window->Frame()->Route(), ID_FILE_SAVE_AS, ui::CommandSource::Menu));
        return ReadWholeFile(folder / name);
    }

    struct SeenDialog {
        bool open;
        QString defaultExt;
        unsigned flags;
        QStringList filters;
        std::filesystem::path name;
    };
    std::vector<SeenDialog> dialogs;
    // The file name, joined to the temporary folder, and the number of the file type, counted from
    // 1 in the order the dialog lists them. Empty means that the user cancels.
    std::optional<std::pair<std::string, int>> choice;
    ui::FileDialog::Hook previousHook;
    TempFolder folder;
};

TEST_F(SaveAsCommand, TheDialogOffersThreeTypesInTheInterfaceLanguage)
{
    const std::pair<int, QStringList> cases[] = {
        {0, {"Web Page (*.htm;*.html) (*.htm  *.html)", "Shift-JIS Text (*.txt) (*.txt)", "Unicode Text (*.txt) (*.txt)"}},
        {1, {"Web ページ (*.htm;*.html) (*.htm  *.html)", "Shift-JIS テキスト (*.txt) (*.txt)",
             "Unicode テキスト (*.txt) (*.txt)"}},
        {2, {"Web Page (*.htm;*.html) (*.htm  *.html)", "Shift-JIS Text (*.txt) (*.txt)", "Unicode Text (*.txt) (*.txt)"}},
    };
    BoxCapture boxes;
    for (const auto& [language, filters] : cases) {
        client::testing::LanguageScope scope{language};
        // Emptied for each language, so the count of one below refers to this round alone. With
        // choice unset, each dialog is cancelled.
        dialogs.clear();
        Window().SaveAs();
        ASSERT_EQ(dialogs.size(), 1u);
        // False marks it as a dialog for saving. Language 2 has no names of its own in this table
        // and expects the English ones.
        EXPECT_FALSE(dialogs[0].open);
        EXPECT_EQ(dialogs[0].defaultExt, "htm");
        EXPECT_EQ(dialogs[0].flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
        EXPECT_EQ(dialogs[0].filters, filters) << language;
        EXPECT_TRUE(dialogs[0].name.empty());
    }
    EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "a cancelled dialog writes nothing";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SaveAsCommand, TheNamesExtensionDecidesTheFormAndTheTypeTheTextForm)
{
    struct Case {
        const char* name;
        int filter;
        std::string start;
    };
    // A web extension wins over the type, whatever its case: "b.HTML" is a page although type 2 is
    // Shift-JIS. For other names type 3 gives UTF-16 and types 1 and 2 give Shift-JIS, so "d.txt"
    // is text even with the web page type. The last extension counts, as "h.html.txt" shows, and
    // "g" is written without one being added.
    const Case cases[] = {
        {"a.htm", 1, "<html>\r\n"},          {"b.HTML", 2, "<html>\r\n"}, {"c.Htm", 3, "<html>\r\n"},
        {"d.txt", 1, "Red fox.\r\nBlue"},    {"e.txt", 2, "Red fox.\r\nBlue"},
        {"f.txt", 3, Bytes({0xFF, 0xFE, 'R', 0})}, {"g", 3, Bytes({0xFF, 0xFE, 'R', 0})},
        {"h.html.txt", 2, "Red fox.\r\nBlue"},
    };
    BoxCapture boxes;
    for (const Case& c : cases) {
        const std::string written = SaveWith(c.name, c.filter);
        // Compares as many bytes as the case lists, enough to tell the three forms apart.
        EXPECT_EQ(written.substr(0, c.start.size()), c.start) << c.name;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SaveAsCommand, ThePageHoldsBothTextsInTheFontsOfTheEnginesLanguages)
{
    StoreFont("English", u"Test Sans");
    StoreFont("Japanese", u"Test Mincho");
    // Turns the side-by-side layout off, so the page has two rows of one full-width cell, the
    // English source above the Japanese translation.
    GlancePrefFile().Set(kUseSplitterHandV, false);
    const std::string page = SaveWith("both.htm", 1);
    const std::string expectedCells = "  <tr>\r\n"
                                      "    <td width=\"100%\" height=\"0\">\r\n"
                                      "    <font face=\"Test Sans\">\r\n"
                                      "    Red fox.<br>Blue sky.\r\n"
                                      "    </font>\r\n"
                                      "    </td>\r\n"
                                      "  </tr>\r\n"
                                      "  <tr>\r\n"
                                      "    <td width=\"100%\" height=\"0\">\r\n"
                                      "    <font face=\"Test Mincho\">\r\n"
                                      "    赤い狐。<br>青い空。\r\n"
                                      "    </font>\r\n"
                                      "    </td>\r\n"
                                      "  </tr>\r\n";
    EXPECT_NE(page.find(expectedCells), std::string::npos) << page;
}

TEST_F(SaveAsCommand, WithoutAnEngineDescriptionThePageHasNoFontLines)
{
    // A font for English is stored all the same, so its absence from the page comes from the empty
    // engine description and not from a missing preference.
    StoreFont("English", u"Test Sans");
    // Replaces the fixture's window with one that has no engine description; the assertion below
    // makes sure of that before anything is saved.
    window = std::make_unique<MainWindow>(false, nullptr);
    window->CreateFrame();
    ASSERT_TRUE(window->GetEngineSpecification().IsEmpty());
    window->SetSourceText(u"Red fox.");
    choice = {"plain.htm", 1};
    BoxCapture boxes;
    window->SaveAs();
    const std::string page = ReadWholeFile(folder / "plain.htm");
    EXPECT_NE(page.find("    Red fox.\r\n"), std::string::npos);
    EXPECT_EQ(page.find("<font"), std::string::npos);
}

TEST_F(SaveAsCommand, IsDisabledWhileATranslationRuns)
{
    Window().SetSourceText(u"Red fox.");
    // Asks along the same route a menu uses before it opens. The inner check makes sure that
    // something on the route answered, since otherwise the item would just keep the state it was
    // created with.
    const auto enabled = [this] {
        ui::CmdUI item(ID_FILE_SAVE_AS);
        EXPECT_TRUE(window->Frame()->Route().OnCmdMsg({ID_FILE_SAVE_AS, ui::CommandRequest::Update, &item}));
        return item.Enabled();
    };
    EXPECT_TRUE(enabled());
    Translate();
    // Has to hold, or the next check would be looking at a finished translation. No events are
    // processed between the two.
    ASSERT_TRUE(window->IsTranslating());
    EXPECT_FALSE(enabled());
    window->StopTranslation();
    EXPECT_TRUE(enabled());
}

} // namespace
} // namespace quick
