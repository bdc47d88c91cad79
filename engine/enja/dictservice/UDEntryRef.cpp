#include "engine/enja/dictservice/UDEntryRef.h"

#include "engine/enja/dictservice/EntryTextLists.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace enja {

namespace {

using Entry = IDictionaryLookupResultEntry_UDEntry;

void Check(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

std::u16string Text(Entry& entry, HRESULT (Entry::*get)(BSTR*))
{
    com::Bstr text;
    Check((entry.*get)(text.ReleaseAndGetAddressOf()));
    return std::u16string(TextOf(text.Get()));
}

std::u16string NamedText(Entry& entry, HRESULT (Entry::*get)(BSTR, BSTR*), std::u16string_view name)
{
    com::Bstr text;
    Check((entry.*get)(com::Bstr(name).Get(), text.ReleaseAndGetAddressOf()));
    return std::u16string(TextOf(text.Get()));
}

void SetText(Entry& entry, HRESULT (Entry::*put)(BSTR), std::u16string_view value)
{
    Check((entry.*put)(com::Bstr(value).Get()));
}

void SetNamedText(Entry& entry, HRESULT (Entry::*put)(BSTR, BSTR), std::u16string_view name,
                  std::u16string_view value)
{
    Check((entry.*put)(com::Bstr(name).Get(), com::Bstr(value).Get()));
}

} // namespace

DictionaryLookupResultEntry_UDEntryRef::DictionaryLookupResultEntry_UDEntryRef(IUnknown* object)
{
    if (object == nullptr)
        return;
    object->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, entry_.ReleaseAndGetVoidAddress());
    object->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry_EJ, entryEJ_.ReleaseAndGetVoidAddress());
}

IDictionaryLookupResultEntry_UDEntry& DictionaryLookupResultEntry_UDEntryRef::Entry() const
{
    if (entry_ == nullptr)
        throw E_NOINTERFACE;
    return *entry_;
}

IDictionaryLookupResultEntry_UDEntry_EJ& DictionaryLookupResultEntry_UDEntryRef::EntryEJ() const
{
    if (entryEJ_ == nullptr)
        throw E_NOINTERFACE;
    return *entryEJ_;
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::SourcePartOfSpeech() const
{
    return Text(Entry(), &Entry::get_SourcePartOfSpeech);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::SourceSubPartOfSpeech() const
{
    return Text(Entry(), &Entry::get_SourceSubPartOfSpeech);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::SourceInflection(std::u16string_view inflection) const
{
    return NamedText(Entry(), &Entry::get_SourceInflection, inflection);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::SourceInflectionPattern() const
{
    return Text(Entry(), &Entry::get_SourceInflectionPattern);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::TranslationPartOfSpeech() const
{
    return Text(Entry(), &Entry::get_TranslationPartOfSpeech);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::TranslationSubPartOfSpeech() const
{
    return Text(Entry(), &Entry::get_TranslationSubPartOfSpeech);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::TranslationInflection(std::u16string_view inflection) const
{
    return NamedText(Entry(), &Entry::get_TranslationInflection, inflection);
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::TranslationInflectionPattern() const
{
    return Text(Entry(), &Entry::get_TranslationInflectionPattern);
}

std::vector<std::u16string> DictionaryLookupResultEntry_UDEntryRef::SemanticSlot(std::u16string_view slotName) const
{
    com::Variant atoms;
    Check(Entry().get_SemanticSlot(com::Bstr(slotName).Get(), atoms.ReleaseAndGetAddressOf()));
    return SafeArrayToStringVector(*atoms.Get());
}

bool DictionaryLookupResultEntry_UDEntryRef::PreferredPOS() const
{
    LONG preferred = 0;
    Check(Entry().get_PreferredPOS(&preferred));
    return preferred != 0;
}

std::u16string DictionaryLookupResultEntry_UDEntryRef::Postposition(unsigned int index) const
{
    com::Bstr text;
    Check(EntryEJ().get_Postposition(index, text.ReleaseAndGetAddressOf()));
    return std::u16string(TextOf(text.Get()));
}

void DictionaryLookupResultEntry_UDEntryRef::SetSourcePartOfSpeech(std::u16string_view value) const
{
    SetText(Entry(), &Entry::put_SourcePartOfSpeech, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetSourceSubPartOfSpeech(std::u16string_view value) const
{
    SetText(Entry(), &Entry::put_SourceSubPartOfSpeech, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetSourceInflection(std::u16string_view inflection,
                                                                 std::u16string_view value) const
{
    SetNamedText(Entry(), &Entry::put_SourceInflection, inflection, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetTranslationPartOfSpeech(std::u16string_view value) const
{
    SetText(Entry(), &Entry::put_TranslationPartOfSpeech, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetTranslationInflection(std::u16string_view inflection,
                                                                      std::u16string_view value) const
{
    SetNamedText(Entry(), &Entry::put_TranslationInflection, inflection, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetTranslationInflectionPattern(std::u16string_view value) const
{
    SetText(Entry(), &Entry::put_TranslationInflectionPattern, value);
}

void DictionaryLookupResultEntry_UDEntryRef::SetSemanticSlot(std::u16string_view slotName,
                                                             const std::vector<std::u16string>& atoms) const
{
    com::Variant value;
    StringsToVariantArray(atoms, value.ReleaseAndGetAddressOf());
    Check(Entry().put_SemanticSlot(com::Bstr(slotName).Get(), *value.Get()));
}

void DictionaryLookupResultEntry_UDEntryRef::SetPreferredPOS(bool preferred) const
{
    Check(Entry().put_PreferredPOS(preferred ? 1 : 0));
}

void DictionaryLookupResultEntry_UDEntryRef::SetPostposition(unsigned int index, std::u16string_view value) const
{
    Check(EntryEJ().put_Postposition(index, com::Bstr(value).Get()));
}

} // namespace enja
