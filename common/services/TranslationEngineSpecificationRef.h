// One engine description held by value: the description object's IDispatch and its
// ITranslationEngineSpecification, with getters for its names, languages and companion-editor
// ProgIDs. Copies share the object. Each getter throws the failing HRESULT of its property,
// or E_NOINTERFACE when the reference is empty or the object is no description; a null
// text reads as the empty string.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace client {

// Selects the narrow (ANSI code page) form of a getter that also has a wide one.
struct NarrowForm {};
inline constexpr NarrowForm kNarrow{};

class TranslationEngineSpecificationRef {
public:
    // The empty reference.
    TranslationEngineSpecificationRef() = default;
    // Holds the object and queries it for its description interface.
    explicit TranslationEngineSpecificationRef(IDispatch* specification);

    bool IsEmpty() const { return !dispatch_; }
    IDispatch* Dispatch() const { return dispatch_.Get(); }
    ITranslationEngineSpecification* Specification() const { return specification_.Get(); }

    std::u16string GetFullName() const;
    std::string GetFullName(NarrowForm) const;
    std::u16string GetVersionIndependentFullName() const;
    std::u16string GetMajorVersionName() const;
    std::string GetMajorVersionName(NarrowForm) const;
    std::u16string GetLanguagePair() const;
    std::string GetLanguagePair(NarrowForm) const;
    std::u16string GetSourceLanguage() const;
    std::string GetSourceLanguage(NarrowForm) const;
    std::u16string GetTargetLanguage() const;
    std::string GetTargetLanguage(NarrowForm) const;

    std::string GetPreferencesEditorProgID() const;
    std::string GetDictionaryBrowserProgID() const;
    std::string GetUserDictionaryEditorProgID() const;
    std::string GetTMAEditorProgID() const;
    std::string GetFuzzyMatchEditorProgID() const;

    // A new engine object, created by the description (the locator starts its server).
    com::ComPtr<IDispatch> GetRemoteTranslationEngine() const;

private:
    using TextProperty = HRESULT (ITranslationEngineSpecification::*)(BSTR*);

    ITranslationEngineSpecification& Held() const;
    std::u16string Read(TextProperty property) const;
    std::string ReadNarrow(TextProperty property) const;

    com::ComPtr<IDispatch> dispatch_;
    com::ComPtr<ITranslationEngineSpecification> specification_;
};

} // namespace client
