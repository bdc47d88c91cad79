#include "engine/jaen/server/EngineRegistration.h"

#include "engine/jaen/server/XQJETranslationEngineLib.h"
#include "engine/server/ServerRegistration.h"
#include "platform/com/Guid.h"
#include "platform/registry/Registrar.h"

#include <array>
#include <string>

namespace jaen {

namespace {

// Keys marked ForceRemove are replaced when registering and removed when unregistering; the
// NoRemove keys are shared with other programs and stay.
constexpr std::string_view kRegistrationScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s '%Product% J to E TranslationEngine Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s '%Product% J to E TranslationEngine Class'
	{
		CLSID = s '%ClsID%'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% J to E TranslationEngine Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			LocalServer32 = s '%Module%'
		}
	}
}
HKLM
{
	NoRemove Software
	{
		NoRemove %RegCompany%
		{
			NoRemove %RegProduct%
			{
				NoRemove TranslationEngines
				{
					ForceRemove '%EngineTitle% J to E Translation Engine %EngineVersion%'
					{
						val SourceLanguage = s 'Japanese'
						val TranslationLanguage = s 'English'
						val TranslationEngine = s '%ProgID%.1'
						val PreferencesEditor = s '%OptionsEditor%.1'
						val DictionaryBrowser = s '%DictionaryBrowser%'
						val UDEditor = s '%UDEditor%'
						val TMAEditor = s '%TMAEditor%'
						val FuzzyEditor = s '%FuzzyEditor%'
						val USEFEditor = s '%USEFEditor%'
						val PreEditor = s '%PreEditor%'
						val PostEditor = s '%PostEditor%'
					}
				}
			}
		}
	}
}
)";

} // namespace

HRESULT RegisterEngineJaEn(const std::filesystem::path& program, bool registering)
{
    const std::u16string module = registry::Registrar::QuotedPath(program.u16string());
    const std::u16string clsid = com::FormatGuid(XQJETranslationEngineLib::CLSID_TranslationEngine);
    const std::array<server::ScriptReplacement, 18> replacements{{
        {u"Module", module},
        {u"RegCompany", u"Quillmark_Corp"},
        {u"RegProduct", u"KMaxV4"},
        {u"Product", u"Quillmark K MAX 2005"},
        {u"ProductJ", u"Quillmark K MAX 2005"},
        {u"ProductFullNameJ", u"Quillmark K MAX 2005"},
        {u"ClsID", clsid},
        {u"ProgID", u"EngineJaEn.TranslationEngine"},
        {u"EngineVersion", u"6.5"},
        {u"EngineTitle", u"K MAX V4"},
        {u"OptionsEditor", u"Z5JEOptionsEditor.OptionsEditor"},
        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
        {u"UDEditor", u"LexiconBrowser.Application"},
        {u"TMAEditor", u"Z5JETMAEditor.Application"},
        {u"FuzzyEditor", u"Z5JEFuzzyEditor.Application"},
        {u"USEFEditor", u""},
        {u"PreEditor", u"Z5JEPreEditor.Application"},
        {u"PostEditor", u"Z5JEPostEditor.Application"},
    }};
    return server::ApplyRegistrationScript(kRegistrationScript, replacements, registering);
}

} // namespace jaen
