// The staged editor driven by this process through its automation object, translating with
// the staged engine.
#include "editor/TranslatorAssistantLib.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace editor {
namespace {

using client::testing::WaitFor;

constexpr int kPatienceMs = 120000;
// How long a client waits for the answer to one call: generous for a loaded machine, and far
// below the minutes a busy interface thread keeps a caller waiting.
constexpr int kCallBoundMs = 30000;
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
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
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

// A short sentence with unpaired high and low surrogates among its words.
std::u16string NumberedSentence(int number)
{
    return u"Sentence " + QString::number(number).toStdU16String() +
           u" has a lone \xD800 high half and a lone \xDC00 low half.";
}

// A sentence of about 2,500 characters with the same unpaired surrogates.
std::u16string LongSentence(int number)
{
    std::u16string sentence = u"Sentence " + QString::number(number).toStdU16String() + u" goes on";
    for (int i = 0; i < 40; ++i)
        sentence += u" and on, with a lone \xD800 high half and a lone \xDC00 low half";
    return sentence + u".";
}

// About three million characters: a short sentence, then long ones, every third sentence
// ending in NUL.
std::u16string MegabyteText()
{
    std::u16string text = NumberedSentence(0) + std::u16string(u"\0 ", 2);
    for (int i = 1; text.size() < 3'000'000; ++i)
        text += LongSentence(i) + (i % 3 == 0 ? std::u16string(u"\0 ", 2) : u" ");
    return text;
}

// A call's result and the text it read.
struct Answer {
    HRESULT result = E_FAIL;
    std::u16string text;
};

// Makes a new object of the editor on a thread of the multithreaded apartment and runs `call`
// on it; its answer, or nothing when none came within the bound (the thread is then left to
// end on its own).
std::optional<Answer> AnsweredWithin(int boundMs, std::function<Answer(IMTWorkbenchApplication&)> call)
{
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    std::thread([promise, call = std::move(call)] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            com::ComPtr<IMTWorkbenchApplication> application;
            const HRESULT made = CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication,
                                                  nullptr, CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                                                  application.ReleaseAndGetVoidAddress());
            promise->set_value(SUCCEEDED(made) ? call(*application) : Answer{made, {}});
        }
        CoUninitialize();
    }).detach();
    if (answer.wait_for(std::chrono::milliseconds(boundMs)) != std::future_status::ready)
        return std::nullopt;
    return answer.get();
}

Answer ReadTranslation(IMTWorkbenchApplication& application)
{
    com::Bstr text;
    const HRESULT read = application.GetTranslatedText(text.ReleaseAndGetAddressOf());
    return {read, text.String()};
}

TEST_F(EditorEndToEnd, AMegabyteTextWithNulsAndUnpairedSurrogatesIsAnsweredWhileTheEditorStaysResponsive)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << "the bound measures the editor's answers, and valgrind slows this client's own handling of "
                        "megabyte texts past it";
    const std::u16string first = EnginesOwnTranslation(NumberedSentence(0));
    ASSERT_TRUE(client::testing::HoldsJapanese(first)) << "the staged engine gave no Japanese";
    const auto text = std::make_shared<const std::u16string>(MegabyteText());
    const std::optional<Answer> request = AnsweredWithin(kCallBoundMs, [text](IMTWorkbenchApplication& application) {
        return Answer{application.TranslateText(com::Bstr(kPair).Get(), com::Bstr(u"").Get(),
                                                com::Bstr(*text).Get()),
                      {}};
    });
    ASSERT_TRUE(request.has_value()) << "the request was not answered";
    EXPECT_EQ(request->result, S_OK);

    // While the editor cuts the text into sentences and starts translating them, every read
    // is answered within the bound, until the first sentence's translation is there.
    std::optional<Answer> read;
    WaitFor(
        [&] {
            read = AnsweredWithin(kCallBoundMs, ReadTranslation);
            return !read || read->result != S_OK || !read->text.empty();
        },
        kPatienceMs);
    ASSERT_TRUE(read.has_value()) << "a read was not answered while the editor worked";
    EXPECT_EQ(read->result, S_OK);
    // The client's NULs are gone (the document ends its sentences itself); the first
    // sentence, surrogates and all, is translated as the engine translates it alone.
    EXPECT_TRUE(read->text.starts_with(first)) << QString::fromStdU16String(read->text.substr(0, 200)).toStdString();
    EXPECT_EQ(read->text.find(u'\0'), std::u16string::npos);
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor
