// Reading the document's compound file stream by stream: the older and the unusual files
// the format allows, damaged files refused with their message or opened with their
// stream's line in the error log, and every stream cut at every byte.
#include "DatabaseInvariants.h"
#include "DocumentFileTestSupport.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "common/services/test/TestPreferences.h"
#include "platform/storage/CompoundFile.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

namespace editor::testing {
namespace {

using Streams = std::map<std::u16string, std::string>;

// Turns UTF-16 text into stream bytes, low byte first whatever the host's byte order, so "ab"
// becomes 61 00 62 00. No length and no terminator are written. Cases that need a text with an odd
// byte, a terminator inside or no end build it from this.
std::string Text(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// 40 characters in each text, "0123456789" four times.
const std::u16string kForty = u"0123456789012345678901234567890123456789";

// Lays out a SentenceBoundaries stream: one count, then all source ends, then all translation
// ends. The count comes from the source list alone, so both lists must have the same length or the
// reader would take the ends from the wrong places. Three pairs give 4 + 12 + 12 = 28 bytes.
std::string Boundaries(const std::vector<std::uint32_t>& source, const std::vector<std::uint32_t>& translation)
{
    Bytes bytes;
    bytes.U32(static_cast<std::uint32_t>(source.size()));
    for (const std::uint32_t end : source)
        bytes.U32(end);
    for (const std::uint32_t end : translation)
        bytes.U32(end);
    return bytes.Get();
}

// The three streams a file cannot do without: two texts of 40 characters in five sentences
// ending at 5, 10, 15, 20 and the end.
Streams Required()
{
    // The stored ends leave one position between neighbouring sentences. Four splits therefore put
    // the last end at 40 + 4 = 44, and an end of 11 stands for 10 characters of text plus the one
    // gap before it.
    return {{u"SrcText", Text(kForty)},
            {u"TrgText", Text(kForty)},
            {u"SentenceBoundaries", Boundaries({5, 11, 17, 23, 44}, {5, 11, 17, 23, 44})}};
}

// Works on its own copy of the streams. A name already present is replaced and a new one is added,
// but nothing can be taken away, so cases about an absent stream start from an empty set instead
// of Required().
Streams With(Streams streams, const Streams& more)
{
    for (const auto& [name, bytes] : more)
        streams[name] = bytes;
    return streams;
}

// Collects the ends in the database's positions, gaps between sentences included. For 40
// characters the last end is thus 40 for one record, 41 for two, 42 for three and 44 for five.
std::vector<std::size_t> SourceEnds(const TranslatorAssistantDoc& document)
{
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
        ends.push_back(document.database.GetSentence(i).GetSrcEnd());
    return ends;
}

// Adds to the shared fixture a direct way into the stream reader and two probes that tell which
// engine and which preferences a document holds afterwards.
class DocumentFileReadTest : public DocumentFileTest {
protected:
    // Reads the streams into a new document through its storage hook.
    void Load(TranslatorAssistantDoc& document, const Streams& streams)
    {
        // Every call writes the same file name again. The storage below denies other writers while
        // it is open, and the local reference to it ends with this call, also when the reading
        // throws.
        WriteStreams(folder / "read.tad", streams);
        com::ComPtr<IStorage> root = storage::OpenCompoundFile(folder / "read.tad", STGM_READ | STGM_SHARE_DENY_WRITE);
        // Goes past OnOpenDocument, so an exception from the reader reaches the test itself
        // instead of becoming a message box.
        document.LoadFromStorage(*root.Get());
    }
    std::u16string Engine(TranslatorAssistantDoc& document)
    {
        // Engines are told apart by address. An object can hold more than one IDispatch base, each
        // with its own address, so the cast through ITranslationEngine3 fixes which one is
        // compared. An engine that is neither of the fixture's two gives "?", which matches no
        // expected name.
        const com::ComPtr<IDispatch> engine = document.GetEngine();
        if (engine.Get() == static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(enJa.Get())))
            return u"EnJa";
        if (engine.Get() == static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(jaEn.Get())))
            return u"JaEn";
        return u"?";
    }
    std::u16string Pref(TranslatorAssistantDoc& document, const char16_t* name)
    {
        // The downcast is not checked at run time. It holds only while the document's preferences
        // come from the test engines, whose class is TestPreferences.
        auto* prefs = static_cast<client::testing::TestPreferences*>(
            static_cast<ITranslationPreferences2*>(document.TAEngineSuiteOwner::GetPreferences().Get()));
        return prefs->values[name];
    }
};

// The tests compare the whole log with these texts, in order, so a missing line, an extra line or
// a changed wording fails a case.
const std::u16string kBoundariesLine = u"Ignoring error reading Sentence Boundaries from workspace";
const std::u16string kPOSLine = u"Ignoring error reading POS Setting Info from workspace";
const std::u16string kDictLine = u"Ignoring error reading Dictionary Source Info from workspace";
const std::u16string kStateLine = u"Ignoring error reading SentenceInfoState from workspace";
const std::u16string kState2Line = u"Ignoring error reading SentenceInfoState2 from workspace";
const std::u16string kLayoutLine = u"Ignoring error reading Layout Info from workspace";
const std::u16string kNamesLine = u"Ignoring error reading DictionaryNames from workspace";
const std::u16string kEngineLine = u"Ignoring error reading Translation Engine Info from workspace";

TEST_F(DocumentFileReadTest, TheStreamsEdgeCases)
{
    // One damaged or unusual set of streams with the exact log it must leave. The check runs last,
    // after the comparisons that all cases share, and looks only at what is particular to the
    // case.
    struct Case {
        const char* what;
        Streams streams;
        std::vector<std::u16string> log;
        std::function<void(TranslatorAssistantDoc&)> check;
    };
    const Case cases[] = {
        {"no boundaries: one record over both texts",
         With(Required(), {{u"SentenceBoundaries", Bytes().U32(0).Get()}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // A count of 0 means no split was stored, which is valid: nothing is logged, and one
             // record takes all 40 characters on both sides.
             EXPECT_EQ(SourceEnds(d), std::vector<std::size_t>{40});
             EXPECT_EQ(d.database.GetSentence(0).GetTrgEnd(), 40u);
         }},
        {"ends (10, 20, 30): three records, the last to the end",
         With(Required(), {{u"SentenceBoundaries", Boundaries({10, 20, 30}, {10, 20, 30})}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // Only the first two ends act as splits. The stored 30 is not used, since the last
             // record must reach the end of the text: 40 characters and two gaps make 42. The
             // records then hold 10, 9 and 21 characters.
             EXPECT_EQ(SourceEnds(d), (std::vector<std::size_t>{10, 20, 42}));
             EXPECT_EQ(d.database.GetSentence(1).GetTrgEnd(), 20u);
             EXPECT_EQ(d.database.GetSentence(2).GetTrgEnd(), 42u);
             for (std::size_t i = 0; i < 3; ++i)
                 EXPECT_FALSE(d.database.GetSentence(i).flags & SentenceInfo::kEndsUnchecked) << i;
         }},
        {"ends (10, 10, 30): the split at 10 stays",
         With(Required(), {{u"SentenceBoundaries", Boundaries({10, 10, 30}, {10, 20, 30})}}),
         {kBoundariesLine},
         [](TranslatorAssistantDoc& d) { EXPECT_EQ(SourceEnds(d), (std::vector<std::size_t>{10, 41})); }},
        {"a split at the source's end is no split",
         With(Required(), {{u"SentenceBoundaries", Boundaries({40, 41}, {10, 41})}}),
         {kBoundariesLine},
         [](TranslatorAssistantDoc& d) { EXPECT_EQ(SourceEnds(d), std::vector<std::size_t>{40}); }},
        {"a split past the translation's end is no split",
         With(Required(), {{u"SentenceBoundaries", Boundaries({10, 41}, {41, 42})}}),
         {kBoundariesLine},
         [](TranslatorAssistantDoc& d) { EXPECT_EQ(SourceEnds(d), std::vector<std::size_t>{40}); }},
        {"a part-of-speech group for sentence 5 of 5: the group before it stays",
         With(Required(), {{u"POSSettingsInfo",
                            Bytes().U32(0).U32(1).U32(1).U32(2).Z(u"Noun").U32(5).U32(1).U32(0).U32(1).Z(u"Verb").Get()}}),
         {kPOSLine},
         [](TranslatorAssistantDoc& d) {
             // A group is a sentence index, a count and that many settings. The first group fills
             // sentence 0. The next names sentence 5, while the valid indices are 0 to 4, so
             // reading stops there with a log line and what was already stored remains.
             EXPECT_EQ(d.database.GetSentence(0).GetPOSSettings(), (std::vector<POSSettingInfo>{{1, 2, u"Noun"}}));
             for (std::size_t i = 1; i < 5; ++i)
                 EXPECT_TRUE(d.database.GetSentence(i).GetPOSSettings().empty());
         }},
        {"a part-of-speech setting past its sentence is dropped alone",
         With(Required(), {{u"POSSettingsInfo", Bytes().U32(1).U32(2).U32(0).U32(2).Z(u"Noun").U32(3).U32(9).Z(u"Verb")
                                                    .U32(0xFFFFFFFF).Get()}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // Sentence 1 has 5 characters, so the setting with 3 and 9 does not fit and is left
             // out. The stream itself is well formed up to its closing 0xFFFFFFFF, which is why
             // the log stays empty, unlike a bad sentence index.
             EXPECT_EQ(d.database.GetSentence(1).GetPOSSettings(), (std::vector<POSSettingInfo>{{0, 2, u"Noun"}}));
         }},
        {"attribute blocks of 0 and 20 bytes",
         With(Required(), {{u"DictionarySourceInfo", Bytes()
                                                         .U32(2).U32(2)
                                                         .U32(1).U32(0).U32(2).U32(1).U32(1).U32(3).U32(0)
                                                         .U32(1).U32(3).U32(2).U32(0).U32(20).U32(7).U32(3).U32(1).U32(2)
                                                         .Raw("\xEE\xEE\xEE\xEE")
                                                         .U32(0xFFFFFFFF)
                                                         .Get()}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // The stream holds a sentence index (2) and an entry count (2). Each entry has
             // counted source ranges, counted target ranges and the byte size of its attribute
             // block. Size 0 means no attributes. Size 20 covers the four values 7, 3, 1, 2 and
             // four more bytes that the reader has to step over; otherwise the closing 0xFFFFFFFF
             // would be read from the wrong place.
             const auto entries = d.database.GetSentence(2).GetDictSourceInfo();
             ASSERT_EQ(entries.size(), 2u);
             EXPECT_FALSE(entries[0].HasAttributes());
             EXPECT_EQ(entries[0].SourceRanges(), (std::vector<client::TextRange>{{0, 2}}));
             EXPECT_EQ(entries[0].TargetRanges(), (std::vector<client::TextRange>{{1, 3}}));
             ASSERT_TRUE(entries[1].HasAttributes());
             EXPECT_EQ(entries[1].GetDictID(), 7u);
             EXPECT_EQ(entries[1].GetDictWordLen(), 3u);
             EXPECT_EQ(entries[1].GetSrcPOS(), 1u);
             EXPECT_EQ(entries[1].GetTrgPOS(), 2u);
             EXPECT_TRUE(entries[1].TargetRanges().empty());
         }},
        {"dictionary sources outside their texts are dropped without a word",
         With(Required(), {{u"DictionarySourceInfo", Bytes()
                                                         .U32(0).U32(3)
                                                         .U32(1).U32(0).U32(5).U32(0).U32(0)
                                                         .U32(1).U32(5).U32(1).U32(0).U32(0)
                                                         .U32(0).U32(1).U32(4).U32(2).U32(0)
                                                         .U32(0xFFFFFFFF)
                                                         .Get()}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // Sentence 0 has 5 characters on each side. Read as start and length, (0, 5) just
             // fits, while the source range (5, 1) and the target range (4, 2) both end at 6.
             // Those two entries go, and the first stays.
             const auto entries = d.database.GetSentence(0).GetDictSourceInfo();
             ASSERT_EQ(entries.size(), 1u);
             EXPECT_EQ(entries[0].SourceRanges(), (std::vector<client::TextRange>{{0, 5}}));
         }},
        {"one dictionary name twice, with IDs 3 and 4",
         With(Required(), {{u"DictionaryNames", Bytes().U32(2).U32(2).Z(u"User").Z(u"User").U32(3).U32(4).Get()}}),
         {u"Ignoring duplicate name in DictionaryNames from workspace"},
         [](TranslatorAssistantDoc& d) {
             // The stream gives both counts first, then the names, then the IDs. For a repeated
             // name the first entry wins, so "User" keeps ID 3 and the pair with ID 4 is skipped.
             // A repeated ID is handled the same way in the next case.
             EXPECT_EQ(d.dictionaryTable.Names(), std::vector<std::string>{"User"});
             EXPECT_EQ(d.dictionaryTable.IDs(), std::vector<std::int32_t>{3});
         }},
        {"two names with one ID",
         With(Required(), {{u"DictionaryNames", Bytes().U32(2).U32(2).Z(u"User").Z(u"Tech").U32(3).U32(3).Get()}}),
         {u"Ignoring duplicate ID in DictionaryNames from workspace"},
         [](TranslatorAssistantDoc& d) { EXPECT_EQ(d.dictionaryTable.Names(), std::vector<std::string>{"User"}); }},
        {"more names than IDs",
         With(Required(), {{u"DictionaryNames", Bytes().U32(1).U32(2).Z(u"User").Z(u"Tech").U32(3).Get()}}),
         {kNamesLine},
         [](TranslatorAssistantDoc& d) { EXPECT_EQ(d.dictionaryTable.Size(), 0u); }},
        {"flags for more records than there are",
         With(Required(), {{u"SentenceInfoState", Bytes().U32(7).Raw("\x04\x20\x02\x10\x40\xFF\xFF").Get()},
                           {u"SentenceInfoState2", Bytes().U32(2).Raw(std::string("\x01\x00", 2)).Get()}}),
         {kStateLine, kState2Line},
         [](TranslatorAssistantDoc& d) {
             // The stream counts seven flags for five records. The first five are still applied,
             // the two 0xFF bytes touch nothing, and the mismatch is logged.
             const std::uint8_t flags[] = {0x04, 0x20, 0x02, 0x10, 0x40};
             for (std::size_t i = 0; i < 5; ++i)
                 EXPECT_EQ(d.database.GetSentence(i).flags, flags[i]) << i;
             // The second stream has the opposite mismatch, two flags for five records. It is
             // logged too, and both values are applied. Its bytes are built with an explicit
             // length because the second one is zero and would end a plain literal.
             EXPECT_EQ(d.database.GetSentence(0).flags2, SentenceInfo::kUserSentenceEnd);
             EXPECT_EQ(d.database.GetSentence(1).flags2, 0);
         }},
        {"fonts stored are emptied on opening",
         With(Required(), {{u"LayoutInfo", Bytes().Raw(std::string(60, '\x11')).Raw(std::string(60, '\x22')).U32(0).Get()}}),
         {},
         [](TranslatorAssistantDoc& d) {
             // The stream starts with two font records of 60 bytes each. Both are filled with
             // nonzero bytes here, so fonts equal to a default LogFont show that the stored values
             // were not kept.
             EXPECT_TRUE(LogFontsEqual(d.sourceFont, textkit::LogFont{}));
             EXPECT_TRUE(LogFontsEqual(d.translationFont, textkit::LogFont{}));
         }},
        {"a font record of 59 bytes",
         With(Required(), {{u"LayoutInfo", std::string(59, '\0')}}),
         {kLayoutLine},
         [](TranslatorAssistantDoc& d) { EXPECT_TRUE(LogFontsEqual(d.sourceFont, textkit::LogFont{})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log window is shared by all cases, so lines left from the case before would break
        // the comparison below.
        GetErrorLoggingWindow().Clear();
        TranslatorAssistantDoc document;
        // Damage in these streams must end in a log line, not an exception. The assertion stops
        // the test here because the checks after it read the loaded database.
        ASSERT_NO_THROW(Load(document, c.streams));
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(InvariantFaults(document.database), "");
        c.check(document);
    }
}

TEST_F(DocumentFileReadTest, LayoutListsOpenAndCloseWindowsToTheirLength)
{
    std::vector<std::string> opened;
    GetDocumentHooks().openWindowWithLayout = [&](TranslatorAssistantDoc&, const std::string& layout) {
        opened.push_back(layout);
    };
    int refreshed = 0;
    GetDocumentHooks().refreshAllViews = [&](TranslatorAssistantDoc&) { ++refreshed; };
    // Two empty font records of 60 bytes, so that the list of layout names begins at byte 120.
    const std::string fonts(120, '\0');
    {
        TranslatorAssistantDoc document;
        LayoutView view;
        document.AddView(view);
        // Reset after the view is added, so only refreshes made by the load are counted.
        refreshed = 0;
        Load(document, With(Required(), {{u"LayoutInfo", Bytes().Raw(fonts).U32(3).Z(u"RawSource").Z(u"Interlinear")
                                                             .Z(u"SideBySide").Get()}}));
        // The file lists three layouts and the document has one view. That view answers for the
        // first name, "RawSource", so the hook is asked only for the second and third, in file
        // order.
        EXPECT_EQ(opened, (std::vector<std::string>{"Interlinear", "SideBySide"})) << "two windows more";
        EXPECT_GE(refreshed, 1);
        // The view is declared after the document and is destroyed before it, so it has to be
        // taken off first or the document would be left with a pointer to a dead view.
        document.RemoveView(view);
    }
    {
        TranslatorAssistantDoc document;
        ui::FrameWindow keptFrame;
        auto* surplusFrame = new ui::FrameWindow;
        // Without this attribute set to false, closing could delete the frame. The checks accept
        // either outcome, and the guarded pointer turns null if the frame goes, which keeps the
        // final delete valid in both cases.
        surplusFrame->setAttribute(Qt::WA_DeleteOnClose, false);
        LayoutView* kept = new LayoutView;
        LayoutView* surplus = new LayoutView;
        kept->setParent(&keptFrame);
        surplus->setParent(surplusFrame);
        document.AddView(*kept);
        document.AddView(*surplus);
        QPointer<ui::FrameWindow> watched(surplusFrame);
        Load(document, With(Required(), {{u"LayoutInfo", Bytes().Raw(fonts).U32(1).Z(u"RawSource").Get()}}));
        EXPECT_EQ(document.Views().size(), 1u) << "the surplus view's frame closed";
        EXPECT_EQ(document.Views().front(), kept);
        EXPECT_TRUE(watched.isNull() || !watched->isVisible());
        // The view is a child of keptFrame, which deletes it at the end of this block before the
        // document is destroyed. It must leave the document's list while it still exists.
        document.RemoveView(*kept);
        delete watched.data();
    }
    {
        // A file written by a document without windows names no view: the first window stays.
        TranslatorAssistantDoc document;
        auto* firstFrame = new ui::FrameWindow;
        auto* secondFrame = new ui::FrameWindow;
        firstFrame->setAttribute(Qt::WA_DeleteOnClose, false);
        secondFrame->setAttribute(Qt::WA_DeleteOnClose, false);
        LayoutView* first = new LayoutView;
        LayoutView* second = new LayoutView;
        first->setParent(firstFrame);
        second->setParent(secondFrame);
        document.AddView(*first);
        document.AddView(*second);
        // Both frames are shown before the load, because a frame that was never shown would be
        // invisible whether or not it had been closed.
        firstFrame->show();
        secondFrame->show();
        QPointer<ui::FrameWindow> watchedFirst(firstFrame);
        QPointer<ui::FrameWindow> watchedSecond(secondFrame);
        Load(document, With(Required(), {{u"LayoutInfo", Bytes().Raw(fonts).U32(0).Get()}}));
        ASSERT_FALSE(watchedFirst.isNull());
        EXPECT_TRUE(watchedFirst->isVisible()) << "the first window was closed";
        // A count of 0 is not taken literally. Closing goes down to one view and stops, so the
        // first view remains and only the second is surplus.
        EXPECT_EQ(document.Views(), (std::vector<ui::ViewBase*>{first})) << "only the second view's frame closed";
        EXPECT_TRUE(watchedSecond.isNull() || !watchedSecond->isVisible());
        document.RemoveView(*first);
        delete watchedFirst.data();
        delete watchedSecond.data();
    }
}

TEST_F(DocumentFileReadTest, TheEngineStreamsFallBackAndKeepTheSuiteOnFailure)
{
    // The speed shows where the preferences came from: 9 is this stored image, 2 the defaults
    // given to the Japanese engine below, and 1 the suite the document had before the load.
    const std::string image = "Speed=9\nStyle=Stored\n";
    struct Case {
        const char* what;
        Streams streams;
        bool jaEnStarts;
        std::vector<std::u16string> log;
        std::u16string engine;
        std::string pair;
        std::u16string speed;
        // True when the document ends up with preferences of its own. In these cases that takes a
        // pair record with data after its two names, even if the engine name differs and the
        // defaults are used. The older record and a pair record without such data leave it false.
        bool own;
    };
    const Case cases[] = {
        {"the pair record with preferences",
         With(Required(), {{u"TranslationEngineInfo3", Bytes().Z(u"Japanese to English").Z(kJaEnEngine).Raw(image).Get()}}),
         true, {}, u"JaEn", "Japanese to English", u"9", true},
        {"an older file: the engine by its name's prefix",
         With(Required(), {{u"TranslationEngineInfo", Bytes().Z(u"Quillmark J to E Translation Engine 1").Raw(image).Get()}}),
         true, {}, u"JaEn", "Japanese to English", u"9", false},
        {"a stored engine name that differs: the installed engine's defaults",
         With(Required(), {{u"TranslationEngineInfo3", Bytes().Z(u"Japanese to English").Z(u"Other Engine").Raw(image).Get()}}),
         true, {}, u"JaEn", "Japanese to English", u"2", true},
        {"the pair record ends after its names: the preferences are the pair's",
         With(Required(), {{u"TranslationEngineInfo3", Bytes().Z(u"Japanese to English").Z(kJaEnEngine).Get()}}),
         true, {}, u"JaEn", "Japanese to English", u"2", false},
        {"an engine that cannot start: both streams logged, the suite kept",
         With(Required(), {{u"TranslationEngineInfo3", Bytes().Z(u"Japanese to English").Z(kJaEnEngine).Raw(image).Get()},
                           {u"TranslationEngineInfo", Bytes().Z(u"Quillmark J to E Translation Engine 1").Raw(image).Get()}}),
         false, {kEngineLine, kEngineLine}, u"EnJa", "English to Japanese", u"1", false},
        {"a pair record cut inside its names, then the older record",
         With(Required(), {{u"TranslationEngineInfo3", Text(u"Japanese")},
                           {u"TranslationEngineInfo", Bytes().Z(u"Quillmark J to E Translation Engine 1").Raw(image).Get()}}),
         true, {kEngineLine}, u"JaEn", "Japanese to English", u"9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetErrorLoggingWindow().Clear();
        // A fresh engine each time: an engine keeps the preferences it was last given.
        jaEn = client::testing::TestTranslationEngine::Create();
        jaEn->defaults = {{u"Speed", u"2"}};
        jaEn->specification = client::testing::MakeTestSpecification(state.engines[1]);
        // Set before OnNewDocument so that each document starts with the English to Japanese
        // suite. A result of "JaEn" can then only come from the stream, and "EnJa" means the old
        // suite was kept.
        TranslatorAssistantPrefFile().WriteString("CurrentLanguagePair", kEnJa);
        // The failing start is wrapped in std::function because a bare lambda has a type of its
        // own, and the two arms of the conditional need a common one.
        state.engines[1].startEngine = c.jaEnStarts ? client::testing::Starts(jaEn)
                                                    : std::function<HRESULT(IDispatch**)>([](IDispatch**) {
                                                          return static_cast<HRESULT>(E_FAIL);
                                                      });
        // The server is rebuilt from the changed state, and this must come after the engine's
        // start function is set and before the document asks for an engine.
        server.reset();
        server.emplace(state);
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        Load(document, c.streams);
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(Engine(document), c.engine);
        EXPECT_EQ(document.GetCurrentLanguagePair(), c.pair);
        EXPECT_EQ(Pref(document, u"Speed"), c.speed);
        EXPECT_EQ(document.ownPreferences, c.own);
        // The engine streams may fail, but the sentences must still arrive, even in the case that
        // logs two engine lines.
        EXPECT_EQ(SourceEnds(document), (std::vector<std::size_t>{5, 11, 17, 23, 44})) << "the other streams are read";
    }
}

// Damaged files through the open: refused with a message that names the file and says
// why, the document left empty; or opened with their stream's line in the log.
TEST_F(DocumentFileReadTest, DamagedFilesAreRefusedOrOpenedByTheirRequiredStreams)
{
    std::vector<QString> boxes;
    // Records each message box and answers it at once, so that a refused file does not wait for a
    // user. The hook writes to the local vector and must not stay installed after the vector is
    // gone.
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        boxes.push_back(request.text);
        return ui::IDOK;
    });
    struct Case {
        const char* what;
        std::optional<Streams> streams; // none: the file is not a compound file
        bool opens;
        QString message;
        std::vector<std::u16string> log;
    };
    const Streams required = Required();
    // Two kinds of damage are told apart. An absent required stream, or a text with an odd byte or
    // a terminator inside, refuses the file. Counts and sizes of 0xFFFFFFFF, far beyond what the
    // stream holds, cost only that stream and one log line. Part-of-speech groups must strictly
    // rise, so sentence 2 followed by 2 again counts as out of order. A style name without a
    // terminator is not even logged.
    const Case cases[] = {
        {"not a compound file", std::nullopt, false, "broken.tad\r\nThis file is not a document", {}},
        {"no source text", With({}, {{u"TrgText", Text(kForty)}, {u"SentenceBoundaries", Bytes().U32(0).Get()}}), false,
         "broken.tad\r\nWorkspace file corrupted: important section missing.", {}},
        {"no translation text", With({}, {{u"SrcText", Text(kForty)}, {u"SentenceBoundaries", Bytes().U32(0).Get()}}),
         false, "broken.tad\r\nWorkspace file corrupted: important section missing.", {}},
        {"no boundaries", With({}, {{u"SrcText", Text(kForty)}, {u"TrgText", Text(kForty)}}), false,
         "broken.tad\r\nWorkspace file corrupted: important section missing.", {}},
        {"a source text of odd length", With(required, {{u"SrcText", Text(kForty) + "x"}}), false,
         "broken.tad\r\nWorkspace file corrupted.", {}},
        {"a translation holding a terminator", With(required, {{u"TrgText", Text(u"ab") + std::string(2, '\0')}}), false,
         "broken.tad\r\nWorkspace file corrupted.", {}},
        {"the required streams alone", required, true, "", {}},
        {"boundaries counting 0xFFFFFFFF", With(required, {{u"SentenceBoundaries", Bytes().U32(0xFFFFFFFF).Get()}}),
         true, "", {kBoundariesLine}},
        {"part-of-speech entries counting 0xFFFFFFFF",
         With(required, {{u"POSSettingsInfo", Bytes().U32(0).U32(0xFFFFFFFF).Get()}}), true, "", {kPOSLine}},
        {"part-of-speech groups out of order",
         With(required, {{u"POSSettingsInfo", Bytes().U32(2).U32(1).U32(0).U32(1).Z(u"N").U32(2).Get()}}), true, "",
         {kPOSLine}},
        {"a dictionary source block of 0xFFFFFFFF bytes",
         With(required, {{u"DictionarySourceInfo", Bytes().U32(0).U32(1).U32(0).U32(0).U32(0xFFFFFFFF).Get()}}), true,
         "", {kDictLine}},
        {"ranges counting 0xFFFFFFFF",
         With(required, {{u"DictionarySourceInfo", Bytes().U32(0).U32(1).U32(0xFFFFFFFF).Get()}}), true, "",
         {kDictLine}},
        {"flags counting 0xFFFFFFFF", With(required, {{u"SentenceInfoState", Bytes().U32(0xFFFFFFFF).Raw("\1").Get()}}),
         true, "", {kStateLine}},
        {"names counting 0xFFFFFFFF", With(required, {{u"DictionaryNames", Bytes().U32(0xFFFFFFFF).U32(1).Z(u"A").Get()}}),
         true, "", {kNamesLine}},
        {"a style name without its end", With(required, {{u"TranslationStyleName", Text(u"Formal")}}), true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetErrorLoggingWindow().Clear();
        boxes.clear();
        alerts.shown.clear();
        if (c.streams)
            WriteStreams(folder / "broken.tad", *c.streams);
        else
            WriteWholeFile(folder / "broken.tad", "plain text, not a compound file");
        // A new document for each case, first brought to its normal empty state, so that the open
        // starts from the same point each time.
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        EXPECT_EQ(document.OnOpenDocument(folder / "broken.tad"), c.opens);
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(InvariantFaults(document.database), "");
        if (c.opens) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(document.RootStorage(), nullptr);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // Only the start is compared: the file's name, a line break and the reason. Text that
            // follows it may differ.
            EXPECT_TRUE(boxes[0].startsWith(c.message)) << boxes[0].toStdString();
            // An emptied document still has one record, an empty one, rather than none.
            EXPECT_EQ(document.database.GetSentenceCount(), 1u);
            EXPECT_TRUE(document.database.GetSentence(0).IsEmpty()) << "emptied";
            // A refused file must not stay attached as the document's storage, whereas an opened
            // one does.
            EXPECT_EQ(document.RootStorage(), nullptr);
        }
    }
    ui::SetMessageBoxHook({});
}

// Each stream of a saved document cut at every byte: the document reads what it can, keeps
// its layout, and only a cut text refuses the file.
TEST_F(DocumentFileReadTest, EveryStreamCutAtEveryByte)
{
    {
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        FillThreeSentences(document);
        ASSERT_TRUE(document.OnSaveDocument(folder / "whole.tad"));
    }
    const std::map<std::string, std::string> extracted = ExtractedStreams(folder / "whole.tad");
    Streams whole;
    // Copies the names character by character into UTF-16, which is enough for stream names in
    // plain ASCII.
    for (const auto& [name, bytes] : extracted)
        whole[std::u16string(name.begin(), name.end())] = bytes;
    // Guards the loops below: if saving wrote fewer streams, they would pass while testing less.
    ASSERT_EQ(whole.size(), 12u);
    int refused = 0;
    for (const auto& [name, bytes] : whole) {
        // Starts at 0, the empty stream, and stops one byte short of the full length, so each cut
        // loses at least one byte. The other streams stay whole.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(std::string(name.begin(), name.end()) + " cut at " + std::to_string(cut));
            TranslatorAssistantDoc document;
            bool read = true;
            try {
                // Only the exception for a corrupted file counts as a refusal. Any other exception
                // leaves the test and fails it.
                Load(document, With(whole, {{name, bytes.substr(0, cut)}}));
            } catch (const WorkspaceFileCorrupted&) {
                read = false;
            }
            const bool text = name == u"SrcText" || name == u"TrgText";
            // A cut text is refused only when half a character remains. An even cut, 0 included,
            // is just a shorter text, and the boundaries that no longer fit it must not make the
            // load fail.
            EXPECT_TRUE(read || (text && cut % 2 == 1));
            refused += read ? 0 : 1;
            EXPECT_EQ(InvariantFaults(document.database), "");
        }
    }
    // The two texts take 32 and 18 bytes. The odd cuts below 32 number 16 and those below 18
    // number 9, which makes 25 refusals. The exact total also fails the test if an odd cut is ever
    // accepted, which the check inside the loop lets through.
    EXPECT_EQ(refused, (32 + 18) / 2) << "every odd cut of the two texts";
}

} // namespace
} // namespace editor::testing
