/*
 * Gives stages their shared helpers: codes come from the generator, texts go into the table under
 * the code, and pulls go to the upstream stage. A missing generator, table or upstream throws
 * std::logic_error, but a text lookup without a table just finds nothing.
 */
#include "engine/framework/PipelineStages.h"

#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <stdexcept>

namespace framework {

TokenCode Producer::MakeToken(std::uint32_t type)
{
    if (generator_ == nullptr)
        throw std::logic_error("a stage makes tokens without a token generator");
    return generator_->NewId(type);
}

TokenCode Producer::MakeToken(std::uint32_t type, std::u16string_view text)
{
    // Checked before the code is made, so a missing table uses up no code.
    if (textTable_ == nullptr)
        throw std::logic_error("a stage makes a token text without a text table");
    const TokenCode code = MakeToken(type);
    textTable_->Add(code, text);
    return code;
}

std::optional<std::u16string_view> Producer::TextOf(TokenCode code) const
{
    return textTable_ != nullptr ? textTable_->TextOf(code) : std::nullopt;
}

TokenCode Consumer::Pull() const
{
    if (producer_ == nullptr)
        throw std::logic_error("a stage is pulled before it has an upstream stage");
    return producer_->NextToken();
}

} // namespace framework
