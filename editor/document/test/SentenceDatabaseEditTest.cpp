// Edits typed into the texts of a sentence database as a view makes them: what becomes of
// the sentences, which notices go out in which order, and which alerts are asked.
#include "DatabaseFixture.h"

#include "editor/document/DocumentExceptions.h"

#include <functional>

namespace editor::testing {
namespace {

using N = Notice;
constexpr std::uint8_t kPostEditedTranslated = SentenceInfo::kPostEdited | SentenceInfo::kMachineTranslated;
// The flags that a sentence gains when its own source text is typed into or deleted from. A
// neighbour may gain only kEndsUnchecked, as sentence 0 does when text is typed at the end of
// sentence 1.
constexpr std::uint8_t kSourceEdit =
    SentenceInfo::kEndsUnchecked | SentenceInfo::kSourceChangedAfterTranslation | SentenceInfo::kNeedsTranslation;

// How one attempt at an edit ended. The two middle values ask the caller to repeat the edit, while
// Silent means that it was refused and nothing is to be repeated.
enum class Outcome { Done, SentencesChanged, InsertAtEndMovedToStart, Silent };

// One row of the edit table: the state before, the edit, and all that must be seen afterwards. The
// notices and alerts cover the first attempt and its repeat together.
struct EditCase {
    const char* name;
    // Flags of sentence 0 and 1 of "ABC." / "abc" + "DEF." / "def" before the edit.
    std::uint8_t flags0, flags1;
    // May be null. It runs once the flags are set and before the recorder is emptied, so the
    // notices of its own edits do not count.
    std::function<void(DatabaseTest&)> prepare;
    std::function<void(DatabaseTest&)> edit;
    Outcome outcome;
    // The same edit repeated as a view repeats it after a retry request: at the same
    // position (sentences changed) or one further (insert at end moved to start).
    std::function<void(DatabaseTest&, std::size_t shift)> repeat;
    // The four numbers are the start and end in the source, then in the translation. An end
    // includes the sentence's terminator, so "ABC." covers 0 to 5 and "abc" covers 0 to 4.
    std::vector<SentenceState> after;
    std::vector<Notice> notices;
    std::vector<int> alerts;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rows are built outside any test and are handed the fixture as a DatabaseTest. The casts
// below hold only because the object passed in is the running EditTable test; with another fixture
// they would be undefined behaviour.
class EditTable : public DatabaseTest, public ::testing::WithParamInterface<EditCase> {
public:
    // The table's functions reach the fixture through these.
    static void Type(DatabaseTest& t, std::size_t position, std::u16string_view text)
    {
        static_cast<EditTable&>(t).TypeSrc(position, text);
    }
    static void TypeTranslation(DatabaseTest& t, std::size_t position, std::u16string_view text)
    {
        static_cast<EditTable&>(t).TypeTrg(position, text);
    }
    static void Delete(DatabaseTest& t, std::size_t from, std::size_t to) { static_cast<EditTable&>(t).DeleteSrc(from, to); }
    static void DeleteTranslation(DatabaseTest& t, std::size_t from, std::size_t to)
    {
        // A deletion is typing an empty text over the range.
        static_cast<EditTable&>(t).database.GetTrgUndoHandler().DoTyping(from, to, u"");
    }
    static SentenceDatabase& Database(DatabaseTest& t) { return static_cast<EditTable&>(t).database; }
    static void Finder(DatabaseTest& t, std::u16string complete) { static_cast<EditTable&>(t).FinderEndsAt(complete); }
    // Gives the same button for every alert. In these tests 1 goes on with the edit and 2 declines
    // it.
    static void Answer(DatabaseTest& t, int button)
    {
        static_cast<EditTable&>(t).alerts.answer = [button](const client::AlertContent&) { return button; };
    }
};

// Turns the exceptions an edit may end with into a value that can be compared with the row. Any
// other exception passes through and fails the test.
Outcome Attempt(const std::function<void()>& edit)
{
    try {
        edit();
    } catch (const SentencesChangedException&) {
        return Outcome::SentencesChanged;
    } catch (const InsertAtEndMovedToStartException&) {
        return Outcome::InsertAtEndMovedToStart;
    } catch (const SilentErrorException&) {
        return Outcome::Silent;
    }
    return Outcome::Done;
}

TEST_P(EditTable, GivesTheSentencesNoticesAndAlerts)
{
    const EditCase& c = GetParam();
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}});
    // Assigned and not combined, so the row alone decides the flags, whatever filling the database
    // has set.
    database.GetSentence(0).flags = c.flags0;
    database.GetSentence(1).flags = c.flags1;
    if (c.prepare)
        c.prepare(*this);
    // Filling and preparing send notices of their own, which the row does not list.
    recorder.notices.clear();
    EXPECT_EQ(Attempt([&] { c.edit(*this); }), c.outcome);
    // The first attempt has already put in the new sentence and then thrown, so the same position
    // now belongs to that sentence and the repeat must go through.
    if (c.outcome == Outcome::SentencesChanged) {
        EXPECT_EQ(Attempt([&] { c.repeat(*this, 0); }), Outcome::Done);
    }
    // The new sentence lies behind the terminator of the old one, so its start is one further than
    // the position first typed at.
    if (c.outcome == Outcome::InsertAtEndMovedToStart) {
        EXPECT_EQ(Attempt([&] { c.repeat(*this, 1); }), Outcome::Done);
    }
    EXPECT_EQ(States(database), c.after);
    EXPECT_EQ(recorder.notices, c.notices);
    EXPECT_EQ(AlertIds(), c.alerts);
    EXPECT_TRUE(database.IsTracking()) << "tracking is back on whatever way the edit ended";
    // Runs after the comparisons, so the row describes the sentences as the edit left them; the
    // invariants are checked only once the repair is done.
    database.RepairTouchedSentences();
    EXPECT_EQ(InvariantFaults(database), "");
}

