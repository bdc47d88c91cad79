/*
 * Runs bodies that return or throw through GuardedCall and compares the HRESULT that comes back.
 */
#include "engine/enja/dictservice/GuardedCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja {
namespace {

TEST(GuardedCall, ReturnsWhatTheBodyThrowsAsAResult)
{
    struct Case {
        std::function<void()> body;
        HRESULT expected;
    };
    // The cast matters: the bare literal is unsigned, and a handler for HRESULT would not match
    // its type. The thrown std::string shows that types outside std::exception are caught too.
    const std::vector<Case> cases{
        {[] {}, S_OK},
        {[] { throw E_INVALIDARG; }, E_INVALIDARG},
        {[] { throw static_cast<HRESULT>(0x80040201); }, static_cast<HRESULT>(0x80040201)},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {[] { throw std::bad_array_new_length(); }, E_OUTOFMEMORY},
        {[] { throw std::runtime_error("other"); }, E_FAIL},
        {[] { throw std::string("other"); }, E_FAIL},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(GuardedCall(cases[i].body), cases[i].expected) << i;
}

} // namespace
} // namespace enja
