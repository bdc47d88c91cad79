#include "client/engine/DictionaryBrowserApplicationRef.h"

#include "common/services/DictionaryLookupResultEntryRef.h"
#include "common/services/ThrowIfFailed.h"

#include "platform/com/Bstr.h"

namespace client {

DictionaryBrowserApplicationRef::DictionaryBrowserApplicationRef(IUnknown* browser) : object_(browser)
{
    if (browser == nullptr)
        return;
    browser->QueryInterface(IID_IDictionaryBrowserApplication, first_.ReleaseAndGetVoidAddress());
    browser->QueryInterface(IID_IDictionaryBrowserApplication2, second_.ReleaseAndGetVoidAddress());
}

void DictionaryBrowserApplicationRef::Show()
{
    if (second_)
        ThrowIfFailed(second_->Select());
    else if (first_)
        ThrowIfFailed(first_->show());
    else
        throw E_NOINTERFACE;
}

void DictionaryBrowserApplicationRef::PutTranslationPreferences(IDispatch* preferences)
{
    if (second_)
        ThrowIfFailed(second_->put_TranslationPreferences(preferences));
    else if (first_)
        ThrowIfFailed(first_->put_TranslationPreferences(preferences));
    else
        throw E_NOINTERFACE;
}

void DictionaryBrowserApplicationRef::LookupMatchingObject(IDispatch* entry)
{
    if (second_) {
        ThrowIfFailed(second_->LookupMatchingObject(entry));
        return;
    }
    if (!first_)
        throw E_NOINTERFACE;
    const std::vector<std::u16string> forms =
        DictionaryLookupResultEntryRef(entry).GetSourceInflection(u"MatchAllInflectionNames");
    if (forms.size() != 1)
        throw E_INVALIDARG;
    const com::Bstr text(forms.front());
    ThrowIfFailed(first_->LookupString(text.Get()));
}

void DictionaryBrowserApplicationRef::EditOrAddEntry(IDispatch* entry, const std::u16string& sourceDictionary,
                                                     const std::u16string& targetDictionary)
{
    if (!second_)
        throw E_NOINTERFACE;
    const com::Bstr source(sourceDictionary);
    const com::Bstr target(targetDictionary);
    ThrowIfFailed(second_->EditOrAddEntry(entry, source.Get(), target.Get()));
}

} // namespace client
