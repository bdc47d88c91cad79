// The base of the system's XML readers: parses an XML text and hands its document element
// to the derived reader, which decides what the document means; plus the name test that
// ignores a namespace prefix.
#pragma once

#include "platform/xml/Node.h"

#include <string_view>

namespace client {

class XMLReaderHelper {
public:
    virtual ~XMLReaderHelper() = default;

    // Parses the text and calls HandleDocumentElement with its document element, a null
    // Node when the text is not well formed (which is not reported here: the derived
    // reader decides). The element is valid during that call only.
    virtual void ReadXMLText(std::u16string_view text);
    virtual void HandleDocumentElement(xml::Node element) = 0;
    // LocalNameIs, for readers that compare names through this operation.
    virtual bool NodeNameMatches(std::u16string_view nodeName, std::u16string_view wanted) const;
    // Whether the node name without its prefix (everything up to and including the first
    // ":") is exactly the wanted name.
    virtual bool LocalNameIs(std::u16string_view nodeName, std::u16string_view wanted) const;
};

} // namespace client
