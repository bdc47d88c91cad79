/*
 * Checks the class factory through a memory sink: which requests it serves or refuses, and that
 * its LockServer works on the same count as ServerLockHolder.
 */
#include "engine/server/ServerProgram.h"

#include "engine/server/MemoryTranslationObjects.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using Factory = ServerClassFactory<MemoryTranslationSink>;

TEST(ServerClassFactory, MakesObjectsAndRefusesAggregation)
{
    com::ComPtr<Factory> factory = Factory::Create();
    com::ComPtr<ITranslationSink> sink;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITranslationSink, sink.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_NE(sink, nullptr);
    com::ComPtr<IUnknown> other;
    // The sink does not offer this interface, so creation fails and the output pointer stays null.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITranslationSource, other.ReleaseAndGetVoidAddress()),
              E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Any non-null outer object asks for aggregation; the sink serves here merely as one at hand.
    EXPECT_EQ(factory->CreateInstance(sink.Get(), IID_IUnknown, other.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST(ServerClassFactory, LockServerCountsOnTheServersLock)
{
    com::ComPtr<Factory> factory = Factory::Create();
    const LONG before = ServerLockCount();
    ServerLockHolder held; // the count never reaches zero here
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // One for the local holder and one for the factory's lock.
    EXPECT_EQ(ServerLockCount(), before + 2);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(ServerLockCount(), before + 1);
}

} // namespace
} // namespace server
