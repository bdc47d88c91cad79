/*
 * Fills a registry script with one engine's values and has it applied or removed.
 * RegisterTranslationEngine builds the replacements from the program's path, the class identifier
 * and the caller's values, then passes them with the script to ApplyRegistrationScript, whose
 * result it returns unchanged. The same script serves registering and unregistering. A name
 * between percent signs in the script has to match an entry of the list, so a new placeholder
 * needs a change in both places.
 */
#include "engine/server/EngineRegistration.h"

#include "engine/server/ServerRegistration.h"
#include "platform/registry/Registrar.h"

#include <array>
#include <string>

namespace server {

namespace {

// Keys marked ForceRemove are replaced when registering and removed when unregistering; the
// NoRemove keys are shared with other programs and stay.
constexpr std::string_view kRegistrationScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s '%Product% %Direction% TranslationEngine Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s '%Product% %Direction% TranslationEngine Class'
	{
		CLSID = s '%ClsID%'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% %Direction% TranslationEngine Class'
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
					ForceRemove '%EngineTitle% %Direction% Translation Engine %EngineVersion%'
					{
						val SourceLanguage = s '%SourceLanguage%'
						val TranslationLanguage = s '%TranslationLanguage%'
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

HRESULT RegisterTranslationEngine(const std::filesystem::path& program, const EngineRegistrationValues& values,
                                  bool registering)
{
    // This becomes the LocalServer32 value, through which COM starts the program when a client
    // asks for the class. Both strings are locals that live until the script has been applied, so
    // the entries below may refer to them.
    const std::u16string module = registry::Registrar::QuotedPath(program.u16string());
    const std::u16string classId = com::FormatGuid(values.engineClass);
    // Each entry pairs a placeholder's name, without its percent signs, with its text. The script
    // itself adds ".1" to ProgID and OptionsEditor, so callers pass those bare: "Sample.Engine" is
    // registered as "Sample.Engine.1" and "Sample.Engine". The array size has to follow the number
    // of entries, as a larger one would add empty replacements.
    const std::array<ScriptReplacement, 21> replacements{{
        {u"Module", module},
        {u"RegCompany", u"Quillmark_Corp"},
        {u"RegProduct", u"KMaxV4"},
        {u"Product", u"Quillmark K MAX 2005"},
        {u"ProductJ", u"Quillmark K MAX 2005"},
        {u"ProductFullNameJ", u"Quillmark K MAX 2005"},
        {u"ClsID", classId},
        {u"Direction", values.direction},
        {u"SourceLanguage", values.sourceLanguage},
        {u"TranslationLanguage", values.translationLanguage},
        {u"ProgID", values.progID},
        {u"EngineVersion", values.engineVersion},
        {u"EngineTitle", u"K MAX V4"},
        {u"OptionsEditor", values.optionsEditor},
        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
        {u"UDEditor", u"LexiconBrowser.Application"},
        {u"TMAEditor", values.tmaEditor},
        {u"FuzzyEditor", values.fuzzyEditor},
        {u"USEFEditor", values.usefEditor},
        {u"PreEditor", values.preEditor},
        {u"PostEditor", values.postEditor},
    }};
    return ApplyRegistrationScript(kRegistrationScript, replacements, registering);
}

} // namespace server
