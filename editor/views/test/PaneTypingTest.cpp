/*
 * Types, pastes and drops text into panes and checks what reaches the store, also when the edit is
 * interrupted. One interruption is an exception thrown before the text changes, which the pane
 * answers with a single retry. The other is deferral: characters are queued per pane while it
 * lasts, and those flushed are typed when posted events run, so tests call sendPostedEvents before
 * they look. Most cases use the fixture's store, while those about post-edited and locked
 * sentences need a real sentence database with its own store and undo handler.
 */
#include "editor/views/PaneTyping.h"
#include "editor/views/TAFlavorPackageInternalizer.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/PaneFixture.h"

#include "editor/commands/LastKeystrokeTime.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/ui/TickClock.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace editor::testing {
namespace {

using namespace std::string_literals;

// A sentence database as the panes meet it: a marker over the whole text whose first
// refusals ask for a retry, the way the database's sentence markers do.
class RetryRequests : public textkit::Marker, private textkit::MarkerOwner {
public:
    RetryRequests(textkit::TextStore& store, std::function<void()> request, int count)
        : store_(store), request_(std::move(request)), count_(count)
    {
        // The range runs one past the text, so an insertion at the very end is seen as well. The
        // store keeps a pointer to this object, which the destructor takes back.
        store.AddMarker(this, 0, store.GetLength() + 1, this);
    }
    ~RetryRequests() override { store_.RemoveMarker(this); }

    void AboutToUpdateText(const textkit::UpdateInfo&) override
    {
        ++seen;
        // Counts down before the request, because the request throws and nothing after it would
        // run. The call comes ahead of the change, so a refused attempt leaves the text as it was.
        if (count_ > 0) {
            --count_;
            request_();
        }
    }
    // Counts each attempt to change the text, the refused ones included.
    int seen = 0;

private:
    textkit::TextStore& GetTextStore() const override { return store_; }

    textkit::TextStore& store_;
    std::function<void()> request_;
    int count_;
};

enum class Request { SentencesChanged, InsertAtEndMovedToStart };

// Turns the case's value into a callable that throws, so that one marker class serves both
// exceptions.
std::function<void()> Thrower(Request request)
{
    if (request == Request::SentencesChanged)
        return [] { throw SentencesChangedException(); };
    return [] { throw InsertAtEndMovedToStartException(); };
}

struct RetryCase {
    const char* name;
    Request request;
    std::size_t selectionStart;
    std::size_t selectionEnd;
    std::u16string expected;
};

void PrintTo(const RetryCase& c, std::ostream* out)
{
    *out << c.name;
}

class PaneTyping : public PaneFixture {};

class TypingRetry : public PaneFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(TypingRetry, TypesOnceMoreAfterOneRequest)
{
    const RetryCase& c = GetParam();
    SetText(u"abcdef");
    auto pane = MakePane();
    pane->SetSelection(c.selectionStart, c.selectionEnd);
    // Made after the pane and the text: its range is taken from the text's length at this moment,
    // and it leaves the store before the pane goes.
    RetryRequests database(store, Thrower(c.request), 1);

    TypeCharacterIntoPane(*pane, u"X", false, false, false);

