#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/base/Types.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

static_assert(std::is_same_v<HRESULT, std::int32_t>, "HRESULT must be a signed 32-bit value");
static_assert(std::is_same_v<LONG, std::int32_t>, "LONG must be 32 bits whatever the host's long is");
static_assert(std::is_same_v<FileErrorCode, std::uint16_t>);
static_assert(sizeof(DWORD) == 4 && sizeof(ULONG) == 4 && sizeof(WORD) == 2 && sizeof(BYTE) == 1);

TEST(HResult, ThrownCodeIsCaughtAsSignedThirtyTwoBitValue)
{
    try {
        throw E_FAIL;
    } catch (std::int32_t hr) {
        EXPECT_EQ(static_cast<std::uint32_t>(hr), 0x80004005u);
        return;
    } catch (...) {
    }
    FAIL() << "an HRESULT was not caught as int32_t";
}

TEST(HResult, FileErrorCodeAndHResultAreCaughtApart)
{
    auto caughtAs = [](auto thrown) {
        try {
            throw thrown;
        } catch (FileErrorCode) {
            return 1;
        } catch (HRESULT) {
            return 2;
        }
    };
    EXPECT_EQ(caughtAs(FileErrorCode{5}), 1);
    EXPECT_EQ(caughtAs(RPC_E_DISCONNECTED), 2);
}

TEST(HResult, SuccessAndFailureTests)
{
    struct Case { HRESULT hr; bool succeeded; };
    for (auto [hr, succeeded] : {Case{S_OK, true}, Case{S_FALSE, true}, Case{E_FAIL, false},
                                 Case{RPC_E_DISCONNECTED, false}, Case{STG_E_FILENOTFOUND, false}}) {
        EXPECT_EQ(SUCCEEDED(hr), succeeded) << std::hex << hr;
        EXPECT_EQ(FAILED(hr), !succeeded) << std::hex << hr;
    }
}

TEST(HResult, FromWin32WrapsInFacilitySeven)
{
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), E_ACCESSDENIED);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), E_INVALIDARG);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)), 0x800700B7u);
}

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    DWORD seenByOther = 1;
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
