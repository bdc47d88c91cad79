/*
 * Writes and removes the registry keys and the type library registration through which COM finds
 * the locator program. One script serves both directions: ApplyScript fills in its %...%
 * placeholders, and a flag chooses between registering and unregistering. Registering goes on to
 * the type library only if the keys were written; unregistering tries both steps whatever the
 * first one returns.
 */
#include "locator/LocatorRegistration.h"

#include "engine/server/ServerRegistration.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/TypeLibrary.h"
#include "platform/registry/Registrar.h"

#include <array>
#include <string>
#include <string_view>

namespace locator {

namespace {

// Keys marked ForceRemove are replaced when registering and removed when unregistering; the
// CLSID key is shared with every other class and stays.
constexpr std::string_view kRegistrationScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s '%Product% Translation Engine Locator Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s '%Product% Translation Engine Locator Class'
	{
		CLSID = s '%ClsID%'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% Translation Engine Locator Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			LocalServer32 = s '%Module%'
		}
	}
}
)";

// UnRegisterTypeLib looks the library up by this version and locale, so they have to agree with
// what the library itself declares; otherwise its registration stays behind.
constexpr WORD kLibraryMajor = 1;
constexpr WORD kLibraryMinor = 0;
constexpr LCID kLibraryLocale = 0x409;

HRESULT ApplyScript(const std::filesystem::path& program, bool registering)
{
    const std::u16string module = registry::Registrar::QuotedPath(program.u16string());
    const std::u16string clsid = com::FormatGuid(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator);
    const std::array<server::ScriptReplacement, 8> replacements{{
        {u"Module", module},
        {u"RegCompany", u"Quillmark_Corp"},
        {u"RegProduct", u"KMaxV4"},
        {u"Product", u"Quillmark K MAX 2005"},
        {u"ProductJ", u"Quillmark K MAX 2005"},
        {u"ProductFullNameJ", u"Quillmark K MAX 2005"},
        {u"ClsID", clsid},
        {u"ProgID", kLocatorProgID},
    }};
    return server::ApplyRegistrationScript(kRegistrationScript, replacements, registering);
}

} // namespace

HRESULT RegisterLocatorTypeLibrary(const std::filesystem::path& program)
{
    const std::u16string path = program.u16string();
    com::ComPtr<ITypeLib> library;
    // LoadTypeLib does not register a library that is given by its full path, so RegisterTypeLib
    // has to follow.
    const HRESULT hr = LoadTypeLib(path.c_str(), library.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    // Passed as the library's help directory, which is thus the folder of the program itself.
    const std::u16string folder = program.parent_path().u16string();
    return RegisterTypeLib(library.Get(), path.c_str(), folder.c_str());
}

HRESULT RegisterEngineLocator(const std::filesystem::path& program)
{
    const HRESULT hr = ApplyScript(program, true);
    if (FAILED(hr))
        return hr;
    return RegisterLocatorTypeLibrary(program);
}

void UnregisterEngineLocator(const std::filesystem::path& program)
{
    ApplyScript(program, false);
    UnRegisterTypeLib(LIBID_TranslationEngineLocatorLib, kLibraryMajor, kLibraryMinor, kLibraryLocale, SYS_WIN32);
}

} // namespace locator
