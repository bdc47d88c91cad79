/*
 * Checks RetraceClient against a scripted back-translation object instead of the real program.
 * TestRetrace writes each call it implements into a list as text, and a test compares that text
 * with what the client should have sent. Setting one member's name as the failing one turns that
 * member's answer into E_FAIL, which shows how the client reports errors. The last test serves the
 * same object under the program's ProgID in a test registry, so that creation by name is covered
 * too.
 */
#include "client/engine/RetraceClient.h"

#include "EngineOutcomes.h"
#include "TestEngineObjects.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace client {
namespace {

using testing::HexResult;
using testing::Outcome;

// A back-translation object that records each call as "member=argument"; a member can be made
// to fail.
class TestRetrace final : public com::ComObject<TestRetrace, IRetraceApplication> {
public:
    // Members that no test expects to be called answer E_NOTIMPL and record nothing, so a client
    // call that strays here neither succeeds nor adds to the list.
    HRESULT GetEngineEtc(IDispatch**, IDispatch**, IDispatch**) override { return E_NOTIMPL; }
    HRESULT SetEngineEtc(IDispatch* engine, IDispatch* prefs, IDispatch* spec) override
    {
        // Each pointer is recorded as 1 when given and 0 when null, in the order engine, prefs,
        // spec: "101" means that only prefs was null.
        return Note("SetEngineEtc", std::to_string(engine != nullptr) + std::to_string(prefs != nullptr) +
                                        std::to_string(spec != nullptr));
    }
    HRESULT Select() override { return Note("Select", ""); }
    // The value is written before the answer is chosen, so a test sets visibleAnswer for the value
    // and `failing` for the result independently.
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = visibleAnswer;
        return Note("WindowVisible", "");
    }
    HRESULT put_WindowVisible(LONG) override { return E_NOTIMPL; }
    HRESULT get_WindowTitle(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WindowTitle(BSTR title) override { return Note("WindowTitle", Text(title)); }
    HRESULT get_SourceText(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_SourceText(BSTR text) override { return Note("SourceText", Text(text)); }
    HRESULT get_TranslatedText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ClipboardObserverMode(LONG*) override { return E_NOTIMPL; }
    // The number is recorded as it arrives: true has to come as 1, and a client that sent -1 would
    // be recorded as "=-1" and not match.
    HRESULT put_ClipboardObserverMode(LONG on) override { return Note("ClipboardObserverMode", on); }
    HRESULT get_StatusBarShown(LONG*) override { return E_NOTIMPL; }
    HRESULT put_StatusBarShown(LONG on) override { return Note("StatusBarShown", on); }
    HRESULT get_ParentWindow(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ParentWindow(LONG window) override { return Note("ParentWindow", window); }
    HRESULT get_ShowTranslationPaneOnly(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowTranslationPaneOnly(LONG on) override { return Note("ShowTranslationPaneOnly", on); }
    HRESULT get_AllowUserSrcInput(LONG*) override { return E_NOTIMPL; }
    HRESULT put_AllowUserSrcInput(LONG on) override { return Note("AllowUserSrcInput", on); }
    HRESULT get_ShowMenuBar(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowMenuBar(LONG on) override { return Note("ShowMenuBar", on); }
    HRESULT get_ShowContextMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowContextMenu(LONG on) override { return Note("ShowContextMenu", on); }
    HRESULT get_ApplicationWindowFloats(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ApplicationWindowFloats(LONG on) override { return Note("ApplicationWindowFloats", on); }
    HRESULT get_ShowSysMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowSysMenu(LONG on) override { return Note("ShowSysMenu", on); }
    HRESULT get_HelpFilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HelpFilePath(BSTR path) override { return Note("HelpFilePath", Text(path)); }
    // The four reads give the fixed rectangle x 10, y 20, width 300, height 80, which a client has
    // to turn into the edges 10, 20, 310, 100.
    HRESULT get_WindowRectX(INT* pos) override { return Position("X", 10, pos); }
    HRESULT get_WindowRectY(INT* pos) override { return Position("Y", 20, pos); }
    HRESULT get_WindowRectWidth(INT* pos) override { return Position("Width", 300, pos); }
    HRESULT get_WindowRectHeight(INT* pos) override { return Position("Height", 80, pos); }
    HRESULT SetWindowRect(INT x, INT y, INT width, INT height) override
    {
        return Note("SetWindowRect", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
                                         std::to_string(height));
    }

    // Calls in the order they arrived, including those that were answered with a failure.
    std::vector<std::string> calls;
    // Must equal the name given to Note exactly, such as "WindowRectY"; while it is empty no
    // member fails, since each passes a name.
    std::string failing; // the member that answers E_FAIL
    LONG visibleAnswer = 0;

private:
    // Quotes the text, so an empty string ("") can be told from a null pointer ((null)). The
    // length comes from the BSTR itself and not from a terminator, so characters after an embedded
    // null would show as well.
    static std::string Text(BSTR text)
    {
        return text == nullptr ? "(null)" : "\"" + text::ToUtf8(std::u16string(text, SysStringLen(text))) + "\"";
    }
    // Records first and answers second, so a failing call still appears in the list.
    HRESULT Note(const std::string& member, const std::string& argument)
    {
        calls.push_back(member + "=" + argument);
        return member == failing ? E_FAIL : S_OK;
    }
    HRESULT Note(const std::string& member, LONG argument) { return Note(member, std::to_string(argument)); }
    // Adds the prefix shared by the four reads: "X" is recorded as "WindowRectX=", the name a test
    // uses in `failing`.
    HRESULT Position(const std::string& member, INT value, INT* pos)
    {
        *pos = value;
        return Note("WindowRect" + member, "");
    }
};

TEST(RetraceClientTest, EachCallReachesItsMemberWithItsArgument)
{
    auto retrace = TestRetrace::Create();
    RetraceClient client(static_cast<IRetraceApplication*>(retrace.Get()));
    IDispatch* object = static_cast<IRetraceApplication*>(retrace.Get());
    // One client call and the record it must leave behind.
    struct Case {
        std::function<void()> call;
        std::string made;
    };
    // The values are chosen to show the conversions: the window 0x3c00011 arrives as the decimal
    // 62914577, an empty title arrives as an empty string and not as null, and the rectangle's
    // right and bottom edges become a width of 310 - 10 = 300 and a height of 100 - 20 = 80.
    const Case cases[] = {
        {[&] { client.SetEngineEtc(object, nullptr, object); }, "SetEngineEtc=101"},
        {[&] { client.Select(); }, "Select="},
        {[&] { client.put_WindowTitle(u"Retrace Window"); }, "WindowTitle=\"Retrace Window\""},
        {[&] { client.put_WindowTitle(u""); }, "WindowTitle=\"\""},
        {[&] { client.put_SourceText(u"訳文"); }, "SourceText=\"訳文\""},
        {[&] { client.put_ClipboardObserverMode(true); }, "ClipboardObserverMode=1"},
        {[&] { client.put_StatusBarShown(false); }, "StatusBarShown=0"},
        {[&] { client.put_ParentWindow(0x3c00011); }, "ParentWindow=62914577"},
        {[&] { client.put_ShowTranslationPaneOnly(true); }, "ShowTranslationPaneOnly=1"},
        {[&] { client.put_AllowUserSrcInput(true); }, "AllowUserSrcInput=1"},
        {[&] { client.put_ShowMenuBar(true); }, "ShowMenuBar=1"},
        {[&] { client.put_ShowContextMenu(false); }, "ShowContextMenu=0"},
        {[&] { client.put_ApplicationWindowFloats(true); }, "ApplicationWindowFloats=1"},
        {[&] { client.put_ShowSysMenu(true); }, "ShowSysMenu=1"},
        {[&] { client.put_HelpFilePath(u"/opt/suite/"); }, "HelpFilePath=\"/opt/suite/\""},
        {[&] { client.SetWindowRect(RECT{10, 20, 310, 100}); }, "SetWindowRect=10,20,300,80"},
    };
    for (const Case& c : cases) {
        c.call();
        // Calling back() on an empty vector is undefined, so a call that never arrived has to stop
        // the test here.
        ASSERT_FALSE(retrace->calls.empty());
        // Compares the newest record only, because the list grows from case to case.
        EXPECT_EQ(retrace->calls.back(), c.made);
    }
    EXPECT_EQ(client.GetWindowRect(), (RECT{10, 20, 310, 100}));
    EXPECT_FALSE(client.get_WindowVisible());
    // 7 rather than 1 shows that the client takes a nonzero answer as visible and does not compare
    // with 1.
    retrace->visibleAnswer = 7;
    EXPECT_TRUE(client.get_WindowVisible());
}

TEST(RetraceClientTest, FailuresAreThrownAndAnEmptyClientRefusesAllButTheRectangle)
{
    auto retrace = TestRetrace::Create();
    RetraceClient client(static_cast<IRetraceApplication*>(retrace.Get()));
    // The second of the four reads fails, so the list must end with it and hold neither width nor
    // height.
    retrace->failing = "WindowRectY";
    EXPECT_EQ(Outcome([&] { client.GetWindowRect(); }), HexResult(E_FAIL));
    EXPECT_EQ(retrace->calls, (std::vector<std::string>{"WindowRectX=", "WindowRectY="}))
        << "the reads after a failing one are not made";
    // Replaces the earlier name, so from here on the rectangle reads would succeed again.
    retrace->failing = "SourceText";
    EXPECT_EQ(Outcome([&] { client.put_SourceText(u"x"); }), HexResult(E_FAIL));
    EXPECT_FALSE(client.IsEmpty()) << "the client keeps its object";

    // A client made without an object throws E_NOINTERFACE from these calls, while setting the
    // rectangle does nothing and reports no error.
    RetraceClient empty;
    EXPECT_EQ(Outcome([&] { empty.Select(); }), HexResult(E_NOINTERFACE));
    EXPECT_EQ(Outcome([&] { empty.get_WindowVisible(); }), HexResult(E_NOINTERFACE));
    EXPECT_EQ(Outcome([&] { empty.put_ShowMenuBar(true); }), HexResult(E_NOINTERFACE));
    EXPECT_EQ(Outcome([&] { empty.SetWindowRect(RECT{1, 2, 3, 4}); }), "ok");
    // An object that lacks the back-translation interface leaves the client empty; the constructor
    // itself does not throw.
    auto notRetrace = testing::TestPreferences::Create();
    EXPECT_TRUE(RetraceClient(static_cast<ITranslationPreferences2*>(notRetrace.Get())).IsEmpty());
}

TEST(RetraceClientTest, TheProgramIsCreatedByItsProgID)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    {
        // The inner scope ends the client, the served class and the registry before
        // CoUninitialize, because releasing and revoking still need the object layer.
        TestRegistry registry;
        EXPECT_EQ(Outcome([] { CreateRetraceApplication(); }), HexResult(CO_E_CLASSSTRING))
            << "the program is not registered";
        auto retrace = TestRetrace::Create();
        // Hands out the one recording object for each creation, so that calls made through the
        // created program can be read from `retrace`.
        testing::ServedClass served(u"RoundTripTranslator.Application",
                                    {0x6B1E2F40, 0x0A11, 0x4C5D, {0x8E, 0x21, 0x14, 0x3F, 0x52, 0x60, 0x7A, 0x9B}},
                                    [&] { return com::ComPtr<IUnknown>(static_cast<IRetraceApplication*>(retrace.Get())); });
        RetraceClient client(CreateRetraceApplication().Get());
        client.Select();
        EXPECT_EQ(retrace->calls, std::vector<std::string>{"Select="});
    }
    CoUninitialize();
}

} // namespace
} // namespace client
