#include "platform/com/Guid.h"

#include <gtest/gtest.h>

TEST(Guid, Placeholder) { EXPECT_EQ(com::FormatGuid(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}"); }
