// The structural check of a compiled dictionary, made once when the file is opened: every
// table, record, optional word, block and text that the header's tables reach lies inside
// the file, texts end with a NUL before its end, no CF member's leader is itself a member,
// and every CF chain ends without coming back to a record. After it, reading records never
// leaves the mapping and walking a CF group always ends.
#pragma once

namespace enja::compiled {

class CompiledImage;

// Throws CorruptDictionary at the first check that fails.
void CheckStructure(const CompiledImage& image);

} // namespace enja::compiled
