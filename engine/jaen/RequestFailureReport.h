// How the Japanese-to-English engine tells a client why a request failed, and its entry
// check that code page 932 (the translation library's Shift-JIS) converts. A failed request
// is reported once through the client's error object with the severity, code and first
// argument of its kind; a failure of that report is ignored. The entry check reports a
// missing code page itself and throws `CodePageMissing`, which is never reported again.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

#include <exception>
#include <functional>

namespace jaen {

// The severity of a report that the code page the library needs is missing.
inline constexpr LONG kSeverityMissingCodePage = 4;
// The message code of a missing code page.
inline constexpr LONG kMissingCodePageError = 33;

// Thrown by the entry check after it reported the missing code page; object methods return
// E_FAIL for it.
class CodePageMissing : public std::exception {
public:
    const char* what() const noexcept override { return "code page 932 is missing"; }
};

// Reports the failure being handled through `errorInterface` (the client's ITranslationError
// as IDispatch; null reports nothing). Call only while an exception is being handled.
void ReportRequestFailure(IDispatch* errorInterface) noexcept;

// True when `codePage` converts; otherwise reports error 33 with the code page and gives false.
bool RequireCodePage(IDispatch* errorInterface, UINT codePage);

// The entry check of every translating or dictionary operation: throws `CodePageMissing`
// after the report when code page 932 does not convert.
void CheckCodePage(IDispatch* errorInterface);

// Which code pages count as installed: the text platform's by default; tests install one
// that fails (an empty function restores the default).
void SetCodePageProbe(std::function<bool(UINT)> probe);

} // namespace jaen