    EXPECT_EQ(store.GetText(), c.expected);
    // One refused attempt and one that went through.
    EXPECT_EQ(database.seen, 2);
}

TEST_P(TypingRetry, GivesASecondRequestToTheCaller)
{
    const RetryCase& c = GetParam();
    SetText(u"abcdef");
    auto pane = MakePane();
    pane->SetSelection(c.selectionStart, c.selectionEnd);
    // Two refusals use up the first attempt and the retry. The second exception reaches the
    // caller, and a count of 2 shows that there was no third attempt.
    RetryRequests database(store, Thrower(c.request), 2);

    if (c.request == Request::SentencesChanged)
        EXPECT_THROW(TypeCharacterIntoPane(*pane, u"X", false, false, false), SentencesChangedException);
    else
        EXPECT_THROW(TypeCharacterIntoPane(*pane, u"X", false, false, false), InsertAtEndMovedToStartException);
    EXPECT_EQ(store.GetText(), u"abcdef");
    EXPECT_EQ(database.seen, 2);
}

// After a sentence change the retry uses the same selection: 1..4 of "abcdef" gives "aXef". After
// a move to the start it begins one position later, past the new boundary: the caret 3 becomes 4,
// and 1..4 becomes 2..4, which gives "abXef". At the end there is no later position, so the caret
// stays at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingRetry,
    ::testing::Values(RetryCase{"SentencesChangedAtCaret", Request::SentencesChanged, 3, 3, u"abcXdef"},
                      RetryCase{"SentencesChangedOverSelection", Request::SentencesChanged, 1, 4, u"aXef"},
                      RetryCase{"MovedToStartAtCaret", Request::InsertAtEndMovedToStart, 3, 3, u"abcdXef"},
                      RetryCase{"MovedToStartOverSelection", Request::InsertAtEndMovedToStart, 1, 4, u"abXef"},
                      RetryCase{"MovedToStartAtTheEnd", Request::InsertAtEndMovedToStart, 6, 6, u"abcdefX"}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(PaneTyping, TypingRecordsTheTimeOfTheKeystroke)
{
    SetText(u"ab");
    auto pane = MakePane();
    // The value needs more than 32 bits, so a time cut to 32 would not compare equal. The empty
    // source set after typing takes the fixed time away again for later tests.
    ui::SetTickSource([] { return std::uint64_t{0x1'2345'6789}; });
    Type(*pane, u"c");
    ui::SetTickSource({});
    EXPECT_EQ(LastKeystrokeTime(), std::uint64_t{0x1'2345'6789});
    EXPECT_EQ(store.GetText(), u"cab");
}

TEST_F(PaneTyping, DeferredTypingIsTypedAfterwardsInItsOrder)
{
    SetText(u"ab");
    auto first = MakePane();
    auto second = MakePane();
    // The first pane's caret stays at 0, so the two queues go to opposite ends of the text.
    second->SetSelection(2, 2);

    BeginDeferTyping();
    Type(*first, u"xy");
    Type(*second, u"z");
    EXPECT_EQ(store.GetText(), u"ab");
    EXPECT_EQ(first->CountDeferredTyping(), 2u);
    EXPECT_EQ(second->CountDeferredTyping(), 1u);
    // The flush has to come before the end of the deferral, which would otherwise drop the queues.
    // It only arranges the typing: the text is still "ab" until the posted events run.
    FlushDeferredTyping();
    EndDeferTyping();
    EXPECT_EQ(store.GetText(), u"ab");
    EXPECT_FALSE(first->IsDeferringTyping());
    QCoreApplication::sendPostedEvents();

    // The second pane's caret was at 2 when its key was pressed. It moves along with the text as
    // "xy" goes in ahead of it, so "z" still lands at the end.
    EXPECT_EQ(store.GetText(), u"xyabz");
    EXPECT_EQ(first->CountDeferredTyping(), 0u);
}

TEST_F(PaneTyping, EndingTheDeferralWithoutAFlushDropsTheQueue)
{
    SetText(u"ab");
    auto pane = MakePane();
    BeginDeferTyping();
    Type(*pane, u"x");
    EndDeferTyping();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(store.GetText(), u"ab");
    // The pane takes typing directly again, and the dropped "x" does not come back with it.
    Type(*pane, u"y");
    EXPECT_EQ(store.GetText(), u"yab");
}

// Typing into a post-edited source asks first; what is typed while the question is up
// comes after the character that raised it.
TEST_F(PaneTyping, CharactersTypedDuringThePostEditQuestionFollowInOrder)
{
    client::testing::AlertCapture alerts;
    SentenceDatabase database;
    // The database knows the panes only through this hook, by which it can hold back typing while
    // its question is up.
    database.SetDeferredTypingHook(&PaneTypingDeferral::Instance());
    database.AppendSentence({u"Hello.", u"T", {}, {}});
    database.GetSentence(0).flags = SentenceInfo::kPostEdited;
    database.ClearUndoHistory();
    TAStyledWordWrappedInteractor pane;
    pane.SpecifyTextStore(&database.GetSrcTextStore());
    pane.SetCommandHandler(&database.GetSrcUndoHandler());
    // Runs while the question is up, as if the user went on typing behind it. With the answer 1
    // the edit goes ahead.
    alerts.answer = [&](const client::AlertContent&) {
        Type(pane, u"yz");
        return 1;
    };

    Type(pane, u"x");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 116);
    // Only the character that raised the question is in. The other two wait in the pane's queue
    // for the posted events.
    EXPECT_EQ(database.GetSrcTextStore().GetText(), u"xHello.");
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(database.GetSrcTextStore().GetText(), u"xyzHello.");
    // The queued characters go into the same sentence without asking a second time.
    EXPECT_EQ(alerts.shown.size(), 1u);
    // The pane lets go of the database's store while both still exist.
    pane.SpecifyTextStore(nullptr);
}

// Typing at either end of a locked sentence goes into a new sentence beside it.
struct LockedCase {
    const char* name;
    // A position in the source store, where a zero separates sentences. The expected source below
    // is the whole text of that store with its zeros.
    std::size_t caret;
    std::u16string source;
    std::size_t sentences;
};

void PrintTo(const LockedCase& c, std::ostream* out)
{
    *out << c.name;
}

class LockedSentence : public PaneFixture, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedSentence, TakesTypingAtItsEndsIntoANewSentence)
{
    const LockedCase& c = GetParam();
    client::testing::AlertCapture alerts;
    SentenceDatabase database;
    database.AppendSentence({u"One.", u"T", {}, {}});
    database.AppendSentence({u" Two.", u"U", {}, {}});
    database.GetSentence(0).SetLocked(true);
    database.ClearUndoHistory();
    TAStyledWordWrappedInteractor pane;
    pane.SpecifyTextStore(&database.GetSrcTextStore());
    pane.SetCommandHandler(&database.GetSrcUndoHandler());
    pane.SetSelection(c.caret, c.caret);

