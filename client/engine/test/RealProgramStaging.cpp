/*
 * Runs programs so that they register themselves, writes engine entries straight into the
 * registry, and tags an engine's default preferences with a marker that can be read back later.
 * Programs and entries have to be in place before a description's engine is started from them.
 * MarkedDefaults and Marker work as a pair through one preference name, so a test can tell which
 * preferences object it was handed. Setup that fails a check throws std::runtime_error.
 */
#include "RealProgramStaging.h"

#include "common/services/TranslationPreferencesHelper.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/Process.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <stdexcept>

namespace client::testing {

void RegisterPrograms(std::initializer_list<const char*> programs)
{
    locator::RegisterLocatorInterfaces();
    for (const char* program : programs) {
        // Each program has to finish before the next one starts; a non-zero exit stops the loop
        // and leaves the later programs unregistered.
        if (base::Process::Start(program, {"-RegServer"}).Wait(60000) != 0)
            throw std::runtime_error(std::string(program) + " cannot register itself");
    }
}

void WriteEngineEntry(const std::u16string& fullName, const std::u16string& source, const std::u16string& target,
                      const std::u16string& engineProgId)
{
    HKEY key = nullptr;
    const std::u16string path = text::ToUtf16(locator::kTranslationEnginesKey) + u"\\" + fullName;
    // An existing key is opened and not refused, so writing the same `fullName` again replaces its
    // three values.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("an engine entry cannot be written");
    for (const auto& [name, value] : {std::pair{u"TranslationEngine", &engineProgId},
                                      std::pair{u"SourceLanguage", &source},
                                      std::pair{u"TranslationLanguage", &target}}) {
        // The size is in bytes and counts the closing null: a four-character value takes (4 + 1) *
        // 2 = 10 bytes.
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>((value->size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
}

com::ComPtr<IDispatch> MarkedDefaults(const TranslationEngineSpecificationRef& spec, const char* marker)
{
    com::ComPtr<ITranslationEngine3> engine;
    spec.GetRemoteTranslationEngine()->QueryInterface(IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    com::ComPtr<IDispatch> preferences;
    // The order matters: `engine` is null when the interface is not offered and must be tested
    // before the call. A call that succeeds but gives no object is refused too.
    if (!engine || FAILED(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf())) || !preferences)
        throw std::runtime_error("the engine gives no default preferences");
    ITranslationPreferences2Helper(preferences.Get()).SetPreference(kMarkerPreference, marker);
    return preferences;
}

std::string Marker(IDispatch* preferences)
{
    return ITranslationPreferences2Helper(preferences).GetPreference(kMarkerPreference);
}

} // namespace client::testing
