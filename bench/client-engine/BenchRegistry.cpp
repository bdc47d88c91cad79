/*
 * Sets the run's shared registry up once and gives later callers the remembered outcome. The first
 * call runs both programs with "-RegServer" and, when each returns 0, writes the two bench engine
 * entries. ProgramRegistered goes through the same set-up before it starts its own program, so
 * callers need no particular order.
 */
#include "BenchRegistry.h"

#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/Process.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <string>

namespace bench {

namespace {

void WriteEngineEntry(const std::u16string& fullName)
{
    HKEY key = nullptr;
    const std::u16string path = text::ToUtf16(locator::kTranslationEnginesKey) + u"\\" + fullName;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (const auto& [name, value] : {std::pair{u"TranslationEngine", u"Bench.Engine"},
                                      std::pair{u"SourceLanguage", u"English"},
                                      std::pair{u"TranslationLanguage", u"Japanese"}}) {
        const std::u16string text(value);
        // The size is in bytes and includes the ending null: "English" takes (7 + 1) * 2 = 16.
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
}

} // namespace

bool EngineProgramsRegistered()
{
    // Made before the registration below, as local statics are initialised in the order they are
    // reached.
    static TemporaryRegistry registry;
    // A failure is remembered too: later calls return false without another try.
    static const bool registered = [] {
        locator::RegisterLocatorInterfaces();
        for (const char* program : {ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH}) {
            if (base::Process::Start(program, {"-RegServer"}).Wait(60000) != 0)
                return false;
        }
        WriteEngineEntry(u"Bench EnJa 4");
        WriteEngineEntry(u"Bench EnJa 5");
        return true;
    }();
    return registered;
}

bool ProgramRegistered(const char* program)
{
    return EngineProgramsRegistered() && base::Process::Start(program, {"-RegServer"}).Wait(60000) == 0;
}

} // namespace bench
