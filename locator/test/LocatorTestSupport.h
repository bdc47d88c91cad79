// What the locator's tests share: COM and a registry of the test's own, the fake engine's
// classes registered in it under ProgIDs, the TranslationEngines key with entries the test
// writes, the fake engine's behaviour, and the locator program registered and started.
#pragma once

#include "locator/SimpleOLECallThread.h"
#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "locator/test/FakeBehaviour.h"
#include "locator/test/FakeEngineLib.h"
#include "platform/com/LocalServer.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/RemoteTestSupport.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace locator::test {

inline constexpr const char16_t* kFakeEngineProgID = u"LocatorTest.FakeEngine";
inline constexpr const char16_t* kBlockingEngineProgID = u"LocatorTest.FakeBlockingEngine";
inline constexpr const char16_t* kWildCardEngineProgID = u"LocatorTest.FakeWildCardEngine";
// A class whose local server is a program that does not exist.
inline constexpr const char16_t* kMissingServerProgID = u"LocatorTest.MissingServer";

// One value of an entry: its name, type and data (text for strings, the bytes for others).
struct EntryValue {
    std::string name;
    DWORD type = REG_SZ;
    std::u16string text;
    std::string bytes;
};

inline EntryValue Sz(std::string name, std::u16string text)
{
    return {std::move(name), REG_SZ, std::move(text), {}};
}

inline EntryValue Raw(std::string name, DWORD type, std::string bytes)
{
    return {std::move(name), type, {}, std::move(bytes)};
}

inline EntryValue Dword(std::string name, DWORD number)
{
    return Raw(std::move(name), REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number));
}

void WriteEntry(const std::u16string& name, const std::vector<EntryValue>& values);
void DeleteEntry(const std::u16string& name);
// An ordinary entry for the fake engine: its full name and its source and target language.
void WriteEngine(const std::u16string& name, const std::u16string& source, const std::u16string& target);
void WriteWildCard(const std::u16string& name, const std::u16string& progId);
void SetBehaviour(const char16_t* name, const std::u16string& value);
void SetOffers(const std::vector<std::u16string>& offers);
void DeleteEnginesKey();

class LocatorTest : public ComTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static com::ComPtr<TranslationEngineLocator> MakeLocator() { return TranslationEngineLocator::Create(); }
    static com::ComPtr<IFakeEngineControl> StartFakeEngine();
};

// The texts of a string array, and the full names of a description array.
std::vector<std::u16string> Strings(const VARIANT& value);
std::vector<std::u16string> FullNames(const VARIANT& value);
std::u16string FullNameOf(IDispatch* specification);

} // namespace locator::test
