#include "client/framework/ComponentValues.h"
#include "client/framework/ModuleInfoHelper.h"
#include "client/framework/test/ComponentRegistry.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/com/Guid.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::Bytes;
using testing::ComponentRegistry;

std::vector<std::string> MenuTexts(const std::vector<CModuleInfo>& modules)
{
    std::vector<std::string> texts;
    for (const CModuleInfo& module : modules)
        texts.push_back(module.menuText);
    return texts;
}

TEST(ModuleInfoHelperTest, EntriesOfAKindComeInTheirOrder)
{
    ComponentRegistry registry;
    registry.RegisterClass("Quillmark.Applet");
    registry.RegisterClass("Quillmark.Other", "InprocServer32");
    const auto entry = [](const char* progId, const char* kind, const char* name, std::uint32_t order,
                          const char* menu) {
        ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry(progId, kind, name), "Order", order);
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry(progId, kind, name), "MenuText", menu);
    };
    entry("Quillmark.Applet", "LookupDictionary", "1", 20, "second");
    entry("Quillmark.Applet", "LookupDictionary", "2", 10, "first");
    entry("Quillmark.Applet", "LookupDictionary", "3", 20, "third");
    entry("Quillmark.Other", "LookupDictionary", "1", 15, "between");
    entry("Quillmark.Other", "Speech", "1", 1, "speech");

    CModuleInfoHelper helper;
    ASSERT_TRUE(helper.Load());
    std::vector<CModuleInfo> lookups;
    EXPECT_EQ(helper.GetModulesOfKind("LookupDictionary", lookups), 4u);
    EXPECT_EQ(MenuTexts(lookups), (std::vector<std::string>{"first", "between", "second", "third"}));
    EXPECT_EQ(lookups[0].progId, "Quillmark.Applet");
    EXPECT_EQ(lookups[0].kind, "LookupDictionary");
    std::vector<CModuleInfo> none;
    EXPECT_EQ(helper.GetModulesOfKind("lookupdictionary", none), 0u);
    EXPECT_EQ(helper.GetModulesOfKind("Speech", lookups), 5u) << "appended to the list and sorted with it";
    EXPECT_EQ(lookups[0].menuText, "speech");
}

TEST(ModuleInfoHelperTest, ComponentsWithoutAnInstalledServerAreLeftOut)
{
    ComponentRegistry registry;
    registry.RegisterClass("Quillmark.Installed");
    const std::filesystem::path deleted = registry.RegisterClass("Quillmark.Deleted");
    std::filesystem::remove(deleted);
    for (const char* progId : {"Quillmark.Installed", "Quillmark.Deleted", "Quillmark.Unregistered"})
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry(progId, "Speech", "1"), "MenuText",
                                   progId);
    CModuleInfoHelper helper;
    ASSERT_TRUE(helper.Load());
    std::vector<CModuleInfo> speech;
    helper.GetModulesOfKind("Speech", speech);
    EXPECT_EQ(MenuTexts(speech), std::vector<std::string>{"Quillmark.Installed"});
    std::u16string path;
    EXPECT_TRUE(speech[0].IsModuleInstalled(path));
    EXPECT_EQ(std::filesystem::path(path), registry.Folder() / "Quillmark.Installed server") << "blanks kept";
}

// A class factory that makes nothing: what matters is that it is served.
class IdleFactory final : public com::ComObject<IdleFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown*, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

