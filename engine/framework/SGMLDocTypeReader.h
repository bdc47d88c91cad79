// The identifier of an SGML document's type: the first literal (public, or else system)
// of its document type declaration, which the SGML catalog maps to a markup scheme.
// SGMLDocTypeConsumer reads markup tokens until it meets the declaration; the
// SGMLDocTypeReader chain feeds it from a source through the markup tokenizer.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/TokenTextTable.h"

#include <string>

namespace framework {

class SGMLDocTypeConsumer : public Consumer {
public:
    SGMLDocTypeConsumer(Producer* producer, MarkupTags* tags, TokenTextTable* textTable);

    // Reads up to the declaration (or a comment holding one) or the end of the input;
    // empty when there is no identifier.
    std::u16string ReadDocTypeId();
    // The identifier of a declaration "<!DOCTYPE name PUBLIC|SYSTEM 'literal'" in the
    // token's text; keywords are matched ignoring ASCII case.
    bool ExtractDocTypeId(TokenCode token, std::u16string& identifier) const;

private:
    MarkupTags* tags_;
    TokenTextTable* textTable_;
    bool found_ = false;
    std::u16string identifier_;
};

class SGMLDocTypeReader {
public:
    SGMLDocTypeReader(Producer* source, TokenIdGenerator* generator);
    std::u16string GetDocTypeId() { return consumer_.ReadDocTypeId(); }

private:
    TokenIdGenerator* generator_;
    TokenTextTable textTable_;
    SGMLMarkupTags tags_;
    SGMLTokenizer tokenizer_;
    SGMLDocTypeConsumer consumer_;
};

// The document type identifier of the source's text; the tokens read are consumed.
std::u16string ReadSGMLDocTypeId(Producer* source, TokenIdGenerator* generator);

} // namespace framework
