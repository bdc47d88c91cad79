// What the tests of the engine program do as its client: translate a text, read English
// without regard to case, and reach the dictionary browsing service of the engine's own
// preferences with one user dictionary named.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string>

namespace jaen::testing {

inline std::string Lower(const std::u16string& text)
{
    std::string lower = text::ToUtf8(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

inline std::u16string Translate(ITranslationEngine3& engine, const char16_t* text)
{
    com::Bstr translated;
    EXPECT_EQ(engine.Translate(com::Bstr(text).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    return translated.String();
}

// The browsing service of the engine's own preferences, which name only `dictionary`; null
// (with a failure recorded) when the engine hands none out.
inline com::ComPtr<IDispatch> BrowsingService(ITranslationEngine3& engine, const char16_t* dictionary)
{
    server::testing::SetPreference(engine, u"Dictionary_1", dictionary);
    server::testing::SetPreference(engine, u"Dictionary_2", u"");
    com::ComPtr<IDispatch> preferences;
    EXPECT_EQ(engine.get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    EXPECT_EQ(engine.QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> service;
    if (finder != nullptr) {
        EXPECT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), service.ReleaseAndGetAddressOf()), S_OK);
    }
    return service;
}

} // namespace jaen::testing