    TypeCharacterIntoPane(pane, u"x", false, false, false);

    EXPECT_EQ(database.GetSrcTextStore().GetText(), c.source);
    EXPECT_EQ(database.GetSentenceCount(), c.sentences);
    // Typing at the start puts the new sentence first and moves the locked one to index 1. At the
    // end the locked sentence keeps index 0. Either way its own text is unchanged.
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), c.caret == 0 ? u"x" : u"One.");
    EXPECT_TRUE(alerts.shown.empty());
    pane.SpecifyTextStore(nullptr);
}

// The s suffix keeps the zeros inside the text, where a plain literal would be cut at the first
// one. Position 4 is just after "One." and before its separator. Two sentences and the new one
// make 3.
INSTANTIATE_TEST_SUITE_P(Ends, LockedSentence,
                         ::testing::Values(LockedCase{"AtItsStart", 0, u"x\0One.\0 Two."s, 3},
                                           LockedCase{"AtItsEnd", 4, u"One.\0x\0 Two."s, 3}),
                         [](const ::testing::TestParamInfo<LockedCase>& info) { return std::string(info.param.name); });

// The pasted package: its formats as a program put them on the clipboard.
struct PasteCase {
    const char* name;
    std::vector<std::pair<const char*, QByteArray>> formats;
    // The pane's code page. It matters only for plain bytes that carry no byte order mark and have
    // no Unicode format beside them.
    UINT codePage;
    std::u16string expected;
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class Pasting : public PaneFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Pasting, ConvertsThePackagesText)
{
    const PasteCase& c = GetParam();
    SetText(u"[]");
    auto pane = MakePane();
    pane->SetCodePage(c.codePage);
    // The caret stands between the brackets, so anything lost or added around the pasted text
    // shows up against them.
    pane->SetSelection(1, 1);
    auto* package = new QMimeData();
    for (const auto& [format, bytes] : c.formats)
        package->setData(format, bytes);
    // The clipboard takes ownership of the package, which is why it is allocated here and never
    // deleted.
    QApplication::clipboard()->setMimeData(package);

    PasteIntoPane(*pane);

    EXPECT_EQ(store.GetText(), u"[" + c.expected + u"]");
}


