// The part-of-speech names and base forms of translated words, asked of test engine
// services served through the object layer and offering either, both or neither of the
// fine part-of-speech interfaces.
#include "client/engine/FinePOSQueries.h"

#include "TestEngineObjects.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::ServedClass;
using testing::TestEngineServices;

constexpr CLSID kServicesClass = {0x5A1E27C4, 0x0C6B, 0x4F28, {0xB3, 0x7D, 0x92, 0x4E, 0x18, 0xA5, 0x60, 0x3C}};
constexpr std::uint32_t kVerb = 34;
constexpr std::uint32_t kNoun = 7;

class FinePOSQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        services->highLevelNames = {{kVerb, u"Verb"}, {kNoun, u"Noun"}};
        services->names = {{kVerb, {u"Verb", u"Transitive"}}, {kNoun, {u"Noun", nullptr}}};
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"Test.EngineServices", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
    }
    void TearDown() override
    {
        engine.Reset();
        CoUninitialize();
    }

    // The engine services offering the two interfaces as asked.
    IUnknown* Offering(bool names, bool subNames)
    {
        services->offersNames = names;
        services->offersSubNames = subNames;
        return engine.Get();
    }

    TestRegistry registry;
    com::ComPtr<TestEngineServices> services = TestEngineServices::Create();
    ServedClass served{u"Test.EngineServices", kServicesClass,
                       [this] { return com::ComPtr<IUnknown>(static_cast<IFinePOSInfo*>(services.Get())); }};
    com::ComPtr<IUnknown> engine;
};

TEST_F(FinePOSQueriesTest, TheNameComesFromTheNewerInterfaceWithItsSubName)
{
    struct Case {
        const char* what;
        bool names;
        bool subNames;
        std::uint32_t code;
        HRESULT result;
        std::u16string name;
        std::u16string subName;
    };
    const Case cases[] = {
        {"both interfaces", true, true, kVerb, S_OK, u"Verb", u"Transitive"},
        {"both, no sub-name answered", true, true, kNoun, S_OK, u"Noun", u""},
        {"both, an unknown code", true, true, 99, S_OK, u"", u""},
        {"both, the engine fails", true, true, kVerb, E_FAIL, u"", u""},
        {"the older interface only", true, false, kVerb, S_OK, u"Verb", u""},
        {"the older only, an unknown code", true, false, 99, S_OK, u"", u""},
        {"the older only, the engine fails", true, false, kNoun, E_FAIL, u"", u""},
        {"the newer interface only", false, true, kVerb, S_OK, u"", u""},
        {"neither", false, false, kVerb, S_OK, u"", u""},
    };
    for (const Case& c : cases) {
        services->result = c.result;
        std::u16string subName = u"left from before";
        EXPECT_EQ(GetFinePOSName(Offering(c.names, c.subNames), c.code, subName), c.name) << c.what;
        EXPECT_EQ(subName, c.subName) << c.what;
    }
    std::u16string subName = u"left from before";
    EXPECT_EQ(GetFinePOSName(nullptr, kVerb, subName), u"");
    EXPECT_EQ(subName, u"");
}

TEST_F(FinePOSQueriesTest, TheBaseFormComesFromTheNewerInterface)
{
    using Question = TestEngineServices::BaseFormQuestion;
    struct Case {
        const char* what;
        bool names;
        bool subNames;
        std::optional<std::u16string> answer;
        HRESULT result;
        std::u16string base;
        bool asked;
    };
    const Case cases[] = {
        {"both interfaces", true, true, u"\u8aad\u3080", S_OK, u"\u8aad\u3080", true},
        {"no text answered: the word itself", true, true, std::nullopt, S_OK, u"\u8aad\u3093\u3060", true},
        {"an empty text answered", true, true, u"", S_OK, u"", true},
        {"the engine fails", true, true, u"\u8aad\u3080", E_FAIL, u"", true},
        {"the older interface only: the word itself", true, false, u"\u8aad\u3080", S_OK, u"\u8aad\u3093\u3060",
         false},
        {"the newer interface only", false, true, u"\u8aad\u3080", S_OK, u"", false},
        {"neither", false, false, u"\u8aad\u3080", S_OK, u"", false},
    };
    for (const Case& c : cases) {
        services->baseForm = c.answer;
        services->result = c.result;
        services->baseFormQuestions.clear();
        EXPECT_EQ(QueryJapaneseBaseForm(Offering(c.names, c.subNames), u"\u8aad\u3093\u3060", 0x1234, 2), c.base)
            << c.what;
        const std::vector<Question> asked{{u"\u8aad\u3093\u3060", 0x1234, 2}};
        EXPECT_EQ(services->baseFormQuestions, c.asked ? asked : std::vector<Question>()) << c.what;
    }
    EXPECT_EQ(QueryJapaneseBaseForm(nullptr, u"\u8aad\u3093\u3060", 0x1234, 2), u"");
}

} // namespace
} // namespace client
