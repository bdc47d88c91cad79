// The engines that wildcard entries stand for: each wildcard engine is created anew and asked
// for the descriptions it offers, which join a copy of the locator's list at their place in
// full-name order unless the list already has an engine of that full name.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"

#include <string>
#include <vector>

namespace locator {

using SpecificationList = std::vector<client::TranslationEngineSpecificationRef>;

// Merges the offers of the engines `progIds` name into `engines`, in the order given. S_OK;
// the creation failure of an engine; the failure of its GetTranslationEngineSpecifications;
// E_INVALIDARG for an answer that is not a one-dimensional array of VT_DISPATCH; the failure
// of reading an offered description's full name. An engine that does not serve
// IWildCardTranslationEngine offers nothing.
HRESULT CollectWildCardEngines(const std::vector<std::string>& progIds, SpecificationList& engines);

// Inserts the description at its place in full-name order; false (nothing inserted) when
// the list already holds one of that full name.
bool InsertByFullName(SpecificationList& engines, const client::TranslationEngineSpecificationRef& offered);

} // namespace locator
