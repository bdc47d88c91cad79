#include "quick/ProgramIdentity.h"

#include "quick/GlancePrefFile.h"

#include "common/prefs/UILanguage.h"

namespace quick {
namespace {

ProgramIdentity& Identity()
{
    static ProgramIdentity identity = GlanceIdentity();
    return identity;
}

} // namespace

ProgramIdentity GlanceIdentity()
{
    return {[] { return std::make_unique<GlancePrefFile>(); },
            [] {
                return std::u16string(client::UILanguageIndex == client::eUILanguageJapanese
                                          ? u"Quillmark K MAX 2005 グランス"
                                          : u"Quillmark K MAX 2005 Glance");
            },
            [] {
                return std::u16string(client::UILanguageIndex == client::eUILanguageJapanese
                                          ? u"Quillmark K MAX 2005 グランス"
                                          : u"Glance");
            },
            u"Glance"};
}

void SetProgramIdentity(ProgramIdentity identity)
{
    Identity() = std::move(identity);
}

const ProgramIdentity& CurrentProgramIdentity()
{
    return Identity();
}

std::unique_ptr<ProgramPrefFile> ProgramPreferences()
{
    return Identity().preferences();
}

} // namespace quick
