// The engine object's small services: its optional features, the translation context of
// marked-up text, the analysis of files about to be translated and the dictionary
// browsing service.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/framework/MyStreamSrc.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "engine/jaen/pipeline/SGMLStateChain.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/QuillmarkFileAnalyzerHelper.h"
#include "engine/server/TranslationContext.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace jaen {

namespace {

// A feature name and what FeatureSupported answers for it; an answer of 0 marks a name that is
// known but not supported.
struct Feature {
    std::string_view name;
    LONG answer;
};

// The features in the order they are compared; "AddSentencesToTMA" is answered as "TMAs".
constexpr Feature kFeatures[] = {
    {"TMAs", 1},
    {"UDs", 1},
    {"AddWordToUDCommand", 1},
    {"InflectOtherWordFromAlternateWord", 1},
    {"LookupEntryCommand", 1},
    {"LearningWeightCommand", 0},
};

// Folds A to Z alone, so the result does not depend on the locale. The sizes are compared first
// because std::equal here reads as many characters from b as a has.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The strings of a start context; none when it is null or no string array. A failing
// call of the context is thrown as its HRESULT.
std::vector<std::u16string> InitialStrings(IDispatch* initialContext)
{
    std::vector<std::u16string> strings;
    com::ComPtr<IStringArrayTranslationContext> context;
    // An object without the string array interface counts as no start context, so the caller
    // begins from an empty state and gets no error.
    if (initialContext == nullptr ||
        FAILED(initialContext->QueryInterface(IID_IStringArrayTranslationContext, context.ReleaseAndGetVoidAddress())))
        return strings;
    UINT count = 0;
    HRESULT hr = context->GetStringCount(&count);
    if (FAILED(hr))
        throw hr;
    // The strings keep the order of the context, and the first failing call discards those already
    // read.
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        hr = context->GetString(i, value.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        strings.push_back(value.String());
    }
    return strings;
}

} // namespace

// Answers S_OK with 0 for an unknown, empty or null name, so a caller cannot tell an unknown
// feature from "LearningWeightCommand", which is listed with 0.
HRESULT TranslationEngine::FeatureSupported(BSTR featureName, LONG* supported)
{
    if (supported == nullptr)
        return E_POINTER;
    *supported = 0;
    return server::EngineMethod([&] {
        const std::u16string_view wide =
            featureName == nullptr ? std::u16string_view() : std::u16string_view(featureName, SysStringLen(featureName));
        const std::string name = text::FromUtf16(wide, 932);
        if (EqualIgnoringAsciiCase(name, "AddSentencesToTMA")) {
            // Calls itself once: "TMAs" is not the alias, so the inner call goes on to the table
            // and writes the answer, 1, straight into the caller's variable.
            const HRESULT hr = FeatureSupported(com::Bstr(u"TMAs").Get(), supported);
            if (FAILED(hr))
                throw hr;
            return;
        }
        for (const Feature& feature : kFeatures) {
            if (EqualIgnoringAsciiCase(name, feature.name)) {
                *supported = feature.answer;
                return;
            }
        }
    });
}

// Says 1 when the preferences ask for HTML or SGML, the same condition under which BuildContext
// reads the source.
HRESULT TranslationEngine::HasContext(LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    return server::EngineMethod([&] {
        const DocumentMarkupSettings settings(CurrentPreferences().Get());
        *result = settings.html || settings.sgml ? 1 : 0;
    });
}

// Computes the markup state reached at the end of the source, starting from the strings of
// initialContext, and wraps it in a new context object. Passing that object in again as
// initialContext lets a later piece of text go on from there.
HRESULT TranslationEngine::BuildContext(IDispatch* initialContext, IDispatch* translationSource,
                                        IDispatch** resultContext)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (resultContext == nullptr)
        return E_POINTER;
    *resultContext = nullptr;
    // Fetched outside the try block so that the handler can still report through it.
    const com::ComPtr<IDispatch> errorInterface = CurrentErrorInterface();
    try {
        const DocumentMarkupSettings settings(CurrentPreferences().Get());
        std::vector<std::u16string> state;
        // Plain text has no markup state: the source is not read and initialContext is ignored,
        // but the caller still gets a context object, with no strings.
        if (settings.html || settings.sgml) {
            framework::MyStreamSrcWithNativeToNL source(translationSource, nullptr, nullptr);
            const std::vector<std::u16string> initial = InitialStrings(initialContext);
            server::ITranslationErrorHelper errors(errorInterface.Get());
            // HTML wins when both settings are on, as in the sentence search. Only the SGML path
            // needs the scheme file.
            state = settings.html ? MarkupStateAfterHTML(source, &errors, initial)
                                  : MarkupStateAfterSGML(source, settings.MarkupSchemeFilePath(), &errors, initial);
        }
        *resultContext = static_cast<ITranslationContext*>(server::TranslationContext::Create(std::move(state)).Detach());
        return S_OK;
    } catch (...) {
        ReportRequestFailure(errorInterface.Get());
        // E_NOINTERFACE is the one code passed on as it is; other failures are flattened to E_FAIL
        // after they have been reported.
        const HRESULT hr = server::HResultOfCurrentException();
        return hr == E_NOINTERFACE ? hr : E_FAIL;
    }
}

// Forwards the arguments and the result unchanged; neither the engine's preferences nor its error
// object take part.
HRESULT TranslationEngine::AnalyzeFile(BSTR fileName, IDispatch* translationSrc, IDispatch** docTypeObject)
{
    return server::QuillmarkFileAnalyzerHelper::AnalyzeFile(fileName, translationSrc, docTypeObject);
}

// Works with the preferences passed in by the caller, not with the engine's current ones.
HRESULT TranslationEngine::GetDictionaryBrowsingInterface(IDispatch* translationPreferneces, IDispatch** result)
{
    return CreateDictionaryBrowsingManager(translationPreferneces, result);
}

} // namespace jaen
