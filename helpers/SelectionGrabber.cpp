#include "helpers/SelectionGrabber.h"

#include "engine/server/ServerRegistration.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/PrimarySelection.h"
#include "platform/registry/Registrar.h"
#include "platform/text/Conversion.h"

#include <array>
#include <string_view>

namespace helpers {

namespace {

// Keys marked ForceRemove are replaced when registering and removed when unregistering; the
// CLSID key is shared with every other class and stays.
constexpr std::string_view kRegistrationScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s 'SelectionGrabber Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s 'SelectionGrabber Class'
	{
		CLSID = s '%ClsID%'
		CurVer = s '%ProgID%.1'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s 'SelectionGrabber Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			LocalServer32 = s '%Module%'
		}
	}
}
)";

} // namespace

HRESULT SelectionGrabber::GetFrontmostWindowSelection(BSTR* theSelection)
{
    if (theSelection == nullptr)
        return E_POINTER;
    *theSelection = nullptr;
    std::u16string text;
    try {
        text = text::FromUtf8(desktop::ReadPrimarySelection());
    } catch (...) {
        text.clear();
    }
    *theSelection = com::Bstr(text).Detach();
    return S_OK;
}

void RegisterSelectionGrabberInterfaces() { com::RegisterInterfaceDescriptions(com::declared::SelectionGrabberLib); }

HRESULT ApplySelectionGrabberRegistration(const std::filesystem::path& program, bool registering)
{
    const std::u16string module = registry::Registrar::QuotedPath(program.u16string());
    const std::u16string clsid = com::FormatGuid(SelectionGrabberLib::CLSID_SelectionGrabber);
    const std::array<server::ScriptReplacement, 3> replacements{{
        {u"Module", module},
        {u"ClsID", clsid},
        {u"ProgID", kSelectionGrabberProgID},
    }};
    return server::ApplyRegistrationScript(kRegistrationScript, replacements, registering);
}

} // namespace helpers
