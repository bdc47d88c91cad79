// The options editor's feature marks, asked of a test editor served through the object layer
// the way a client reaches an engine's options editor.
#include "client/engine/PreferencesEditorRef.h"

#include "EngineOutcomes.h"
#include "TestEngineObjects.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::HexResult;
using testing::Outcome;
using testing::ServedClass;
using testing::TestOptionsEditor;
using testing::TestPreferences;

// The two ids differ in their first field, so both classes can be served at once beside each
// other.
constexpr CLSID kEditorClass = {0x2D6B84C1, 0x57E0, 0x4A93, {0x9C, 0x0B, 0x61, 0xF2, 0x3A, 0x48, 0xD7, 0x15}};
constexpr CLSID kPlainClass = {0x2D6B84C2, 0x57E0, 0x4A93, {0x9C, 0x0B, 0x61, 0xF2, 0x3A, 0x48, 0xD7, 0x15}};

// The members are built before SetUp and destroyed after TearDown, so the class is already served
// when a test body starts. Tests reach the editor in two ways: through activation, as a client
// does, and directly through `editor`, to set its answers and read what it was asked.
class PreferencesEditorRefTest : public ::testing::Test {
protected:
    // SUCCEEDED also accepts S_FALSE, the answer when COM is already initialised on this thread;
    // that too has to be matched by a CoUninitialize.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }

    // A new object of the class served under `progId`, made as a client makes an editor.
    static com::ComPtr<IUnknown> Made(const char16_t* progId)
    {
        CLSID clsid{};
        com::ComPtr<IUnknown> made;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // After a failure the caller gets whatever `made` holds, which may be null.
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, made.ReleaseAndGetVoidAddress()),
                  S_OK);
        return made;
    }

    TestRegistry registry;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
    // Every activation hands out the same `editor`, so what a test sets on it applies to the
    // object the client gets. The factory reads `editor` through `this`, so `served` is declared
    // after it and destroyed before it.
    ServedClass served{u"Test.OptionsEditor", kEditorClass,
                       [this] { return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get())); }};
};

TEST_F(PreferencesEditorRefTest, TheFeatureNameAndItsFlagReachTheEditor)
{
    struct Case {
        const char* name;
        bool supported;
        std::u16string named;
        LONG flag;
    };
    // A null name and an empty one both reach the editor as an empty name, and the bool arrives as
    // 1 or 0.
    const Case cases[] = {
        {"SupportSGML", true, u"SupportSGML", 1},
        {"SupportSGML", false, u"SupportSGML", 0},
        {"\x8e\xab\x8f\x91", true, u"\u8f9e\u66f8", 1}, // a name in the ANSI code page, Shift-JIS
        {"", true, u"", 1},
        {nullptr, false, u"", 0},
    };
    // The pointer from Made is a temporary that is gone after this line, so `ref` has to keep the
    // object alive by itself for the calls below.
    const PreferencesEditorRef ref(Made(u"Test.OptionsEditor").Get());
    ASSERT_TRUE(ref);
    for (const Case& c : cases) {
        // One editor serves all the cases; without this the marks of earlier cases would add up
        // and the comparison with a single pair would fail.
        editor->featuresMarked.clear();
        EXPECT_EQ(Outcome([&] { ref.SetFeatureSupported(c.name, c.supported); }), "ok");
        const std::vector<std::pair<std::u16string, LONG>> expected{{c.named, c.flag}};
        EXPECT_EQ(editor->featuresMarked, expected) << (c.name == nullptr ? "null" : c.name) << " " << c.supported;
    }
}

TEST_F(PreferencesEditorRefTest, TheEditorsRefusalIsThrown)
{
    editor->featureResult = E_ACCESSDENIED;
    const PreferencesEditorRef ref(Made(u"Test.OptionsEditor").Get());
    EXPECT_EQ(Outcome([&] { ref.SetFeatureSupported("SupportSGML", true); }), HexResult(E_ACCESSDENIED));
    // The one recorded mark shows that the error came from the editor itself, after a single call,
    // and not from a missing interface.
    EXPECT_EQ(editor->featuresMarked.size(), 1u);
}

TEST_F(PreferencesEditorRefTest, WithoutTheEditingInterfaceNothingIsAsked)
{
    auto preferences = TestPreferences::Create();
    ServedClass plain(u"Test.NoEditing", kPlainClass,
                      [&] { return com::ComPtr<IUnknown>(static_cast<ITranslationPreferences2*>(preferences.Get())); });
    // Three ways to a ref without an editor: an object that lacks the interface, a null pointer
    // and default construction. Each tests false and throws E_NOINTERFACE when used.
    const PreferencesEditorRef refs[] = {PreferencesEditorRef(Made(u"Test.NoEditing").Get()),
                                         PreferencesEditorRef(nullptr), PreferencesEditorRef()};
    for (const PreferencesEditorRef& ref : refs) {
        EXPECT_FALSE(ref);
        EXPECT_EQ(Outcome([&] { ref.SetFeatureSupported("SupportSGML", true); }), HexResult(E_NOINTERFACE));
    }
    EXPECT_TRUE(editor->featuresMarked.empty());
}

} // namespace
} // namespace client
