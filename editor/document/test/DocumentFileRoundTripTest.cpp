// The document's compound file written and read back: every stream's bytes for a document
// of three sentences, as 7-Zip extracts them, and the reopened document equal to the saved
// one; saving by extension and the name proposed for a new document.
#include "DocumentFileTestSupport.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/PersistentImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/LayerStrings.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

// The 60-byte font record of the source font FillThreeSentences gives.
std::string MinchoRecord()
{
    // Five 32-bit fields make 20 bytes, the raw block 8, the face name 6 and the padding 26,
    // together 60. 0xFFFFFFF4 is -12 as a signed field. The raw block is built with an explicit
    // length because a string made from the bare literal would end at its first zero byte.
    Bytes record;
    record.U32(0xFFFFFFF4).U32(0).U32(0).U32(0).U32(400).Raw(std::string("\0\0\0\x80\0\0\0\0", 8)).Raw("Mincho");
    return record.Zeros(26).Get();
}

class DocumentFileRoundTripTest : public DocumentFileTest {};

TEST_F(DocumentFileRoundTripTest, EveryStreamHoldsItsFieldsToTheByte)
{
    TranslatorAssistantDoc document;
    LayoutView first("SideBySide");
    LayoutView second("Interlinear");
    document.AddView(first);
    document.AddView(second);
    ASSERT_TRUE(document.OnNewDocument());
    // The layouts are set again after OnNewDocument, so the names expected in LayoutInfo hold
    // whatever creating the document did to the attached views.
    first.layout = "SideBySide";
    second.layout = "Interlinear";
    FillThreeSentences(document);
    ASSERT_TRUE(document.OnSaveDocument(folder / "three.tad"));
    EXPECT_FALSE(document.IsModified());

    // The preferences are serialized from the live document after the save, not written out by
    // hand. Both engine streams must end in exactly these bytes, after the names that precede
    // them.
    const std::vector<BYTE> image = client::SavePersistentImage(document.TAEngineSuiteOwner::GetPreferences().Get());
    const std::string preferences(image.begin(), image.end());
    // Text streams are UTF-16 little-endian without a terminator: 16 characters give 32 bytes.
    // SentenceBoundaries holds the count, then the source ends, then the target ends, and each end
    // counts one extra position per earlier sentence. Source lengths 4, 5 and 7 give 4, 4+5+1=10
    // and 16+2=18; target lengths 5, 0 and 4 give 5, 6 and 11. The empty second translation
    // therefore still has its own end. The two SentenceInfoState streams hold a count and one byte
    // per sentence.
    const std::map<std::string, std::string> expected = {
        {"SrcText", Bytes().Raw(std::string("O\0n\0e\0.\0 \0T\0w\0o\0.\0 \0T\0h\0r\0e\0e\0.\0", 32)).Get()},
        {"TrgText", Bytes().Raw(std::string("I\0c\0h\0i\0.\0S\0a\0n\0.\0", 18)).Get()},
        {"TranslationEngineInfo3", Bytes().Z(u"English to Japanese").Z(kEnJaEngine).Raw(preferences).Get()},
        {"TranslationEngineInfo", Bytes().Z(u"Quillmark E to J Translation Engine 1").Raw(preferences).Get()},
        {"SentenceBoundaries", Bytes().U32(3).U32(4).U32(10).U32(18).U32(5).U32(6).U32(11).Get()},
        {"POSSettingsInfo", Bytes().U32(0).U32(1).U32(0).U32(3).Z(u"Noun").U32(0xFFFFFFFF).Get()},
        {"DictionarySourceInfo", Bytes()
                                     .U32(0).U32(1)
                                     .U32(1).U32(0).U32(3).U32(1).U32(0).U32(4).U32(16).U32(7).U32(3).U32(1).U32(2)
                                     .U32(2).U32(1)
                                     .U32(1).U32(1).U32(5).U32(1).U32(0).U32(3).U32(0)
                                     .U32(0xFFFFFFFF)
                                     .Get()},
        {"SentenceInfoState", Bytes().U32(3).Raw("\x06\x60\x99").Get()},
        {"SentenceInfoState2", Bytes().U32(3).Raw(std::string("\1\0\0", 3)).Get()},
        {"LayoutInfo", Bytes().Raw(MinchoRecord()).Zeros(60).U32(2).Z(u"SideBySide").Z(u"Interlinear").Get()},
        {"DictionaryNames", Bytes().U32(2).U32(2).Z(u"UserDict").Z(u"Tech").U32(7).U32(12).Get()},
        {"TranslationStyleName", Bytes().Z(u"Formal").Get()},
    };
    // Without this check an empty image would let both engine streams match with nothing after
    // their names.
    EXPECT_FALSE(preferences.empty());
    EXPECT_EQ(ExtractedStreams(folder / "three.tad"), expected);
    // The map yields its keys in byte order, so ListedStreams has to return the names in that
    // order too. An additional or absent stream fails here as well.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : expected)
        names.push_back(name);
    EXPECT_EQ(ListedStreams(folder / "three.tad"), names);
    // The views are declared after the document and so are destroyed before it; they are detached
    // while both sides still exist.
    for (ui::View* view : {static_cast<ui::View*>(&first), static_cast<ui::View*>(&second)})
        document.RemoveView(*view);
}

