// A helper of the semantic-category tests: the code of a semantic category by its name.
#pragma once

#include "engine/enja/tables/NameTables.h"
#include "platform/base/Types.h"

#include <gtest/gtest.h>

namespace enja::test {

inline SHORT SemanticCode(const char* name)
{
    const auto code = SemanticCategoryCode(name);
    EXPECT_TRUE(code.has_value()) << name;
    return static_cast<SHORT>(code.value_or(0));
}

} // namespace enja::test
