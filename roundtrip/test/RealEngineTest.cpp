// The staged program with the staged engines: a client translates with the English-to-
// Japanese engine and has the program translate the result back with the reverse engine.
#include "roundtrip/RetraceLib.h"

#include "quick/test/StagedSuite.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/RetraceClient.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <algorithm>

namespace roundtrip {
namespace {

class RealEngines : public quick::testing::StagedSuite {
protected:
    // The engines keep their user data under a home of the test's own.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};

    void SetUp() override
    {
        quick::testing::StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(RetraceLib::Library);
    }

    // The pair's staged engine.
    static com::ComPtr<ITranslationEngine3> Engine(const char* pair, client::TranslationEngineSpecificationRef& spec)
    {
        spec = client::GetEngineSpecificationForLanguagePair(pair);
        com::ComPtr<ITranslationEngine3> typed;
        if (spec.IsEmpty())
            return typed;
        const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
        if (engine)
            engine.As(&typed);
        return typed;
    }

    static std::u16string Translate(ITranslationEngine3& engine, std::u16string_view text)
    {
        com::Bstr translation;
        EXPECT_EQ(engine.Translate(com::Bstr(text).Get(), translation.ReleaseAndGetAddressOf()), S_OK);
        client::TextOffsetAdjuster none;
        return client::ConvertLineEndsToLF(translation.View(), none);
    }
};

TEST_F(RealEngines, AClientsBackTranslationIsTheReverseEnginesOwnTranslation)
{
    client::TranslationEngineSpecificationRef forward;
    client::TranslationEngineSpecificationRef reverse;
    const com::ComPtr<ITranslationEngine3> enja = Engine("English to Japanese", forward);
    const com::ComPtr<ITranslationEngine3> jaen = Engine("Japanese to English", reverse);
    ASSERT_TRUE(enja && jaen) << "the staged engines cannot be had";
    const std::u16string japanese = Translate(*enja, u"The boy reads a book.");
    ASSERT_TRUE(quick::testing::HoldsJapanese(japanese));
    const std::u16string own = Translate(*jaen, japanese);
    ASSERT_FALSE(own.empty());

    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(jaen->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDispatch> engineDispatch;
    ASSERT_EQ(jaen.As(&engineDispatch), S_OK);
    const com::ComPtr<IUnknown> object = client::CreateRetraceApplication();
    client::RetraceClient retrace(object.Get());
    ASSERT_FALSE(retrace.IsEmpty());
    retrace.SetEngineEtc(engineDispatch.Get(), preferences.Get(), reverse.Dispatch());
    retrace.put_ClipboardObserverMode(false);
    retrace.put_ParentWindow(0);
    retrace.put_ShowTranslationPaneOnly(true);
    retrace.put_SourceText(japanese);
    com::ComPtr<IRetraceApplication> typed;
    ASSERT_EQ(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress()), S_OK);
    std::u16string shown;
    EXPECT_TRUE(quick::testing::WaitFor([&] {
        com::Bstr text;
        typed->get_TranslatedText(text.ReleaseAndGetAddressOf());
        shown = text.String();
        return shown == own;
    })) << "shown: " << QString::fromStdU16String(shown).toStdString()
        << "\nengine: " << QString::fromStdU16String(own).toStdString();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }));
}

} // namespace
} // namespace roundtrip
