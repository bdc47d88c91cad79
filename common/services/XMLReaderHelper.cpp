/*
 * Parses a text into a document that lives only for the ReadXMLText call, hands its root to the
 * derived reader, and compares node names by local part.
 */
#include "common/services/XMLReaderHelper.h"

#include "platform/xml/Document.h"

namespace client {

void XMLReaderHelper::ReadXMLText(std::u16string_view text)
{
    xml::Document document;
    document.Parse(text);
    HandleDocumentElement(document.DocumentElement());
}

bool XMLReaderHelper::NodeNameMatches(std::u16string_view nodeName, std::u16string_view wanted) const
{
    return LocalNameIs(nodeName, wanted);
}

bool XMLReaderHelper::LocalNameIs(std::u16string_view nodeName, std::u16string_view wanted) const
{
    const std::size_t colon = nodeName.find(u':');
    // "p:item" matches "item"; a name without a colon is compared whole.
    if (colon != std::u16string_view::npos)
        nodeName.remove_prefix(colon + 1);
    return nodeName == wanted;
}

} // namespace client