constexpr std::uint8_t kLocked = SentenceInfo::kLocked;
constexpr std::uint8_t kUnchecked = SentenceInfo::kEndsUnchecked;

// Each row starts with "ABC." at 0 to 5 and "DEF." at 5 to 10, so 4 is the content end of the
// first sentence and 5 the start of the second. Typing at 5 before a locked "DEF." first inserts
// an empty sentence at 5 to 6 and throws. The repeat at 5 types X into it, giving 5 to 7 and
// moving "DEF." to 7 to 12. Behind a locked "ABC." the first attempt is at 4 and the repeat at 5.
const EditCase kEdits[] = {
    {"TypingAtTheVeryEndExtendsTheLastSentence", 0, 0, nullptr, [](DatabaseTest& t) { EditTable::Type(t, 9, u"X"); },
     Outcome::Done, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kUnchecked, 0}, {5, 11, 4, 8, u"DEF.X", u"def", kSourceEdit, 0}},
     {{N::AboutToChange, 1}, {N::DidChange, 1}},
     {}},
    {"TypingRightAfterATerminatorGoesIntoTheNextSentence", 0, 0, nullptr,
     [](DatabaseTest& t) { EditTable::Type(t, 5, u"X"); }, Outcome::Done, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kSourceEdit, 0}, {5, 11, 4, 8, u"XDEF.", u"def", kSourceEdit, 0}},
     {{N::AboutToChange, 1}, {N::DidChange, 0}, {N::DidChange, 1}},
     {}},
    {"TypingAtTheStartOfALockedSentenceLandsInANewSentenceInFront", 0, kLocked, nullptr,
     [](DatabaseTest& t) { EditTable::Type(t, 5, u"X"); }, Outcome::SentencesChanged,
     [](DatabaseTest& t, std::size_t shift) { EditTable::Type(t, 5 + shift, u"X"); },
     {{0, 5, 0, 4, u"ABC.", u"abc", kSourceEdit, 0}, {5, 7, 4, 5, u"X", u"", kSourceEdit, 0},
      {7, 12, 5, 9, u"DEF.", u"def", kLocked, 0}},
     {{N::AboutToInsert, 2}, {N::DidChange, 0}, {N::DidChange, 1}, {N::DidChange, 0}, {N::DidChange, 1},
      {N::DidInsert, 2}, {N::AboutToChange, 1}, {N::DidChange, 0}, {N::DidChange, 1}},
     {}},
    {"TypingAtTheContentEndOfALockedSentenceLandsInANewSentenceBehind", kLocked, 0, nullptr,
     [](DatabaseTest& t) { EditTable::Type(t, 4, u"X"); }, Outcome::InsertAtEndMovedToStart,
     [](DatabaseTest& t, std::size_t shift) { EditTable::Type(t, 4 + shift, u"X"); },
     {{0, 5, 0, 4, u"ABC.", u"abc", kLocked | kSourceEdit, 0}, {5, 7, 4, 5, u"X", u"", kSourceEdit, 0},
      {7, 12, 5, 9, u"DEF.", u"def", 0, 0}},
     {{N::AboutToInsert, 1}, {N::DidChange, 0}, {N::DidChange, 0}, {N::DidInsert, 1}, {N::AboutToChange, 1},
      {N::DidChange, 0}, {N::DidChange, 1}},
     {}},
    {"TypingBehindACompletePostEditedSentenceStartsANewOneWithoutAsking", kPostEditedTranslated, 0,
     [](DatabaseTest& t) { EditTable::Finder(t, u"ABC."); }, [](DatabaseTest& t) { EditTable::Type(t, 4, u" Z"); },
     Outcome::InsertAtEndMovedToStart, [](DatabaseTest& t, std::size_t shift) { EditTable::Type(t, 4 + shift, u" Z"); },
     {{0, 5, 0, 4, u"ABC.", u"abc", kPostEditedTranslated, 0}, {5, 8, 4, 5, u" Z", u"", kSourceEdit, 0},
      {8, 13, 5, 9, u"DEF.", u"def", 0, 0}},
     {{N::AboutToInsert, 1}, {N::DidChange, 0}, {N::DidChange, 0}, {N::DidInsert, 1}, {N::AboutToChange, 1},
      {N::DidChange, 0}, {N::DidChange, 1}},
     {}},
    {"TypingThatContinuesAPostEditedSentenceAsksFirst", kPostEditedTranslated, 0,
     [](DatabaseTest& t) { EditTable::Finder(t, u""); }, [](DatabaseTest& t) { EditTable::Type(t, 4, u" Z"); },
     Outcome::Done, nullptr,
     {{0, 7, 0, 4, u"ABC. Z", u"abc", kPostEditedTranslated | kSourceEdit, 0}, {7, 12, 4, 8, u"DEF.", u"def", 0, 0}},
     {{N::AboutToChange, 0}, {N::DidChange, 0}},
     {116}},
    {"DecliningTheQuestionLeavesThePostEditedSentenceAlone", kPostEditedTranslated, 0,
     [](DatabaseTest& t) {
         // Both are set up in advance because the question comes up in the middle of the typing.
         // An empty answer from the finder makes the typed text a continuation of the sentence,
         // which is what leads to the question.
         EditTable::Finder(t, u"");
         EditTable::Answer(t, 2);
     },
     [](DatabaseTest& t) { EditTable::Type(t, 4, u" Z"); }, Outcome::Silent, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kPostEditedTranslated, 0}, {5, 10, 4, 8, u"DEF.", u"def", 0, 0}},
     {},
     {116}},
    {"DeletingAcrossATerminatorKeepsTheSentencesAndTheRepairPutsItBack", 0, 0, nullptr,
     [](DatabaseTest& t) {
         // Takes out the full stop, the terminator at 4 and "DE". With the terminator put back the
         // sentences are "ABC" at 0 to 4 and "F." at 4 to 7. The repair is part of the edit here,
         // so its notices belong to the row's list.
         EditTable::Delete(t, 3, 7);
         EXPECT_TRUE(EditTable::Database(t).RepairTouchedSentences());
     },
     Outcome::Done, nullptr,
     {{0, 4, 0, 4, u"ABC", u"abc", kSourceEdit, 0}, {4, 7, 4, 8, u"F.", u"def", kSourceEdit, 0}},
     {{N::AboutToChange, 0}, {N::AboutToChange, 1}, {N::DidChange, 0}, {N::DidChange, 1}, {N::DidChange, 0},
      {N::DidChange, 1}},
     {}},
    {"DeletingASentencesWholeTextLeavesItEmptyWithItsTerminator", 0, 0, nullptr,
     [](DatabaseTest& t) {
         // Stops just before the terminator at 4, so the repair finds nothing to put back and
         // returns false.
         EditTable::Delete(t, 0, 4);
         EXPECT_FALSE(EditTable::Database(t).RepairTouchedSentences());
     },
     Outcome::Done, nullptr,
     {{0, 1, 0, 4, u"", u"abc", kSourceEdit, 0}, {1, 6, 4, 8, u"DEF.", u"def", 0, 0}},
     {{N::AboutToChange, 0}, {N::DidChange, 0}},
     {}},
    {"AnyEditOfALockedTranslationIsRefused", kLocked, 0, nullptr,
     [](DatabaseTest& t) { EditTable::TypeTranslation(t, 1, u"x"); }, Outcome::Silent, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kLocked, 0}, {5, 10, 4, 8, u"DEF.", u"def", 0, 0}},
     {},
     {304}},
    {"DeletingInALockedTranslationIsRefused", kLocked, 0, nullptr,
     [](DatabaseTest& t) { EditTable::DeleteTranslation(t, 0, 2); }, Outcome::Silent, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kLocked, 0}, {5, 10, 4, 8, u"DEF.", u"def", 0, 0}},
     {},
     {304}},
    {"AnUndoIntoALockedSentenceIsRefused", 0, 0,
     [](DatabaseTest& t) {
         // The order matters: typed after locking, the X would go into a new sentence and there
         // would be no step to undo inside this one.
         EditTable::Type(t, 9, u"X");
         EditTable::Database(t).GetSentence(1).SetLocked(true);
     },
     [](DatabaseTest& t) { EditTable::Database(t).GetSrcUndoHandler().DoUndo(); }, Outcome::Silent, nullptr,
     {{0, 5, 0, 4, u"ABC.", u"abc", kUnchecked, 0}, {5, 11, 4, 8, u"DEF.X", u"def", kLocked | kSourceEdit, 0}},
     {},
     {304}},
};

