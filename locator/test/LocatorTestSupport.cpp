#include "locator/test/LocatorTestSupport.h"

#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace locator::test {

namespace {

const std::u16string kEnginesKey = text::ToUtf16(kTranslationEnginesKey);

void RegisterFake(REFCLSID clsid, const std::u16string& progId, const std::filesystem::path& server)
{
    com::ClassRegistration registration{clsid,           progId + u".1",      progId, u"fake", u"LocalServer32",
                                        server.u16string(), std::u16string(), {}};
    ASSERT_EQ(com::RegisterClass(registration), S_OK);
}

HKEY CreateKey(HKEY root, const std::u16string& path)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

void SetString(HKEY key, const std::u16string& name, const std::u16string& text, DWORD type = REG_SZ)
{
    EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
}

} // namespace

void WriteEntry(const std::u16string& name, const std::vector<EntryValue>& values)
{
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, kEnginesKey + u"\\" + name);
    for (const EntryValue& value : values) {
        const std::u16string valueName = text::ToUtf16(value.name);
        if (value.bytes.empty() && (value.type == REG_SZ || value.type == REG_EXPAND_SZ)) {
            SetString(key, valueName, value.text, value.type);
        } else {
            EXPECT_EQ(RegSetValueExW(key, valueName.c_str(), 0, value.type,
                                     reinterpret_cast<const BYTE*>(value.bytes.data()),
                                     static_cast<DWORD>(value.bytes.size())),
                      ERROR_SUCCESS);
        }
    }
    RegCloseKey(key);
}

void DeleteEntry(const std::u16string& name)
{
    EXPECT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kEnginesKey + u"\\" + name).c_str()), ERROR_SUCCESS);
}

void WriteEngine(const std::u16string& name, const std::u16string& source, const std::u16string& target)
{
    WriteEntry(name, {Sz("TranslationEngine", kFakeEngineProgID), Sz("SourceLanguage", source),
                      Sz("TranslationLanguage", target)});
}

void WriteWildCard(const std::u16string& name, const std::u16string& progId)
{
    WriteEntry(name, {Sz("TranslationEngine", progId), Dword("WildCard", 1)});
}

void SetBehaviour(const char16_t* name, const std::u16string& value)
{
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, fake::kBehaviourKey);
    SetString(key, name, value);
    RegCloseKey(key);
}

void SetOffers(const std::vector<std::u16string>& offers)
{
    std::u16string data;
    for (const std::u16string& offer : offers)
        data += offer + u'\0';
    data += u'\0';
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, fake::kBehaviourKey);
    EXPECT_EQ(RegSetValueExW(key, fake::kOffers, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size() * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void DeleteEnginesKey()
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kEnginesKey.c_str());
}

void LocatorTest::SetUp()
{
    ComTest::SetUp();
    RegisterLocatorInterfaces();
    com::RegisterInterfaceDescriptions(FakeEngineLib::Library);
    RegisterFake(FakeEngineLib::CLSID_FakeEngine, kFakeEngineProgID, FAKE_ENGINE_PATH);
    RegisterFake(FakeEngineLib::CLSID_FakeBlockingEngine, kBlockingEngineProgID, FAKE_ENGINE_PATH);
    RegisterFake(FakeEngineLib::CLSID_FakeWildCardEngine, kWildCardEngineProgID, FAKE_ENGINE_PATH);
    RegisterFake({0x1F0A3C52, 0x77B1, 0x4E0C, {0x9A, 0x3E, 0x52, 0x1C, 0x6B, 0x0D, 0x44, 0x90}},
                 kMissingServerProgID, registry_.Folder() / "no-such-program");
    RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, kEnginesKey));
}

void LocatorTest::TearDown()
{
    EXPECT_TRUE(SimpleOLECallThread::WaitUntilNoneAlive(60000)) << "a helper thread did not end";
    if (HasFailure())
        EndChildrenLeftRunning();
    // In-process locator objects end this process's server lock count like a server's.
    CoResumeClassObjects();
    ComTest::TearDown();
}

com::ComPtr<IFakeEngineControl> LocatorTest::StartFakeEngine()
{
    com::ComPtr<IFakeEngineControl> control;
    EXPECT_EQ(CoCreateInstance(FakeEngineLib::CLSID_FakeEngine, nullptr, CLSCTX_LOCAL_SERVER, IID_IFakeEngineControl,
                               control.ReleaseAndGetVoidAddress()),
              S_OK);
    return control;
}

std::vector<std::u16string> Strings(const VARIANT& value)
{
    EXPECT_EQ(value.vt, VT_ARRAY | VT_VARIANT);
    std::vector<std::u16string> texts;
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    return texts;
}

std::u16string FullNameOf(IDispatch* specification)
{
    return client::TranslationEngineSpecificationRef(specification).GetFullName();
}

std::vector<std::u16string> FullNames(const VARIANT& value)
{
    std::vector<std::u16string> names;
    EXPECT_EQ(value.vt, VT_ARRAY | VT_DISPATCH);
    SAFEARRAY* array = nullptr;
    if (FAILED(com::GetVariantArray(value, VT_DISPATCH, 1, &array)))
        return names;
    LONG lower = -1;
    SafeArrayGetLBound(array, 1, &lower);
    EXPECT_EQ(lower, 0);
    com::SafeArrayData<IDispatch*> elements(array);
    for (IDispatch* element : elements.Elements())
        names.push_back(FullNameOf(element));
    return names;
}

} // namespace locator::test
