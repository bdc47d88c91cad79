// XML documents over pugixml: parsed from UTF-16 text or from a file (UTF-8 or UTF-16,
// with or without a byte-order mark), built in memory, and saved as UTF-8 or UTF-16.
// A document type declaration is skipped: nothing it names is fetched and none of its
// entities is expanded. References to the five predefined entities and character
// references are expanded; any other entity reference stays in the text as it stands.
#pragma once

#include "platform/xml/Node.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace xml {

// The outcome of parsing: what went wrong, and where (line and column from 1, the column
// counted in UTF-16 units), when the text is not well formed.
struct ParseResult {
    bool ok = true;
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;

    explicit operator bool() const { return ok; }
};

enum class Encoding { Utf8, Utf16 }; // UTF-16 is written little-endian

class Document {
public:
    Document();
    ~Document();
    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Replaces the document by the parsed text. Text that is not well formed leaves the
    // document empty (no document element) and says why.
    ParseResult Parse(std::u16string_view text);
    // The same for a file's bytes (UTF-8 or UTF-16, told by the byte-order mark or, without
    // one, by how the first "<" is written).
    ParseResult ParseBytes(std::string_view bytes);
    // The same for a file; throws base::FileError when it cannot be read.
    ParseResult Load(const std::filesystem::path& path);

    // The document node, under which the declaration, comments and the document element lie.
    Node Root() const;
    // The document element, or a null Node when there is none.
    Node DocumentElement() const;

    // The whole document as markup, raw.
    std::u16string Xml() const;
    // The document's bytes in `encoding`. A declaration is written as it stands, with its
    // encoding (if it names one) changed to the one written.
    std::string Serialize(Encoding encoding, bool byteOrderMark) const;
    // Writes those bytes to a new file renamed into place; throws base::FileError.
    void Save(const std::filesystem::path& path, Encoding encoding, bool byteOrderMark) const;

private:
    ParseResult ParseUtf8(const std::string& text);

    std::unique_ptr<pugi::xml_document> document_;
};

} // namespace xml