TEST_F(DatabaseTest, TypingIntoANewDatabaseFillsItsOneSentence)
{
    // A new database already holds one empty sentence. With X its source covers 0 to 2, and its
    // empty translation 0 to 1, the terminator alone.
    TypeSrc(0, u"X");
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 2, 0, 1, u"X", u"", kSourceEdit, 0}}));
    EXPECT_EQ(recorder.notices, (std::vector<Notice>{{N::AboutToChange, 0}, {N::DidChange, 0}}));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(finder->endQuestions.empty()) << "a sentence that is not post-edited is not asked about";
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(DatabaseTest, TypingAtTheStartOfALockedSentenceTakesItsDictionarySources)
{
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}});
    database.GetSentence(1).SetDictSourceInfo({client::DictSourceEntry(client::TextRange{0, 3}, client::TextRange{0, 3}, 4, 0, 0, 0)});
    database.GetSentence(1).SetLocked(true);
    // This attempt only inserts the empty sentence in front and asks for a repeat. The second one
    // types the X there, so the old sentence 1 is sentence 2 from then on, with its text and lock
    // kept but its dictionary record gone.
    EXPECT_THROW(TypeSrc(5, u"X"), SentencesChangedException);
    TypeSrc(5, u"X");
    EXPECT_EQ(database.GetSentence(2).GetSrcText(), u"DEF.");
    EXPECT_EQ(database.GetSentence(2).flags, kLocked);
    EXPECT_TRUE(database.GetSentence(2).GetDictSourceInfo().empty());
}

