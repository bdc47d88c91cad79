/*
 * Turns text, bytes or files into a pugixml tree and writes the tree back as UTF-8 or UTF-16.
 * Every way in ends in ParseUtf8: Load reads the file, ParseBytes decodes it, and Parse converts
 * UTF-16 text. Failures carry a byte offset in that UTF-8 text, which is turned into a line and
 * column. On the way out, Save writes what Serialize builds, and Serialize prints UTF-8 first and
 * widens it if UTF-16 is asked for.
 */
#include "platform/xml/Document.h"

#include "platform/base/AtomicFileWriter.h"
#include "platform/base/File.h"
#include "platform/text/Conversion.h"
#include "platform/xml/Utf8Writer.h"

#include <pugixml.hpp>

#include <algorithm>

namespace xml {

namespace {

// Entities are expanded as described in the header; declarations, comments and processing
// instructions are kept as nodes; white space alone between elements is dropped, but kept
// as the only content of an element.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi;

// Line and column (in UTF-16 units) of a byte offset into UTF-8 text.
ParseResult Failure(const std::string& text, std::size_t offset, std::string message)
{
    // An offset past the end is cut to the text's length, so the loop stays in range.
    offset = std::min(offset, text.size());
    ParseResult result{false, std::move(message), 1, 1};
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++result.line;
            result.column = 1;
        } else if (byte < 0x80 || byte >= 0xC0) {
            // Continuation bytes (0x80 to 0xBF) add nothing, and a four-byte character adds 2
            // because it is a surrogate pair in UTF-16. With three Japanese characters of three
            // bytes each and then `<x y=` on a line, the next column is 1 + 3 + 5 = 9.
            result.column += byte >= 0xF0 ? 2 : 1;
        }
    }
    return result;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian)
{
    // An odd last byte is dropped: 5 bytes give 2 units.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return text;
}

// The file's text as UTF-8, by its byte-order mark or, without one, by how "<" is written.
std::string DecodeFile(std::string_view bytes)
{
    // substr stops at the end of the input, so files shorter than the prefix simply do not match.
    auto startsWith = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    if (startsWith("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (startsWith("\xFF\xFE"))
        return text::ToUtf8(Utf16FromBytes(bytes.substr(2), false));
    if (startsWith("\xFE\xFF"))
        return text::ToUtf8(Utf16FromBytes(bytes.substr(2), true));
    // The length is given because the zero byte would otherwise end the literal. With no mark to
    // remove, all the bytes are decoded.
    if (startsWith(std::string_view("<\0", 2)))
        return text::ToUtf8(Utf16FromBytes(bytes, false));
    if (startsWith(std::string_view("\0<", 2)))
        return text::ToUtf8(Utf16FromBytes(bytes, true));
    return std::string(bytes);
}

std::string ReadFile(const std::filesystem::path& path)
{
    base::File file(path, base::FileAccess::Read, base::FileShareRead, base::FileDisposition::OpenExisting);
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    // Cut to the number of bytes actually read, which may be less than the size asked for first.
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
}

// An XML declaration with its encoding set to the one written.
std::string Declaration(pugi::xml_node declaration, const char* encoding)
{
    std::string text = "<?xml";
    for (pugi::xml_attribute attribute : declaration.attributes()) {
        const bool isEncoding = std::string_view(attribute.name()) == "encoding";
        text += std::string(" ") + attribute.name() + "=\"" + (isEncoding ? encoding : attribute.value()) + "\"";
    }
    return text + "?>";
}

} // namespace

// The special members are defined here because the header only forward-declares
// pugi::xml_document, and unique_ptr needs the full type to delete it. A moved-from Document holds
// a null pointer, so it can be destroyed or assigned to but not otherwise used.
Document::Document() : document_(std::make_unique<pugi::xml_document>()) {}
Document::~Document() = default;
Document::Document(Document&& other) noexcept = default;
Document& Document::operator=(Document&& other) noexcept = default;

ParseResult Document::Parse(std::u16string_view text)
{
    if (!text.empty() && text.front() == u'\xFEFF')
        text.remove_prefix(1);
    return ParseUtf8(text::ToUtf8(text));
}

ParseResult Document::ParseBytes(std::string_view bytes)
{
    return ParseUtf8(DecodeFile(bytes));
}

ParseResult Document::Load(const std::filesystem::path& path)
{
    return ParseBytes(ReadFile(path));
}

ParseResult Document::ParseUtf8(const std::string& text)
{
    // Loading discards the previous tree, so Node handles taken before a parse must not be used
    // after it. pugixml copies the buffer, so `text` may be a temporary.
    const pugi::xml_parse_result parsed =
        document_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        // pugixml keeps what it had parsed up to the error; the reset drops that partial tree.
        document_->reset();
        return Failure(text, static_cast<std::size_t>(parsed.offset), parsed.description());
    }
    const pugi::xml_node first = document_->document_element();
    // pugixml accepts several top-level elements, so the siblings after the first are checked
    // here. Comments and processing instructions may follow it.
    for (pugi::xml_node other = first.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element) {
            // Read before the reset, which frees the node. The offset is that of the element's
            // name: for `<a/><b/>` it is 5, reported as column 6.
            const std::size_t offset = static_cast<std::size_t>(other.offset_debug());
            document_->reset();
            return Failure(text, offset, "More than one document element");
        }
    }
    return {};
}

Node Document::Root() const
{
    return Node(document_->internal_object());
}

Node Document::DocumentElement() const
{
    return Node(document_->document_element().internal_object());
}

std::u16string Document::Xml() const
{
    return Root().Xml();
}

std::string Document::Serialize(Encoding encoding, bool byteOrderMark) const
{
    const char* encodingName = encoding == Encoding::Utf8 ? "UTF-8" : "UTF-16";
    Utf8Writer writer;
    for (pugi::xml_node child : document_->children()) {
        // Declarations are written by hand so that the encoding can be replaced without changing
        // the tree, which lets this method stay const.
        if (child.type() == pugi::node_declaration) {
            const std::string declaration = Declaration(child, encodingName);
            writer.write(declaration.data(), declaration.size());
        } else {
            child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        }
    }
    if (encoding == Encoding::Utf8)
        return (byteOrderMark ? "\xEF\xBB\xBF" : "") + writer.Text();
    std::string bytes = byteOrderMark ? "\xFF\xFE" : "";
    for (char16_t unit : text::FromUtf8(writer.Text())) {
        // Low byte first, matching the FF FE mark: U+3042 becomes 42 30.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

void Document::Save(const std::filesystem::path& path, Encoding encoding, bool byteOrderMark) const
{
    // The bytes are complete before the writer is called, so a failure while serialising leaves
    // the file untouched.
    base::WriteFileAtomically(path, Serialize(encoding, byteOrderMark));
}

} // namespace xml
