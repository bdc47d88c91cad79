// Client objects for the engine's tests: a progress object that counts its Done calls, a
// start context with strings, one that fails every string, and an MTA fixture with the
// test chains installed in a registry of its own.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/server/test/TestTranslationChains.h"
#include "platform/base/Event.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace enja::testing {

class CountingProgress final : public com::ComObject<CountingProgress, ISimpleTranslationProgress> {
public:
    HRESULT get_NotificationFrequency(FLOAT* value) override
    {
        *value = frequency;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(INT processed) override
    {
        std::lock_guard guard(notesLock);
        notes.push_back(processed);
        return S_OK;
    }
    HRESULT Done(LONG terminatedNormally) override
    {
        ++doneCalls;
        lastDone = terminatedNormally;
        done.Set();
        return S_OK;
    }

    // Negative: no notes; 0: a note after every sentence.
    float frequency = -1.0f;
    std::mutex notesLock;
    std::vector<INT> notes;
    std::atomic<int> doneCalls{0};
    std::atomic<LONG> lastDone{-1};
    base::Event done{base::Event::ResetMode::Manual};
};

class StringContext final : public com::ComObject<StringContext, IStringArrayTranslationContext> {
public:
    explicit StringContext(std::vector<std::u16string> strings) : strings_(std::move(strings)) {}
    HRESULT GetStringCount(UINT* count) override
    {
        *count = static_cast<UINT>(strings_.size());
        return S_OK;
    }
    HRESULT GetString(UINT index, BSTR* value) override
    {
        return index < strings_.size() ? com::Bstr(strings_[index]).CopyTo(value) : E_INVALIDARG;
    }

private:
    std::vector<std::u16string> strings_;
};

// A context object that claims 0xFFFFFFFF strings and fails to give any.
class EndlessContext final : public com::ComObject<EndlessContext, IStringArrayTranslationContext> {
public:
    HRESULT GetStringCount(UINT* count) override
    {
        *count = 0xFFFFFFFF;
        return S_OK;
    }
    HRESULT GetString(UINT, BSTR*) override
    {
        ++calls;
        return E_ACCESSDENIED;
    }
    std::atomic<int> calls{0};
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        InstallTranslationChains(chains_);
    }
    void TearDown() override
    {
        InstallTranslationChains(nullptr);
        CoUninitialize();
    }

    // What the engine reads of the registry (the dictionaries' folder, the installation)
    // comes from a registry of the test's own, never from one beside the test program.
    TemporaryRegistry registry_;
    std::shared_ptr<TestTranslationChains> chains_ = std::make_shared<TestTranslationChains>();
};

} // namespace enja::testing
