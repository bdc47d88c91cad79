// The client's hold on an engine's preferences object: named string preferences read and
// written through ITranslationPreferences2, the numbered lists among them ("Dictionary_0",
// "Dictionary_1", ...), which end at the first empty value, and the engine's answers to which
// kind of dictionary a name denotes.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class ITranslationPreferences2Helper {
public:
    // Holds the object and, when it offers one, its ITranslationPreferences2.
    explicit ITranslationPreferences2Helper(IUnknown* preferences);

    // The value, or "" when the preference is not set (the engine's E_INVALIDARG). Throws
    // E_NOINTERFACE without ITranslationPreferences2 and any other failing HRESULT.
    std::u16string GetPreference(std::u16string_view name) const;
    // The same in code page 932; every failure gives "".
    std::string GetPreference(std::string_view name) const;

    // Throws E_NOINTERFACE without ITranslationPreferences2 and a failing HRESULT.
    void SetPreference(std::u16string_view name, std::u16string_view value) const;
    void SetPreference(std::string_view name, std::string_view value) const;

    // The values named prefix0, prefix1, ... up to the first empty one; a failing read ends
    // the list too.
    std::vector<std::u16string> ReadNumberedList(std::string_view prefix) const;
    // Writes the values as prefix0, prefix1, ... and an empty value after the last; values an
    // earlier, longer list left further on stay (readers stop at the empty one). A failing
    // write is thrown, leaving the values before it written.
    void WriteNumberedList(std::string_view prefix, const std::vector<std::u16string>& values) const;
    // The dictionary list, "Dictionary_" numbered.
    std::vector<std::u16string> GetDictionaries() const;
    void SetDictionaries(const std::vector<std::u16string>& names) const;
    // The dictionary list's user dictionaries, and its translation-memory archives, in order.
    std::vector<std::u16string> GetUserDictionaries() const;
    std::vector<std::u16string> GetTMADictionaries() const;

    // Which kind of dictionary a name denotes, as the engine answers: false without
    // ITranslationPreferences2; a failing answer is thrown. A null name is the empty one; a
    // narrow name is in code page 932.
    bool IsSystemDictionaryName(const char16_t* name) const;
    bool IsSystemDictionaryName(const std::u16string& name) const;
    bool IsSystemDictionaryName(std::string_view name) const;
    bool IsTechnicalDictionaryName(const char16_t* name) const;
    bool IsTechnicalDictionaryName(const std::u16string& name) const;
    bool IsTechnicalDictionaryName(std::string_view name) const;
    bool IsUserDictionaryName(const char16_t* name) const;
    bool IsUserDictionaryName(const std::u16string& name) const;
    bool IsUserDictionaryName(std::string_view name) const;
    bool IsTMADictionaryName(const char16_t* name) const;
    bool IsTMADictionaryName(const std::u16string& name) const;
    bool IsTMADictionaryName(std::string_view name) const;
    bool IsSEFDictionaryName(const char16_t* name) const;
    bool IsSEFDictionaryName(const std::u16string& name) const;
    bool IsPreEditDictionaryName(const char16_t* name) const;
    bool IsPreEditDictionaryName(const std::u16string& name) const;
    bool IsPostEditDictionaryName(const char16_t* name) const;
    bool IsPostEditDictionaryName(const std::u16string& name) const;

protected:
    // The held interface; null when the object does not offer it.
    ITranslationPreferences2* Interface() const { return preferences_.Get(); }

private:
    using KindTest = HRESULT (ITranslationPreferences2::*)(BSTR, LONG*);
    bool IsKind(KindTest test, std::u16string_view name) const;
    std::vector<std::u16string> DictionariesOfKind(KindTest test) const;

    com::ComPtr<IUnknown> object_;
    com::ComPtr<ITranslationPreferences2> preferences_;
};

// The preferences' dictionary list in code page 932.
std::vector<std::string> GetDictionaryNames(IUnknown* preferences);
// The same filtered to user dictionaries, and to translation-memory archives.
std::vector<std::string> GetUserDictionaryNames(IUnknown* preferences);
std::vector<std::string> GetTMADictionaryNames(IUnknown* preferences);

// The kind tests on a preferences object, with a narrow (932) name.
bool IsSystemDictionary(IUnknown* preferences, std::string_view name);
bool IsTechnicalDictionary(IUnknown* preferences, std::string_view name);
bool IsUserDictionary(IUnknown* preferences, std::string_view name);
bool IsTMADictionary(IUnknown* preferences, std::string_view name);

// Whether the two preferences objects hold a different number of names or a different value
// under one of the first one's names. Throws E_NOINTERFACE when either lacks
// ITranslationPreferences2 and any failing HRESULT of the reads.
bool PreferencesDiffer(IDispatch* a, IDispatch* b);

} // namespace client
