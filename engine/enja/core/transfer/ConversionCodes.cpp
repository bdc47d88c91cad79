#include "engine/enja/core/transfer/ConversionCodes.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace enja {

namespace {

constexpr WORD kSourceTextTerms = 99;
constexpr WORD kNewNode = 0xFFFF;
constexpr std::size_t kTemplateCount = std::size(ConversionCode{}.templates);

std::vector<ParseNode*> DetachChildren(ParseNode& node)
{
    std::vector<ParseNode*> children;
    std::size_t count = 0;
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        ++count;
    children.reserve(count);
    for (ParseNode* child = node.DetachFirstChild(); child; child = child->DetachNext())
        children.push_back(child);
    return children;
}

// Links the nodes one after another after the given node, or as the parent's first
// children when after is null; gives the last node linked.
ParseNode* LinkAfter(ParseNode& parent, ParseNode* after, const std::vector<ParseNode*>& nodes)
{
    for (ParseNode* node : nodes) {
        if (after)
            after->SetNext(node);
        else
            parent.SetFirstChild(node);
        after = node;
    }
    return after;
}

ParseNode* LastChild(const ParseNode& node)
{
    ParseNode* child = node.FirstChild();
    while (child && child->Next())
        child = child->Next();
    return child;
}

void LogTermCount(const char* message, int code)
{
    RecordCoreDiagnostic({std::string(message) + " " + std::to_string(code), std::to_string(code)});
}

// A node made by the transfer: a text beginning with an ASCII letter or digit becomes its
// Japanese text, any other text names its kind.
ParseNode* MakeCodeNode(const ConversionCode& record)
{
    auto* node = new ParseNode;
    node->flags = ParseNode::kMadeByTransfer;
    const std::string text(record.text, strnlen(record.text, sizeof(record.text)));
    if (!text.empty() && std::isalnum(static_cast<unsigned char>(text[0])))
        node->japaneseText = text;
    else if (!text.empty())
        node->kind = GrammarTables().CategoryCode(text).value_or(static_cast<unsigned char>(text[0]));
    return node;
}

// The nodes the templates name, in order: data terms (each at most once) and new nodes.
std::vector<ParseNode*> TemplateNodes(const ConversionCode& record, std::vector<ParseNode*>& terms)
{
    std::vector<ParseNode*> nodes;
    nodes.reserve(kTemplateCount);
    for (std::size_t i = 0; i < kTemplateCount && record.templates[i] != 0; ++i) {
        const WORD t = record.templates[i];
        if (t == kNewNode) {
            nodes.push_back(MakeCodeNode(record));
        } else if (t <= record.termCount && t <= terms.size() && terms[t - 1]) {
            nodes.push_back(terms[t - 1]);
            terms[t - 1] = nullptr;
        }
    }
    return nodes;
}

// Places the nested templates under the last top-level node, wrapped first when the code
// says so, at the end of its children or in front of them.
void PlaceNested(ParseNode& shell, const ConversionCode& record, const std::vector<ParseNode*>& nested)
{
    if (record.wrap)
        WrapWithSibling(&shell, nullptr, false);
    if (record.nestedCount > 0) {
        LinkAfter(shell, LastChild(shell), nested);
        return;
    }
    ParseNode* former = shell.DetachFirstChild();
    ParseNode* last = LinkAfter(shell, nullptr, nested);
    if (last)
        last->SetNext(former);
    else
        shell.SetFirstChild(former);
}

void Rebuild(ParseNode& node, const ConversionCode& record, std::vector<ParseNode*>& terms)
{
    std::vector<ParseNode*> extra(terms.begin() + record.termCount, terms.end());
    terms.resize(record.termCount);
    const std::vector<ParseNode*> nodes = TemplateNodes(record, terms);
    ParseNode* last = nullptr;
    if (record.nestedCount == 0) {
        last = LinkAfter(node, nullptr, nodes);
    } else {
        const std::size_t top = std::min<std::size_t>(record.topCount + 1u, nodes.size());
        const std::size_t nestedEnd = std::min(nodes.size(), top + std::abs(record.nestedCount));
        last = LinkAfter(node, nullptr, {nodes.begin(), nodes.begin() + top});
        if (last)
            PlaceNested(*last, record, {nodes.begin() + top, nodes.begin() + nestedEnd});
        last = LinkAfter(node, last, {nodes.begin() + nestedEnd, nodes.end()});
    }
    LinkAfter(node, last, extra);
    for (ParseNode* unused : terms)
        FreeChain(unused);
}

} // namespace

void ApplyConversionCode(ParseNode& node, int code, const NodeSourceText& sourceText)
{
    const ConversionCode* record = GrammarTables().FindConversionCode(code);
    if (!record)
        return;
    if (record->termCount == kSourceTextTerms) {
        node.japaneseText = sourceText(node);
        FreeChain(node.DetachFirstChild());
        return;
    }
    std::vector<ParseNode*> terms = DetachChildren(node);
    if (terms.size() < record->termCount || (terms.size() > record->termCount && !record->extraTermsAllowed)) {
        LogTermCount(terms.size() < record->termCount ? "Data lacks enough terms for conv code"
                                                       : "Too many data terms for conv code",
                     code);
        LinkAfter(node, nullptr, terms); // the node keeps its children
        return;
    }
    Rebuild(node, *record, terms);
}

} // namespace enja
