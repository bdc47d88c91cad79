// A holder of another object's user-dictionary entry interfaces with one throwing
// operation per member: every read and write the service makes of an entry object it was
// given (a client's, or one of its own) goes through it. A call that fails throws its
// HRESULT; a holder on an object without the interface throws E_NOINTERFACE.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

class DictionaryLookupResultEntry_UDEntryRef {
public:
    explicit DictionaryLookupResultEntry_UDEntryRef(IUnknown* object);

    // Whether the object answers IDictionaryLookupResultEntry_UDEntry, and the _EJ extension.
    bool IsEntry() const { return entry_ != nullptr; }
    bool HasPostpositions() const { return entryEJ_ != nullptr; }

    std::u16string SourcePartOfSpeech() const;
    std::u16string SourceSubPartOfSpeech() const;
    std::u16string SourceInflection(std::u16string_view inflection) const;
    std::u16string SourceInflectionPattern() const;
    std::u16string TranslationPartOfSpeech() const;
    std::u16string TranslationSubPartOfSpeech() const;
    std::u16string TranslationInflection(std::u16string_view inflection) const;
    std::u16string TranslationInflectionPattern() const;
    std::vector<std::u16string> SemanticSlot(std::u16string_view slotName) const;
    bool PreferredPOS() const;
    std::u16string Postposition(unsigned int index) const;

    void SetSourcePartOfSpeech(std::u16string_view value) const;
    void SetSourceSubPartOfSpeech(std::u16string_view value) const;
    void SetSourceInflection(std::u16string_view inflection, std::u16string_view value) const;
    void SetTranslationPartOfSpeech(std::u16string_view value) const;
    void SetTranslationInflection(std::u16string_view inflection, std::u16string_view value) const;
    void SetTranslationInflectionPattern(std::u16string_view value) const;
    void SetSemanticSlot(std::u16string_view slotName, const std::vector<std::u16string>& atoms) const;
    void SetPreferredPOS(bool preferred) const;
    void SetPostposition(unsigned int index, std::u16string_view value) const;

private:
    IDictionaryLookupResultEntry_UDEntry& Entry() const;
    IDictionaryLookupResultEntry_UDEntry_EJ& EntryEJ() const;

    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry_;
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> entryEJ_;
};

} // namespace enja
