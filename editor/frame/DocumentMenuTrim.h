// The document menu without the entries of missing companions: the light dictionary
// viewer's look-up (33031) in the sixth menu, and, without TRADOS, the third entry of the
// third menu (its toolbar's submenu) and the TRADOS menu itself where the menu has one.
#pragma once

#include "platform/xml/Document.h"
#include "platform/xml/Node.h"

#include <memory>

namespace editor {

inline constexpr unsigned ID_LOOKUP_LIGHT_DICTIONARY = 33031;
// The first command of the TRADOS menu, which marks it.
inline constexpr unsigned ID_TRADOS_OPEN = 33400;

// A copy of the menu resource with those entries left out; the document owns the copy.
std::unique_ptr<xml::Document> TrimDocumentMenu(const xml::Node& menu, bool hasLightViewer, bool hasTrados);

} // namespace editor
