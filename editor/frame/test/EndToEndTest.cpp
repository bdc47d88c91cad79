// The staged editor driven by this process through its automation object, translating with
// the staged engine.
#include "editor/TranslatorAssistantLib.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace editor {
namespace {

using client::testing::WaitFor;

constexpr int kPatienceMs = 120000;
constexpr std::u16string_view kSentence = u"The boy reads a book.";
constexpr std::u16string_view kOtherSentence = u"The girl writes a letter.";
constexpr std::u16string_view kPair = u"English to Japanese";

class EditorEndToEnd : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    }
    void TearDown() override
    {
        if (const std::optional<pid_t> editor = Editor())
            ::kill(*editor, SIGTERM);
        StagedSuite::TearDown();
    }

    std::optional<pid_t> Editor() const
    {
        return client::testing::ServerStartedFor("BilingualEditor", registryFolder.Path());
    }

    static com::ComPtr<IMTWorkbenchApplication> Connect()
    {
        com::ComPtr<IMTWorkbenchApplication> application;
        EXPECT_EQ(CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                                   CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                                   application.ReleaseAndGetVoidAddress()),
                  S_OK);
        return application;
    }

    // Reads the client document's translation until it is `expected`.
    static ::testing::AssertionResult TranslationBecomes(IMTWorkbenchApplication& application,
                                                         const std::u16string& expected)
    {
        std::u16string seen;
        HRESULT read = S_OK;
        const bool equal = WaitFor(
            [&] {
                com::Bstr text;
                read = application.GetTranslatedText(text.ReleaseAndGetAddressOf());
                seen = text.String();
                return read == S_OK && seen == expected;
            },
            kPatienceMs);
        if (equal)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "read 0x" << std::hex << static_cast<unsigned>(read) << ": "
                                             << QString::fromStdU16String(seen).toStdString();
    }
};

TEST_F(EditorEndToEnd, AnotherProgramGetsTheEnginesTranslationAndTheEditorStaysAfterwards)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    const std::u16string other = EnginesOwnTranslation(kOtherSentence);
    com::ComPtr<IMTWorkbenchApplication> application = Connect();
    ASSERT_TRUE(application);
    const std::optional<pid_t> editor = Editor();
    ASSERT_TRUE(editor) << "the object layer started no editor";

    EXPECT_EQ(application->TranslateText(com::Bstr(kPair).Get(), com::Bstr(u"").Get(), com::Bstr(kSentence).Get()),
              S_OK);
    EXPECT_TRUE(TranslationBecomes(*application, expected));
    // The second request replaces the text of the same document.
    EXPECT_EQ(
        application->TranslateText(com::Bstr(kPair).Get(), com::Bstr(u"").Get(), com::Bstr(kOtherSentence).Get()),
        S_OK);
    EXPECT_TRUE(TranslationBecomes(*application, other));

    application.Reset();
    // A new object reaches the editor still running, its client document as it was.
    com::ComPtr<IMTWorkbenchApplication> again = Connect();
    ASSERT_TRUE(again);
    EXPECT_EQ(Editor(), editor);
    com::Bstr text;
    EXPECT_EQ(again->GetTranslatedText(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), other);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(EditorEndToEnd, NullStringsAreAnsweredAndTheTextStaysEmpty)
{
    com::ComPtr<IMTWorkbenchApplication> application = Connect();
    ASSERT_TRUE(application);
    EXPECT_EQ(application->TranslateText(nullptr, nullptr, nullptr), S_OK);
    com::Bstr text(u"stale");
    EXPECT_EQ(application->GetTranslatedText(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"");
    EXPECT_TRUE(Editor().has_value()) << "the editor went away";
}

TEST_F(EditorEndToEnd, AClientThatDiesAfterItsRequestLeavesTheEditorRunningWithTheTranslation)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    QProcess client;
    client.start(QStringLiteral(AUTOMATION_CLIENT),
                 {QString::fromStdU16String(std::u16string(kPair)), QString(),
                  QString::fromStdU16String(std::u16string(kSentence))});
    ASSERT_TRUE(client.waitForReadyRead(kPatienceMs)) << "the client wrote nothing";
    ASSERT_EQ(client.read(1), QByteArray("1")) << "the client's request was not answered with S_OK";
    const std::optional<pid_t> editor = Editor();
    ASSERT_TRUE(editor) << "the object layer started no editor";
    client.kill();
    ASSERT_TRUE(client.waitForFinished(kPatienceMs));

    com::ComPtr<IMTWorkbenchApplication> application = Connect();
    ASSERT_TRUE(application);
    EXPECT_EQ(Editor(), editor) << "the same editor, still running";
    EXPECT_TRUE(TranslationBecomes(*application, expected));
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor
