// How a test tells the fake engine program what to do: values in the test's own registry,
// under HKLM\Software\LocatorTest, which the program reads whenever it answers. Without them
// it serves a well-behaved engine and a wildcard engine that offers nothing. The environment
// variable FAKE_ENGINE_MODE=never-register makes the program run without ever registering
// its class objects.
#pragma once

#include "platform/base/HResult.h"

namespace fake {

inline constexpr const char16_t* kBehaviourKey = u"Software\\LocatorTest";

// REG_SZ: how the engine answers. "" a well-behaved engine; "no-engine3" an object without
// ITranslationEngine3; "description-fails" TranslationEngineSpecification fails with
// kSpecificationFailure; "details-fail" its description's DetailedVersionInfo fails with
// kDetailsFailure.
inline constexpr const char16_t* kEngineAnswer = u"EngineAnswer";
// REG_SZ: the text of the engine description's DetailedVersionInfo.
inline constexpr const char16_t* kDetailedVersionInfo = u"DetailedVersionInfo";
inline constexpr const char16_t* kDefaultDetailedVersionInfo = u"7.0b12, test build";

// REG_SZ: how the wildcard engine answers GetTranslationEngineSpecifications. "offers" (or
// nothing) the offers below as VT_ARRAY | VT_DISPATCH; "not-array" a text; "null-array" the
// array type with no array; "two-dimensions" a 1 x 1 array; "not-dispatch" an array of texts;
// "no-description" an array whose element serves no ITranslationEngineSpecification;
// "fails" the failure kOffersFailure.
inline constexpr const char16_t* kWildCardAnswer = u"WildCardAnswer";
// REG_MULTI_SZ: one offered description per string, "full name|source|target".
inline constexpr const char16_t* kOffers = u"Offers";

inline constexpr HRESULT kSpecificationFailure = E_ACCESSDENIED;
inline constexpr HRESULT kDetailsFailure = E_UNEXPECTED;
inline constexpr HRESULT kOffersFailure = DISP_E_EXCEPTION;

} // namespace fake
