// The real locator and engine programs staged in a registry of the test's own the way
// installation stages them: the programs registered by running them with "-RegServer",
// engine entries of the test's own beside them, and engine preferences told apart by a
// marker preference.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"

#include "platform/com/ComPtr.h"

#include <initializer_list>
#include <string>

namespace client::testing {

// Registers the locator's interfaces in this process and each program (a path) by running it
// with "-RegServer"; throws std::runtime_error when a program fails.
void RegisterPrograms(std::initializer_list<const char*> programs);

// An entry of the locator's engine list: the engine `fullName` for the pair, made by the
// class of `engineProgId`. Throws std::runtime_error when the key cannot be made.
void WriteEngineEntry(const std::u16string& fullName, const std::u16string& source, const std::u16string& target,
                      const std::u16string& engineProgId);

// A preference of the test's own, which engine preferences carry like any other.
inline constexpr std::string_view kMarkerPreference = "ClientSuiteTestMarker";

// New default preferences of the description's engine (started here) with the marker set.
com::ComPtr<IDispatch> MarkedDefaults(const TranslationEngineSpecificationRef& spec, const char* marker);
// The marker the preferences carry.
std::string Marker(IDispatch* preferences);

} // namespace client::testing
