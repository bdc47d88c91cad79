// A test fixture with the real English-to-Japanese engine program registered in a registry
// of the test's own, as installation registers it, and started as a local server: the
// engine object and the server's process, which a test may kill.
#pragma once

#include "RealProgramStaging.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/ProcessWaits.h"

#include <gtest/gtest.h>

#include <vector>

namespace client::testing {

class RealEngineTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        RegisterPrograms({ENGINE_ENJA_PATH});
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        const std::vector<pid_t> servers = ChildrenRunning();
        ASSERT_EQ(servers.size(), 1u);
        server = servers[0];
    }
    void TearDown() override
    {
        engine.Reset();
        ComTest::TearDown();
    }

    void KillEngine() const { ASSERT_TRUE(KillAndAwaitEnd(server)); }

    com::ComPtr<IDispatch> engine;
    pid_t server = -1;
};

} // namespace client::testing
