#include "quick/PlainTextPreferences.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"

namespace quick {

namespace {

com::ComPtr<IUnknown> IdentityOf(IDispatch* object)
{
    com::ComPtr<IUnknown> identity;
    if (object != nullptr)
        object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    return identity;
}

// The object's change count; false when it does not give one.
bool ChangeCountOf(IDispatch* preferences, std::uint32_t& count)
{
    com::ComPtr<ITranslationPreferences2> typed;
    UINT value = 0;
    if (FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())) ||
        FAILED(typed->get_ChangeCount(&value)))
        return false;
    count = value;
    return true;
}

} // namespace

void PlainTextPreferences::Apply(IDispatch* preferences)
{
    const com::ComPtr<IUnknown> identity = IdentityOf(preferences);
    std::uint32_t count = 0;
    if (identity && identity == made_ && ChangeCountOf(preferences, count) && count == changeCount_)
        return;
    made_.Reset();
    const client::ITranslationPreferences2Helper helper(preferences);
    helper.SetPreference(std::u16string_view(u"HTML"), std::u16string_view(u"0"));
    helper.SetPreference(std::u16string_view(u"SGML"), std::u16string_view(u"0"));
    if (identity && ChangeCountOf(preferences, count)) {
        made_ = identity;
        changeCount_ = count;
    }
}

} // namespace quick
