/*
 * Maps system-style calls for class objects, apartments, message waits and special folders onto
 * the platform layer. The two apartment calls go straight through, while the wait takes its event
 * wait and its queue look from a set of functions that a caller can replace. The folder lookup
 * turns a numeric code into a platform folder and then into narrow text in the caller's buffer.
 */
#include "common/services/SystemEntryPoints.h"

#include "common/services/StringConversion.h"

#include "platform/base/Event.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>

namespace client {

namespace {

constexpr DWORD kSliceMs = 5;

std::optional<base::SpecialFolder> FolderOfCode(int folder)
{
    switch (folder) {
    case CSIDL_PERSONAL:
        return base::SpecialFolder::Documents;
    // Both application data codes lead to the same folder.
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        return base::SpecialFolder::AppData;
    case CSIDL_INTERNET_CACHE:
        return base::SpecialFolder::Cache;
    case CSIDL_PROFILE:
        return base::SpecialFolder::Home;
    default:
        return std::nullopt;
    }
}

} // namespace

HRESULT CoSuspendClassObjectsIfAvailable()
{
    return CoSuspendClassObjects();
}

HRESULT CoInitializeExIfAvailable(void*, DWORD flags)
{
    return CoInitializeEx(nullptr, flags);
}

const MessageWaitPrimitives& DefaultMessageWaitPrimitives()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const MessageWaitPrimitives primitives{
        [](DWORD count, base::Event* const* handles, bool waitAll, DWORD timeoutMs) {
            const std::span<base::Event* const> events(handles, count);
            return waitAll ? base::Event::WaitForAll(events, timeoutMs) : base::Event::WaitForAny(events, timeoutMs);
        },
        [] { return com::ApartmentCallsWaiting(); },
    };
    return primitives;
}

DWORD MsgWaitForMultipleObjectsExCompat(DWORD count, base::Event* const* handles, DWORD timeoutMs, DWORD,
                                        DWORD flags, const MessageWaitPrimitives& primitives)
{
    // With 12 ms the slices are 5, 5 and 2; with 0 there is still one wait of 0 ms and one look at
    // the queue. A signalled event wins over a waiting message, because the wait's result is
    // tested first.
    DWORD remaining = timeoutMs;
    for (;;) {
        const DWORD slice = std::min(remaining, kSliceMs);
        const DWORD result = primitives.waitForEvents(count, handles, (flags & MWMO_WAITALL) != 0, slice);
        if (result != WAIT_TIMEOUT)
            return result;
        remaining -= slice;
        if (primitives.messageWaiting())
            return count;
        if (remaining == 0)
            return WAIT_TIMEOUT;
    }
}

bool GetSpecialFolderPathCompat(void*, char* path, int folder, bool create)
{
    const std::optional<base::SpecialFolder> special = FolderOfCode(folder);
    if (!special)
        return false;
    try {
        const std::filesystem::path folderPath = base::SpecialFolderPath(*special);
        if (create) {
            std::error_code error;
            std::filesystem::create_directories(folderPath, error);
            if (error)
                return false;
        }
        const std::string narrow = WideToNarrow(text::FromUtf8(folderPath.string()));
        // The longest path taken is 259 bytes, as the terminating zero needs the last of the 260
        // places.
        if (narrow.size() >= kMaxPath)
            return false;
        std::memcpy(path, narrow.c_str(), narrow.size() + 1);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace client
