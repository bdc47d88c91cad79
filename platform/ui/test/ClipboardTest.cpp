#include "platform/ui/Clipboard.h"

#include <QClipboard>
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
    data->setData(QString::fromLatin1(ui::kNarrowTextFormat), QByteArray("\x93\xfa\x96\x7b"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(ui::ReadClipboardText(932), QStringLiteral("日本"));
    QGuiApplication::clipboard()->setMimeData(new QMimeData());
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
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ui::ClipboardIsOwn());
    EXPECT_EQ(ui::ReadClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport")), std::nullopt);
    ui::WriteClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport"), QByteArray("entry"));
    EXPECT_TRUE(ui::ClipboardIsOwn());
    EXPECT_EQ(ui::ReadClipboardData(QStringLiteral("Z5DictionaryBrowsing_ExportImport")), QByteArray("entry"));
}

} // namespace
