// Word 97 documents written at test time through the project's compound-file writer: the
// smallest form antiword reads, with the file information block, the main text as one
// piece of UTF-16 text, and the table stream holding the piece table and a style sheet of
// no styles.
#pragma once

#include <filesystem>
#include <string_view>

namespace editor::testing {

// Writes the document; paragraphs end with CR, as Word writes them. Test failures are
// recorded when the file cannot be written.
void WriteWord97(const std::filesystem::path& path, std::u16string_view text);

} // namespace editor::testing