TEST_F(DocumentFileRoundTripTest, TheReopenedDocumentEqualsTheSavedOne)
{
    std::vector<SentenceContent> saved;
    {
        // The saving document lives only in this block, so it is gone before the file is opened
        // again. Its content is kept outside for the comparison.
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        FillThreeSentences(document);
        saved = ContentOf(document);
        ASSERT_TRUE(document.OnSaveDocument(folder / "three.tad"));
    }
    TranslatorAssistantDoc reopened;
    // The view starts with a layout other than the expected one and is attached before the open,
    // so the later check for SideBySide proves that opening changed it.
    LayoutView view("Interlinear");
    reopened.AddView(view);
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "three.tad"));
    EXPECT_EQ(ContentOf(reopened), saved);
    EXPECT_EQ(reopened.dictionaryTable.Names(), (std::vector<std::string>{"UserDict", "Tech"}));
    EXPECT_EQ(reopened.dictionaryTable.IDs(), (std::vector<std::int32_t>{7, 12}));
    EXPECT_EQ(reopened.storedStyleName, "Formal");
    EXPECT_EQ(reopened.GetCurrentOptionName(kEnJa), "Formal");
    // FillThreeSentences gave the saved document a Mincho source font, yet the reopened one has a
    // default LogFont: the record stored in the file does not win over the preferences.
    EXPECT_TRUE(LogFontsEqual(reopened.sourceFont, textkit::LogFont{})) << "the font preferences apply";
    EXPECT_EQ(view.layout, "SideBySide") << "every view takes the default layout";
    EXPECT_TRUE(reopened.ownPreferences);
    EXPECT_FALSE(reopened.engineInErrorState);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(alerts.shown.empty());
    // Saved again unchanged, the file holds the same content; the engine streams now also
    // carry the markup mode the open wrote into the preferences.
    std::map<std::string, std::string> before = ExtractedStreams(folder / "three.tad");
    ASSERT_TRUE(reopened.OnSaveDocument(folder / "three.tad"));
    reopened.RemoveView(view);
    std::map<std::string, std::string> after = ExtractedStreams(folder / "three.tad");
    // LayoutInfo is left out too, because the first save had no view and the Mincho font, while
    // the second has one view and the font from the preferences. Requiring erase to return 1 still
    // proves that the second save wrote each of these streams.
    for (const char* changed : {"LayoutInfo", "TranslationEngineInfo3", "TranslationEngineInfo"}) {
        EXPECT_EQ(after.erase(changed), 1u) << changed;
        before.erase(changed);
    }
    EXPECT_EQ(after, before);
}

TEST_F(DocumentFileRoundTripTest, SavingGoesByExtension)
{
    struct Case {
        const char* name;
        bool saved;
    };
    // Letter case in the extension does not matter. An unknown or absent extension makes the save
    // return false, creates no file and posts one Save As request.
    const Case cases[] = {{"Upper.TAD", true}, {"mixed.Tad", true}, {"export.Tmx", true}, {"plain.txt", false},
                          {"noextension", false}};
    int saveAsPosted = 0;
    GetDocumentHooks().postSaveAs = [&] { ++saveAsPosted; };
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    FillThreeSentences(document);
    // This is a running total, compared after each case: it stays 0 through the first three names,
    // then becomes 1 and 2. A request posted for the wrong name thus fails at that name.
    int posted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document.OnSaveDocument(folder / c.name), c.saved);
        EXPECT_EQ(std::filesystem::exists(folder / c.name), c.saved);
        posted += c.saved ? 0 : 1;
        EXPECT_EQ(saveAsPosted, posted);
    }
    TranslatorAssistantDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "Upper.TAD"));
    EXPECT_EQ(ContentOf(reopened), ContentOf(document));
}

// A save dialog that records the name it proposes and answers with a set one.
class RecordingDocManager : public ui::DocManager {
public:
    std::optional<std::filesystem::path> DoPromptFileName(const std::filesystem::path& suggested, unsigned titleId,
                                                          bool, const ui::DocTemplate*) override
    {
        proposed.push_back(suggested);
        titles.push_back(titleId);
        return answer;
    }
    std::vector<std::filesystem::path> proposed;
    std::vector<unsigned> titles;
    // Empty until a test sets it, which stands for a cancelled dialog.
    std::optional<std::filesystem::path> answer;
};

TEST_F(DocumentFileRoundTripTest, ANewDocumentsNameIsProposedFromItsTitle)
{
    ui::Application app;
    auto owned = std::make_unique<RecordingDocManager>();
    // The application takes ownership below; this reference stays usable because app is declared
    // before the document and outlives it.
    RecordingDocManager& manager = *owned;
    app.SetDocManager(std::move(owned));
    struct Case {
        const char* title;
        const char* proposed;
    };
    // The title is cut at the first character of this kind and .tad is added. "notes #2" keeps the
    // space before the #, giving "notes .tad", and "a%b;c" already ends at the %.
    const Case cases[] = {{"notes #2", "notes .tad"}, {"my notes", "my notes.tad"}, {"a%b;c", "a.tad"},
                          {"dir/name", "dir.tad"}, {"back\\slash", "back.tad"}};
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        document.SetTitle(QString::fromUtf8(c.title));
        EXPECT_FALSE(document.DoSave({})) << "cancelled";
        EXPECT_EQ(manager.proposed.back(), std::filesystem::path(c.proposed));
        EXPECT_EQ(manager.titles.back(), ui::kIdsSaveFile);
    }
    // With false as second argument the proposal is empty, although the document still has the
    // title from the last case, and the dialog carries the save-copy title.
    EXPECT_FALSE(document.DoSave({}, false));
    EXPECT_EQ(manager.proposed.back(), std::filesystem::path(""));
    EXPECT_EQ(manager.titles.back(), ui::kIdsSaveFileCopy);
    // Once the dialog gives a name, an ordinary save takes it over as the document's path and
    // clears the modified flag.
    manager.answer = folder / "chosen.tad";
    document.SetModifiedFlag();
    EXPECT_TRUE(document.DoSave({}));
    EXPECT_EQ(document.GetPathName(), folder / "chosen.tad");
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(std::filesystem::exists(folder / "chosen.tad"));
}

} // namespace
} // namespace editor::testing