TEST(ModuleInfoHelperTest, AProgramIsInstalledWhenItsServerFileExistsOrThisProcessServesIt)
{
    ComponentRegistry registry;
    registry.RegisterClass("Quillmark.Present");
    registry.RegisterClass("Quillmark.Library", "InprocServer32");
    registry.RegisterClass("Quillmark.Missing", "LocalServer32", false);
    registry.RegisterClass("Quillmark.Served", "LocalServer32", false);
    ComponentRegistry::SetText(HKEY_CLASSES_ROOT, "Quillmark.NoServer\\CLSID", "",
                               "{00000000-0000-0000-0000-0000000000AA}");
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CLSID served{};
    ASSERT_EQ(CLSIDFromProgID(u"Quillmark.Served", &served), S_OK);
    DWORD cookie = 0;
    const com::ComPtr<IdleFactory> factory = IdleFactory::Create();
    ASSERT_EQ(CoRegisterClassObject(served, static_cast<IClassFactory*>(factory.Get()), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    const std::pair<const char*, bool> cases[] = {
        {"Quillmark.Present", true}, {"Quillmark.Library", true},  {"Quillmark.Missing", false},
        {"Quillmark.Served", true},  {"Quillmark.NoServer", false}, {"Quillmark.Unknown", false},
    };
    for (const auto& [progId, installed] : cases)
        EXPECT_EQ(IsProgramInstalled(progId), installed) << progId;
    CoRevokeClassObject(cookie);
    EXPECT_FALSE(IsProgramInstalled("Quillmark.Served")) << "no longer served";
    CoUninitialize();
}

TEST(ModuleInfoHelperTest, WithoutAComponentKeyTheListIsEmpty)
{
    ComponentRegistry registry;
    CModuleInfoHelper helper;
    EXPECT_TRUE(helper.Load());
    EXPECT_TRUE(helper.Modules().empty());
}

TEST(ModuleInfoHelperTest, MissingAndUnsoundValuesTakeTheirDefaults)
{
    ComponentRegistry registry;
    registry.RegisterClass("Quillmark.Applet");
    const std::string entry = ComponentRegistry::Entry("Quillmark.Applet", "Preference", "1");
    ComponentRegistry::Set(HKEY_LOCAL_MACHINE, entry, "IconNo", REG_BINARY, {7, 0});            // shorter than 4
    ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, entry, "Option", "12");                       // "12\0": 3 bytes
    ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, entry, "MenuText", std::string(300, 'x'));   // does not fit
    ComponentRegistry::Set(HKEY_LOCAL_MACHINE, entry, "ButtonText", REG_BINARY, {'a', 'b'});     // no zero
    ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, entry, "TipsText", 0x00636261);             // "abc"
    ComponentRegistry::Set(HKEY_LOCAL_MACHINE, entry, "Sniffer", REG_BINARY, {});                // empty flag
    ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, entry, "Multi", "yes");                       // a flag of 'y'
    CModuleInfoHelper helper;
    ASSERT_TRUE(helper.Load());
    ASSERT_EQ(helper.Modules().size(), 1u);
    const CModuleInfo& module = helper.Modules()[0];
    EXPECT_EQ(module.order, 0x7FFFFFFF);
    EXPECT_EQ(module.iconNo, 0);
    EXPECT_EQ(module.option, 0);
    EXPECT_EQ(module.menuText, "");
    EXPECT_EQ(module.buttonText, "ab");
    EXPECT_EQ(module.tipsText, "abc");
    EXPECT_EQ(module.command, "");
    EXPECT_EQ(module.sniffer, 0);
    EXPECT_EQ(module.multi, 'y');
    EXPECT_EQ(module.inquire, 0);
}

TEST(ModuleInfoHelperTest, TheFirstSiblingViewerKeyDecidesWhetherTheSecondIsTried)
{
    for (const bool firstInstalled : {false, true}) {
        ComponentRegistry registry;
        const std::string first = "Software\\Quillmark\\Nembo\\Component\\MizuXQDictionaryViewerExe.Application\\Info0";
        const std::string second = "Software\\Quillmark\\Nembo\\Component\\MizuPVDictionaryViewerExe.Application\\Info0";
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, first, "Text", "XQ viewer");
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, second, "Text", "PV viewer");
        registry.RegisterClass("MizuPVDictionaryViewerExe.Application");
        if (firstInstalled)
            registry.RegisterClass("MizuXQDictionaryViewerExe.Application");
        CModuleInfoHelper helper;
        ASSERT_TRUE(helper.Load());
        if (!firstInstalled) {
            EXPECT_TRUE(helper.Modules().empty()) << "the second viewer is not tried";
            continue;
        }
        ASSERT_EQ(helper.Modules().size(), 1u);
        const CModuleInfo& viewer = helper.Modules()[0];
        EXPECT_EQ(viewer.menuText, "XQ viewer");
        EXPECT_EQ(viewer.kind, "LookupDictionary");
        EXPECT_EQ(viewer.order, 999);
        EXPECT_EQ(viewer.inquire, 1);
        EXPECT_EQ(viewer.tipsText, "Quillmark電子辞典を起動し、電子辞典の参照を行います。");
    }
    ComponentRegistry registry;
    ComponentRegistry::SetText(HKEY_LOCAL_MACHINE,
                               "Software\\Quillmark\\Nembo\\Component\\MizuPVDictionaryViewerExe.Application\\Info0",
                               "ShortText", "PV");
    registry.RegisterClass("MizuPVDictionaryViewerExe.Application");
    CModuleInfoHelper helper;
    ASSERT_TRUE(helper.Load());
    ASSERT_EQ(helper.Modules().size(), 1u) << "without the first key, the second viewer is added";
    EXPECT_EQ(helper.Modules()[0].buttonText, "PV");
}

TEST(ComponentValuesTest, DecodingNeverReadsBeyondTheData)
{
    EXPECT_EQ(DecodeComponentNumber(Bytes{1, 2, 3}), std::nullopt);
    EXPECT_EQ(DecodeComponentNumber(Bytes{1, 0, 0, 0, 9}), 1);
    EXPECT_EQ(DecodeComponentNumber(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), -1);
    EXPECT_EQ(DecodeComponentFlag(Bytes{}), std::nullopt);
    EXPECT_EQ(DecodeComponentFlag(Bytes{5, 6}), 5);
    EXPECT_EQ(DecodeComponentText(Bytes{'a', 0, 'b'}), "a");
    EXPECT_EQ(DecodeComponentText(Bytes{'a', 'b'}), "ab");
    EXPECT_EQ(DecodeComponentText(Bytes{}), "");
    EXPECT_EQ(DecodeComponentText(Bytes(260, 'x')), std::string(260, 'x'));
    EXPECT_EQ(DecodeComponentText(Bytes(261, 'x')), std::nullopt);
}

} // namespace
} // namespace client
