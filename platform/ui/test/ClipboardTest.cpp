/*
 * Checks how text and private data are written to and read from the system clipboard, including
 * text that is offered or lent. Offered text reports its first fetch; lent text gives way to the
 * earlier content after a fetch or when its time runs out, but not if newer content has replaced
 * it. Other programs' content is imitated by setting plain QMimeData, which ClipboardIsOwn must
 * not take for the program's own. The tests share one clipboard, so each puts its own content
 * there first.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Clipboard, JapaneseTextRoundTripsInBothFlavours)
{
    ui::WriteClipboardText(QStringLiteral("訳文のテキスト ñ"));
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("訳文のテキスト ñ"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QString::fromLatin1(ui::kNarrowTextFormat)),
              QByteArray("\x96\xf3\x95\xb6\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 ?"))
        << "the narrow flavour in code page 932, with what it cannot hold replaced";
}

TEST(Clipboard, TheNarrowFlavourIsDecodedInTheGivenCodePage)
{
    auto* data = new QMimeData();
    // Only the narrow flavour is set, so the text read can come only from decoding these bytes.
    data->setData(QString::fromLatin1(ui::kNarrowTextFormat), QByteArray("\x93\xfa\x96\x7b"));
    // The clipboard takes ownership of the data, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(ui::ReadClipboardText(932), QStringLiteral("日本"));
    QGuiApplication::clipboard()->setMimeData(new QMimeData());
    // Data without text gives no value, which a caller can tell apart from an empty string.
    EXPECT_EQ(ui::ReadClipboardText(), std::nullopt);
}

TEST(Clipboard, ChangesAreToldWithWhetherTheContentIsOurOwn)
{
    ui::ClipboardWatcher watcher;
    std::vector<bool> changes;
    QObject::connect(&watcher, &ui::ClipboardWatcher::Changed, [&](bool own) { changes.push_back(own); });
    ui::WriteClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport"), QByteArray("entry"));
    auto* foreign = new QMimeData();
    foreign->setText(QStringLiteral("from another program"));
    QGuiApplication::clipboard()->setMimeData(foreign);
    // No event loop has run since the writes, so each change must be told while it is made.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ui::ClipboardIsOwn());
    // Replaced content takes its private format along; nothing of the earlier write may still be
    // readable.
    EXPECT_EQ(ui::ReadClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport")), std::nullopt);
    ui::WriteClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport"), QByteArray("entry"));
    EXPECT_TRUE(ui::ClipboardIsOwn());
    EXPECT_EQ(ui::ReadClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport")), QByteArray("entry"));
}

TEST(Clipboard, OfferedTextTellsOnceWhenItIsFirstFetched)
{
    int fetched = 0;
    ui::OfferClipboardText(QStringLiteral("訳文"), [&] { ++fetched; });
    EXPECT_TRUE(ui::ClipboardIsOwn());
    EXPECT_EQ(fetched, 0) << "asking whose content it is fetches nothing";
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(fetched, 0) << "naming the formats fetches nothing";
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("訳文"));
    EXPECT_EQ(fetched, 1);
    // Asking for the other flavour of the same text is not a second first fetch, so the count
    // stays at 1.
    EXPECT_EQ(data->data(QString::fromLatin1(ui::kNarrowTextFormat)), QByteArray("\x96\xf3\x95\xb6"));
    EXPECT_EQ(fetched, 1);
}

// Puts text and a private format on the clipboard as another program's content would be.
void PutForeignContent()
{
    auto* foreign = new QMimeData();
    foreign->setText(QStringLiteral("the user's own"));
    foreign->setData(ui::ClipboardFormat(QStringLiteral("Private")), QByteArray("\x01\x02private"));
    QGuiApplication::clipboard()->setMimeData(foreign);
}

// Checks both formats and the ownership, since content that is put back must not pass as the
// program's own.
bool HoldsForeignContent()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->text() == QStringLiteral("the user's own") &&
           data->data(ui::ClipboardFormat(QStringLiteral("Private"))) == QByteArray("\x01\x02private") &&
           !ui::ClipboardIsOwn();
}

// Runs the loop until `done` holds or a generous bound passes.
template <typename Condition>
bool RunUntil(Condition done)
{
    // `done` is asked before each round and once more at the end, so it must be repeatable. The
    // ten seconds only limit how long a failing test takes.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(Clipboard, ALentTextGivesTheContentBeforeBackOnceFetched)
{
    PutForeignContent();
    // One hour is far beyond RunUntil's ten seconds, so only the fetch can bring the content back
    // in time.
    ui::LendClipboardText(QStringLiteral("訳文"), std::chrono::hours(1));
    EXPECT_TRUE(ui::ClipboardIsOwn());
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("訳文")) << "the paste fetches the translation";
    EXPECT_TRUE(RunUntil(HoldsForeignContent)) << "both formats come back";
}

TEST(Clipboard, ALentTextNeverFetchedGivesTheContentBackAfterTheBound)
{
    PutForeignContent();
    ui::LendClipboardText(QStringLiteral("訳文"), std::chrono::milliseconds(1));
    EXPECT_TRUE(ui::ClipboardIsOwn());
    EXPECT_TRUE(RunUntil(HoldsForeignContent));

    QGuiApplication::clipboard()->clear();
    ui::LendClipboardText(QStringLiteral("訳文"), std::chrono::milliseconds(1));
    // Looks at the formats only, which fetches no text. No data and data without formats both
    // count as empty.
    EXPECT_TRUE(RunUntil([] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data == nullptr || data->formats().isEmpty();
    })) << "an empty clipboard is emptied again";
}

TEST(Clipboard, ALoanPutsNothingBackOverNewerContent)
{
    PutForeignContent();
    ui::LendClipboardText(QStringLiteral("訳文"), std::chrono::hours(1));
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("訳文"));
    // Written before the queue runs: were the loan ended first, the old content would already be
    // back and nothing newer would be at stake.
    ui::WriteClipboardText(QStringLiteral("newer"));
    // The fetch put the end of the loan in the queue; it runs now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("newer"));
}

} // namespace
