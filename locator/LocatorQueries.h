// The rules of the locator's questions over one copy of its engine list: the texts that
// the descriptions give, filtered by language pair or version-independent full name, and
// the latest version or the engine of a full name. Every comparison is exact: the same
// UTF-16 code units, letter case significant. Reading a description's text throws the
// HRESULT of its failure.
#pragma once

#include "locator/WildCardEngines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace locator {

using SpecificationText = std::u16string (client::TranslationEngineSpecificationRef::*)() const;

// The text each description of the list gives, in list order.
std::vector<std::u16string> TextsOf(const SpecificationList& engines, SpecificationText text);

// The descriptions whose text equals `wanted`, in list order.
SpecificationList Matching(const SpecificationList& engines, SpecificationText text, std::u16string_view wanted);

// The last description in list order whose version-independent full name equals `name`:
// in a list in full-name order, the one whose major version name sorts last.
std::optional<client::TranslationEngineSpecificationRef> FindLatestInList(const SpecificationList& engines,
                                                                         std::u16string_view name);

// The first description in list order of that full name.
std::optional<client::TranslationEngineSpecificationRef> FindByFullName(const SpecificationList& engines,
                                                                       std::u16string_view fullName);

// The results as the interface hands them out: VT_ARRAY | VT_VARIANT of VT_BSTR, and
// VT_ARRAY | VT_DISPATCH with a reference for each element; lower bound 0.
HRESULT MakeStringArray(const std::vector<std::u16string>& texts, VARIANT* value);
HRESULT MakeSpecificationArray(const SpecificationList& engines, VARIANT* value);

} // namespace locator
