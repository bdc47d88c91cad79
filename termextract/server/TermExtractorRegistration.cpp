/*
 * Registers and unregisters the library by running one registry script both ways, with the same
 * replacements, so that removal addresses the very keys that registration wrote. The type library
 * is handled separately after the script, and is loaded from the library's own file in both
 * directions.
 */
#include "termextract/server/TermExtractorRegistration.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/TypeLibrary.h"
#include "platform/registry/Registrar.h"
#include "termextract/server/TermExtractorLib.h"

namespace termextract {

namespace {

// The class keys of FrequencyCOM: its ProgIDs and its CLSID with the in-process server.
constexpr const char* kFrequencyComScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s '%Product% TermExtractor Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s '%Product% TermExtractor Class'
	{
		CLSID = s '%ClsID%'
		CurVer = s '%ProgID%.1'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% TermExtractor Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			ForceRemove 'Programmable'
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
			'TypeLib' = s '%LibID%'
		}
	}
}
)";

// Supplies the values for the script's %name% marks, so that %ProgID%.1 becomes
// TermExtractor.FrequencyCOM.1. The script writes %MODULE% where the name added is Module, so the
// match must ignore case.
registry::Registrar ScriptRegistrar(const std::filesystem::path& library)
{
    registry::Registrar registrar;
    registrar.AddReplacement(u"Module", registry::Registrar::QuotedPath(library.u16string()));
    registrar.AddReplacement(u"RegCompany", u"Quillmark_Corp");
    registrar.AddReplacement(u"RegProduct", u"KMaxV4");
    for (const char16_t* name : {u"Product", u"ProductJ", u"ProductFullNameJ"})
        registrar.AddReplacement(name, u"Quillmark K MAX 2005");
    registrar.AddReplacement(u"ClsID", com::FormatGuid(TermExtractorLib::CLSID_FrequencyCOM));
    registrar.AddReplacement(u"LibID", com::FormatGuid(LIBID_TermExtractorLib));
    registrar.AddReplacement(u"ProgID", u"TermExtractor.FrequencyCOM");
    return registrar;
}

} // namespace

HRESULT RegisterTermExtractor(const std::filesystem::path& library)
{
    registry::Registrar registrar = ScriptRegistrar(library);
    // The class keys come first; if they fail, the type library is not touched.
    const HRESULT hr = registrar.StringRegister(kFrequencyComScript);
    if (FAILED(hr))
        return hr;
    com::ComPtr<ITypeLib> typeLibrary;
    const std::u16string path = library.u16string();
    const HRESULT loaded = LoadTypeLib(path.c_str(), typeLibrary.ReleaseAndGetAddressOf());
    if (FAILED(loaded))
        return loaded;
    return RegisterTypeLib(typeLibrary.Get(), path.c_str(), nullptr);
}

void UnregisterTermExtractor(const std::filesystem::path& library)
{
    // The result is not looked at, so the type library is still removed when the script fails.
    ScriptRegistrar(library).StringUnregister(kFrequencyComScript);
    com::ComPtr<ITypeLib> typeLibrary;
    TLIBATTR* attributes = nullptr;
    // Unregistering needs the identity, version, language and system kind, which are read from the
    // library itself. The load is tested first, so the pointer is used only when it is set.
    if (FAILED(LoadTypeLib(library.u16string().c_str(), typeLibrary.ReleaseAndGetAddressOf())) ||
        FAILED(typeLibrary->GetLibAttr(&attributes)))
        return;
    UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                      attributes->syskind);
    // The attributes belong to the type library and are given back to it, after their last use
    // above.
    typeLibrary->ReleaseTLibAttr(attributes);
}

} // namespace termextract
