#include "helpers/SelectionGrabber.h"

#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/desktop/test/SelectionOwner.h"
#include "platform/desktop/test/VirtualServer.h"
#include "platform/registry/Registry.h"
#include "platform/base/test/ScopedVariable.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<int> RunGrabber(const std::vector<std::string>& arguments)
{
    base::Process grabber = base::Process::Start(SELECTION_GRABBER_PATH, arguments);
    return grabber.Wait(60000);
}

std::optional<std::u16string> Default(const std::u16string& key)
{
    char16_t text[1024];
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::u16string(text);
}

class SelectionGrabberTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        helpers::RegisterSelectionGrabberInterfaces();
    }
};

TEST_F(SelectionGrabberTest, RegistrationWritesTheClassUnderItsProgIdAndUnregistrationRemovesIt)
{
    ASSERT_EQ(RunGrabber({"-RegServer"}), 0);
    const std::u16string clsid = com::FormatGuid(SelectionGrabberLib::CLSID_SelectionGrabber);
    EXPECT_EQ(Default(u"SelectionGrabber.Application\\CLSID"), clsid);
    EXPECT_EQ(Default(u"SelectionGrabber.Application.1\\CLSID"), clsid);
    EXPECT_EQ(Default(u"CLSID\\" + clsid + u"\\LocalServer32"),
              std::filesystem::path(SELECTION_GRABBER_PATH).u16string());
    CLSID found{};
    EXPECT_EQ(CLSIDFromProgID(helpers::kSelectionGrabberProgID, &found), S_OK);
    EXPECT_EQ(found, SelectionGrabberLib::CLSID_SelectionGrabber);

    ASSERT_EQ(RunGrabber({"/UNREGSERVER"}), 0);
    EXPECT_FALSE(Default(u"SelectionGrabber.Application\\CLSID"));
    EXPECT_FALSE(Default(u"CLSID\\" + clsid + u"\\LocalServer32"));
    EXPECT_NE(CLSIDFromProgID(helpers::kSelectionGrabberProgID, &found), S_OK);
}

std::u16string Grab(ISelectionGrabber* grabber)
{
    com::Bstr text;
    EXPECT_EQ(grabber->GetFrontmostWindowSelection(text.ReleaseAndGetAddressOf()), S_OK);
    return text.Get() == nullptr ? u"" : std::u16string(text.Get(), SysStringLen(text.Get()));
}

TEST_F(SelectionGrabberTest, TheServerAnswersAnotherClientsPrimarySelectionAndEmptyWithoutOne)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    const ScopedVariable display("DISPLAY", server.Display()->c_str());
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    ASSERT_EQ(RunGrabber({"-RegServer"}), 0);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(helpers::kSelectionGrabberProgID, &clsid), S_OK);
    com::ComPtr<ISelectionGrabber> grabber;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_ISelectionGrabber, grabber.ReleaseAndGetVoidAddress()),
              S_OK);
    EXPECT_EQ(Grab(grabber.Get()), u"") << "nothing is selected yet";
    ASSERT_TRUE(desktop::test::OwnPrimaryAsAnotherClient(*server.Display(), "The boy reads a book. 本"));
    EXPECT_EQ(Grab(grabber.Get()), u"The boy reads a book. 本");
}

TEST_F(SelectionGrabberTest, OnAWaylandDesktopTheTextIsEmpty)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    ASSERT_TRUE(desktop::test::OwnPrimaryAsAnotherClient(*server.Display(), "selected"));
    const ScopedVariable display("DISPLAY", server.Display()->c_str());
    const ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-0");
    const com::ComPtr<helpers::SelectionGrabber> grabber = helpers::SelectionGrabber::Create();
    EXPECT_EQ(Grab(grabber.Get()), u"");
    EXPECT_EQ(grabber->GetFrontmostWindowSelection(nullptr), E_POINTER);
}

} // namespace