// The cases fix an order of precedence: a byte order mark wins even over a Unicode format ("A",
// not "B"), that format wins over plain bytes, and the code page comes last. A carriage return
// with its line feed becomes one line feed, and a byte that is invalid in the code page is
// replaced while the space after it stays. Byte lengths are given because some of the data
// contains zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pasting,
    ::testing::Values(
        PasteCase{"Utf16WithByteOrderMark", {{"text/plain", QByteArray("\xFF\xFE\xE5\x65\x2C\x67\x0D\x00\x0A\x00\x41\x00", 12)}}, 1252, u"日本\nA"},
        PasteCase{"CodePage932", {{"text/plain", QByteArray("\x93\xFA\x96\x7B\r\nA", 7)}}, 932, u"日本\nA"},
        PasteCase{"CodePage1252", {{"text/plain", QByteArray("caf\xE9", 4)}}, 1252, u"café"},
        PasteCase{"InvalidInCodePage932", {{"text/plain", QByteArray("a\x85\x20", 3)}}, 932, u"a\u30FB "},
        PasteCase{"UnicodeFormatBesideBytes",
                  {{"text/plain", QByteArray("?")}, {"text/plain;charset=utf-8", QByteArray("\xE6\x97\xA5")}},
                  932,
                  u"日"},
        PasteCase{"ByteOrderMarkBeforeUnicodeFormat",
                  {{"text/plain", QByteArray("\xFF\xFE\x41\x00", 4)}, {"text/plain;charset=utf-8", QByteArray("B")}},
                  932,
                  u"A"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(PaneTyping, ACopyFromAPaneComesBackWholeInAnyCodePage)
{
    SetText(u"日本語 text");
    auto from = MakePane();
    from->SetSelection(0, 3);
    from->Copy();
    auto to = MakePane();
    // Code page 1252 has no Japanese characters, so the text can come back whole only if the copy
    // also carries it as Unicode.
    to->SetCodePage(1252);
    to->SetSelection(store.GetLength(), store.GetLength());

    PasteIntoPane(*to);

    EXPECT_EQ(store.GetText(), u"日本語 text日本語");
}

TEST_F(PaneTyping, DroppedFilesAreRefused)
{
    TAFlavorPackageInternalizer internalizer(1252);
    QMimeData files;
    // Any existing path will do, and the registry's folder is at hand. The package holds a file
    // reference and no text format of its own.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(registry.Folder().string()))});
    EXPECT_FALSE(internalizer.CanInternalize(files));
    EXPECT_EQ(internalizer.InternalizeText(files), std::nullopt);

    SetText(u"ab");
    auto pane = MakePane();
    // An empty package also offers nothing to paste.
    QApplication::clipboard()->setMimeData(new QMimeData());
    EXPECT_FALSE(pane->CanPaste());
}

// Sends a drag entering at the position and the drop; whether the pane took the drag.
bool Drop(TAStyledWordWrappedInteractor& pane, const QMimeData& package, std::size_t position)
{
    // Aims at the left edge of the character, halfway down its line, so that the drop falls just
    // before the given position.
    const QRectF at = pane.GetCharacterRect(position);
    const QPointF point(at.left(), at.center().y());
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &package, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane.viewport(), &enter);
    // The drop is sent even if the pane refused the drag, which lets a test check that a refused
    // package changes nothing.
    QDropEvent drop(point, Qt::CopyAction, &package, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane.viewport(), &drop);
    return enter.isAccepted();
}

TEST_F(PaneTyping, DroppedTextIsInThePanesCodePageAndDroppedFilesAreRefused)
{
    // With smart cut and paste off, the expected text is the dropped characters and nothing else.
    WritePreference("AllowSmartCutAndPaste", false);
    SetText(u"ab");
    auto pane = MakePane();
    pane->SetCodePage(932);
    QMimeData text;
    // No byte order mark and no Unicode format here, so the code page set on the pane decides how
    // the bytes are read.
    text.setData("text/plain", QByteArray("\x93\xFA", 2));
    EXPECT_TRUE(Drop(*pane, text, 1));
    EXPECT_EQ(store.GetText(), u"a日b");

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(registry.Folder().string()))});
    EXPECT_FALSE(Drop(*pane, files, 1));
    EXPECT_EQ(store.GetText(), u"a日b");
}

TEST_F(PaneTyping, PastingIsRetriedOnceAfterARequest)
{
    WritePreference("AllowSmartCutAndPaste", false);
    SetText(u"ab");
    auto pane = MakePane();
    pane->SetSelection(1, 1);
    auto* package = new QMimeData();
    package->setData("text/plain", "xy");
    QApplication::clipboard()->setMimeData(package);
    // Refuses the first change only. The retry pastes at the same caret, between "a" and "b", and
    // the count of 2 shows that the text went in once, on the second attempt.
    RetryRequests database(store, Thrower(Request::SentencesChanged), 1);

    PasteIntoPane(*pane);

    EXPECT_EQ(store.GetText(), u"axyb");
    EXPECT_EQ(database.seen, 2);
}

} // namespace
} // namespace editor::testing