// Records the order in which the views' deferral hook and the watchers hear of a question.
class OrderLog : public SentenceDatabaseWatcher, public DeferredTypingHook {
public:
    // The log is held by reference, so both objects and the alert's answer write into one list and
    // their order can be compared. It has to outlive them.
    OrderLog(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void AboutToChangeSentence(std::size_t) override { log_.push_back(name_ + " about to change"); }
    void HoldDeferredUpdates() override { log_.push_back("hold"); }
    void FlushDeferredUpdates() override { log_.push_back("flush"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(DatabaseTest, TheViewsHoldTheirUpdatesWhileTheQuestionIsUpAndWatchersHearInTheirOrder)
{
    Fill({{u"ABC.", u"abc"}}, kPostEditedTranslated);
    FinderEndsAt(u"");
    std::vector<std::string> log;
    OrderLog first(log, "first");
    OrderLog second(log, "second");
    database.AddWatcher(&first);
    database.AddWatcher(&second);
    // Only the first object is installed as the hook, so "hold" and "flush" need no name in the
    // log.
    database.SetDeferredTypingHook(&first);
    alerts.answer = [&log](const client::AlertContent&) {
        log.push_back("asked");
        return 2;
    };
    // Button 2 declines, so the typing ends in an exception before any watcher is told of a
    // change.
    EXPECT_THROW(TypeSrc(4, u"x"), SilentErrorException);
    alerts.answer = [&log](const client::AlertContent&) {
        log.push_back("asked");
        return 1;
    };
    TypeSrc(4, u"x");
    database.RemoveWatcher(&first);
    database.RemoveWatcher(&second);
    // The first three entries come from the declined attempt and the rest from the accepted one.
    // The held updates are flushed after either answer, and on acceptance that happens before the
    // watchers hear of the change, in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"hold", "asked", "flush", "hold", "asked", "flush", "first about to change",
                                             "second about to change"}));
}

// Each row runs as a test of its own with a fresh fixture, so no row sees the sentences or alerts
// of another.
INSTANTIATE_TEST_SUITE_P(Edits, EditTable, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace editor::testing
