/*
 * Carries out the registry calls on key handles, turning a handle and a UTF-16 name into reads and
 * transactions on a hive. An operation typically checks the path or name, resolves the handle to a
 * shared key object, checks the access that handle holds, then works inside the hive's Read or
 * Write. There it takes the key's id through LiveId or ReadId, because another thread or process
 * may have deleted the key since it was opened. Failures travel as RegError and become return
 * codes in Guarded. The handle table is shared by all threads under its own mutex, and closing a
 * handle also drops its change watches.
 */
#include "platform/registry/Keys.h"

#include "platform/registry/ChangeWatcher.h"
#include "platform/registry/Names.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace registry {

namespace {

// An open key: the hive, the key's id and upcased path (neither changes while the key lives),
// and the access the handle was opened with.
struct KeyObject {
    std::shared_ptr<Hive> hive;
    std::int64_t id = kRootKeyId;
    std::u16string upath;
    // The default is what the predefined roots get, so Require passes on them for any registry
    // right. Child overwrites it for opened keys.
    REGSAM access = KEY_ALL_ACCESS;
    bool classesRoot = false; // HKEY_CLASSES_ROOT: the id is looked up at each use
    std::uint64_t token = 0;  // 0 for the predefined roots
};

// Handles are tokens looked up in this table, so a closed or made-up handle is refused
// rather than followed. Tokens are never reused.
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, std::shared_ptr<KeyObject>> keys;
    std::uint64_t next = std::uint64_t{1} << 40;
};

HandleTable& Handles()
{
    // Allocated once and never freed, so handles can still be resolved or closed by code that runs
    // during static destruction at process exit.
    static HandleTable* table = new HandleTable;
    return *table;
}

std::uint64_t TokenOf(HKEY key) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)); }

bool IsPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// The key object behind a handle. Throws RegError(ERROR_INVALID_HANDLE) for an unknown one.
std::shared_ptr<KeyObject> Resolve(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT) {
        // Roots have no table entry: each call builds a fresh object with token 0. HiveOfRoot may
        // have to open the hive and can throw, so Resolve belongs inside Guarded.
        auto root = std::make_shared<KeyObject>();
        root->hive = HiveOfRoot(key);
        if (key == HKEY_CLASSES_ROOT) {
            // `id` keeps its default, kRootKeyId, which is the machine hive's root and not this
            // key. Code must therefore take the id from LiveId or ReadId, never from the field
            // directly.
            root->classesRoot = true;
            root->upath = kClassesRootPath;
        }
        return root;
    }
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    auto found = table.keys.find(TokenOf(key));
    if (found == table.keys.end())
        throw RegError{static_cast<LONG>(ERROR_INVALID_HANDLE)};
    // The caller gets its own reference, so a CloseKey on another thread cannot free the object in
    // the middle of an operation.
    return found->second;
}

HKEY Register(std::shared_ptr<KeyObject> object)
{
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    // Numbered under the table's lock, so two threads cannot draw the same token. The first is
    // 1099511627776 (2 to the 40th), the next 1099511627784; both need a 64-bit pointer to fit in
    // an HKEY.
    object->token = table.next;
    table.next += 8;
    // Copied out first, because the next line moves `object` away.
    const std::uint64_t token = object->token;
    table.keys.emplace(token, std::move(object));
    return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(token));
}

void Require(const KeyObject& key, REGSAM right)
{
    // All bits of `right` must be present, not just one of them.
    if ((key.access & right) != right)
        throw RegError{static_cast<LONG>(ERROR_ACCESS_DENIED)};
}

REGSAM NormaliseAccess(REGSAM desired)
{
    constexpr REGSAM kGenericRead = 0x80000000u;
    constexpr REGSAM kGenericWrite = 0x40000000u;
    constexpr REGSAM kGenericExecute = 0x20000000u;
    constexpr REGSAM kGenericAll = 0x10000000u;
    // The 32-bit and 64-bit view flags are dropped, so both views lead to the same keys. The
    // generic bits below are expanded but stay set; a request for generic read ends up as that bit
    // plus KEY_READ, and Require then finds the specific rights.
    REGSAM access = desired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    if ((access & (MAXIMUM_ALLOWED | kGenericAll)) != 0)
        access |= KEY_ALL_ACCESS;
    if ((access & (kGenericRead | kGenericExecute)) != 0)
        access |= KEY_READ;
    if ((access & kGenericWrite) != 0)
        access |= KEY_WRITE;
    return access;
}

// The key's id inside a transaction: looked up for the classes root (created when `create`
// is set), checked for the others. Throws ERROR_KEY_DELETED for a key deleted since it was
// opened, ERROR_FILE_NOT_FOUND for a missing classes root.
std::int64_t LiveId(KeyObject& key, bool create = false)
{
    if (key.classesRoot) {
        std::optional<std::int64_t> id = key.hive->ClassesRoot(create);
        if (!id)
            throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
        return *id;
    }
    // The hive's root needs no look-up, since DeleteKey and DeleteTree refuse to remove it.
    if (key.id != kRootKeyId && !key.hive->KeyExists(key.id))
        throw RegError{static_cast<LONG>(ERROR_KEY_DELETED)};
    return key.id;
}

// Reads look the key's id up only for the classes root. Whatever a read finds below a key
// proves the key is there (a key is deleted with everything below it), so only a read that
// finds nothing asks whether the key was deleted (ConfirmLive).
std::int64_t ReadId(KeyObject& key) { return key.classesRoot ? LiveId(key) : key.id; }

// Call this after a read came back empty, to choose the error. It throws if the key is gone and
// otherwise returns, leaving the caller to report what was not found. The classes root is skipped
// because ReadId has just looked it up.
void ConfirmLive(KeyObject& key)
{
    if (!key.classesRoot && key.id != kRootKeyId && !key.hive->KeyExists(key.id))
        throw RegError{static_cast<LONG>(ERROR_KEY_DELETED)};
}

// Only `subKey` is upcased, as `base` already is. "SOFTWARE\CLASSES" with ".txt" gives
// "SOFTWARE\CLASSES\.TXT"; an empty base, a hive's root, with "Software" gives "SOFTWARE" without
// a leading separator, the form in which paths are looked up.
std::u16string JoinUpath(std::u16string_view base, std::u16string_view subKey)
{
    std::u16string path(base);
    if (!subKey.empty()) {
        if (!path.empty())
            path += u'\\';
        path += UpcaseName(subKey);
    }
    return path;
}

void Check(LONG code)
{
    if (code != ERROR_SUCCESS)
        throw RegError{code};
}

// `classesRoot` stays false, so a key opened through HKEY_CLASSES_ROOT, even with an empty
// sub-key, is tied to the id found at that moment. The token stays 0 until Register assigns one.
std::shared_ptr<KeyObject> Child(const KeyObject& base, std::int64_t id, std::u16string upath, REGSAM access)
{
    auto child = std::make_shared<KeyObject>();
    child->hive = base.hive;
    child->id = id;
    child->upath = std::move(upath);
    child->access = access;
    return child;
}

} // namespace

std::shared_ptr<Hive> HiveOfRoot(HKEY root)
{
    return Hive::Get(root == HKEY_CURRENT_USER ? HiveKind::User : HiveKind::Machine);
}

LONG OpenKey(HKEY base, std::u16string_view subKey, REGSAM desired, HKEY* result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return Guarded([&] {
        std::vector<std::u16string_view> segments;
        Check(SplitKeyPath(subKey, segments));
        std::shared_ptr<KeyObject> key = Resolve(base);
        std::u16string upath = JoinUpath(key->upath, subKey);
        std::int64_t id = 0;
        key->hive->Read([&] {
            // An empty sub-key opens the same key again, as a separate handle with its own token
            // and access.
            if (segments.empty()) {
                id = LiveId(*key);
                return;
            }
            // One look-up covers both the base and the target, so an empty result may mean that
            // either is missing. ConfirmLive tells the two apart.
            std::optional<std::int64_t> found = key->hive->FindKeyBelow(upath, ReadId(*key));
            if (!found) {
                ConfirmLive(*key);
                throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
            }
            id = *found;
        });
        *result = Register(Child(*key, id, std::move(upath), NormaliseAccess(desired)));
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG CreateKey(HKEY base, std::u16string_view subKey, DWORD options, REGSAM desired, HKEY* result,
               DWORD* disposition)
{
    // Of the options, only the two link flags are acted on, by refusing them; the rest do not
    // change the result.
    if (result == nullptr || (options & (REG_OPTION_CREATE_LINK | REG_OPTION_OPEN_LINK)) != 0)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return Guarded([&] {
        std::vector<std::u16string_view> segments;
        Check(SplitKeyPath(subKey, segments));
        std::shared_ptr<KeyObject> key = Resolve(base);
        std::u16string upath = JoinUpath(key->upath, subKey);
        std::optional<std::int64_t> id;
        bool created = false;
        // Most calls find the key there already: a read is enough for them.
        key->hive->Read([&] {
            if (segments.empty()) {
                id = LiveId(*key);
                return;
            }
            id = key->hive->FindKeyBelow(upath, ReadId(*key));
            if (!id)
                ConfirmLive(*key);
        });
        // Still empty only when the base exists and the target does not. The right to create is
        // asked for here and not earlier, so a handle without it can still open an existing key
        // through this call.
        if (!id) {
            Require(*key, KEY_CREATE_SUB_KEY);
            key->hive->Write([&] {
                // The connection was released after the read, so the base may have been deleted
                // since; its id is checked again under the write lock.
                const std::int64_t baseId = LiveId(*key, true);
                // CreateKeys also opens levels that exist, so a key made by someone else since the
                // read is simply opened, with `created` false. For "a\b\c" where only "a" exists,
                // "b" and "c" are added and `created` speaks for "c".
                std::tie(id, created) = key->hive->CreateKeys(baseId, key->upath, segments);
            });
        }
        if (disposition != nullptr)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *result = Register(Child(*key, *id, std::move(upath), NormaliseAccess(desired)));
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG CloseKey(HKEY key)
{
    // The roots are not in the table, so closing one succeeds without effect and leaves watches
    // placed on it alone.
    if (IsPredefined(key))
        return ERROR_SUCCESS;
    std::shared_ptr<KeyObject> object;
    {
        HandleTable& table = Handles();
        std::lock_guard lock(table.mutex);
        auto found = table.keys.find(TokenOf(key));
        if (found == table.keys.end())
            return ERROR_INVALID_HANDLE;
        // Taken out of the table under the lock, so of two threads closing one handle the second
        // gets ERROR_INVALID_HANDLE. The reference is kept because the token is needed after the
        // lock is released.
        object = std::move(found->second);
        table.keys.erase(found);
    }
    // NotifyChange stores this token in its requests, which is how the handle's watches are found.
    // Called without the table's lock, so the two locks are not nested here.
    ChangeWatcher::DropHandle(object->token);
    return ERROR_SUCCESS;
}

LONG QueryValue(HKEY key, std::u16string_view name, ValueData& value)
{
    return Guarded([&] {
        Check(CheckValueName(name));
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_QUERY_VALUE);
        const std::u16string uname = UpcaseName(name);
        object->hive->Read([&] {
            std::optional<ValueData> found = object->hive->GetValue(ReadId(*object), uname);
            if (!found) {
                ConfirmLive(*object);
                throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
            }
            // Assigned only on success; a failed query leaves the caller's `value` as it was.
            value = std::move(*found);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG SetValue(HKEY key, std::u16string_view name, DWORD type, const BYTE* data, std::size_t size)
{
    // A null pointer is accepted with size 0, which sets a value with no data.
    if (data == nullptr && size != 0)
        return ERROR_INVALID_PARAMETER;
    return Guarded([&] {
        Check(CheckValueName(name));
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_SET_VALUE);
        object->hive->Write([&] {
            // The name goes in as written, not upcased, because the hive stores both forms.
            // Passing true lets a value set on HKEY_CLASSES_ROOT create that key when it is
            // missing.
            object->hive->SetValue(LiveId(*object, true), object->upath, name, type, data, size);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG DeleteValue(HKEY key, std::u16string_view name)
{
    return Guarded([&] {
        Check(CheckValueName(name));
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_SET_VALUE);
        const std::u16string uname = UpcaseName(name);
        object->hive->Write([&] {
            // Throwing from inside the body rolls the transaction back, so a missing value leaves
            // no change behind.
            if (!object->hive->DeleteValue(LiveId(*object), object->upath, uname))
                throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

namespace {

// The index-th item of an open key that `fetch` reads from its hive, or ERROR_NO_MORE_ITEMS
// past the last one (ERROR_KEY_DELETED when the key itself is gone).
template <typename Item, typename Fetch>
LONG EnumAt(HKEY key, REGSAM right, Item& item, Fetch fetch)
{
    return Guarded([&] {
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, right);
        object->hive->Read([&] {
            // Every call is a read of its own with no snapshot kept between calls. If a caller
            // deletes item 0 and then asks for index 1, it skips the item that has moved down to
            // index 0.
            std::optional<Item> found = fetch(*object);
            if (!found) {
                ConfirmLive(*object);
                throw RegError{static_cast<LONG>(ERROR_NO_MORE_ITEMS)};
            }
            item = std::move(*found);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

} // namespace

LONG EnumKey(HKEY key, DWORD index, SubKey& subKey)
{
    return EnumAt(key, KEY_ENUMERATE_SUB_KEYS, subKey,
                  [&](KeyObject& object) { return object.hive->SubKeyAt(ReadId(object), index); });
}

LONG EnumValue(HKEY key, DWORD index, NamedValue& value)
{
    return EnumAt(key, KEY_QUERY_VALUE, value,
                  [&](KeyObject& object) { return object.hive->ValueAt(ReadId(object), index); });
}

LONG SubKeyNames(HKEY key, std::vector<std::u16string>& names)
{
    return Guarded([&] {
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_ENUMERATE_SUB_KEYS);
        // LiveId rather than ReadId: an empty list is a valid answer here, so a deleted key would
        // otherwise look like one without sub-keys.
        object->hive->Read([&] { names = object->hive->SubKeyNames(LiveId(*object)); });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG QueryInfo(HKEY key, KeyCounts& counts, std::vector<std::u16string>* subKeyNames,
               std::vector<std::u16string>* valueNames)
{
    return Guarded([&] {
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_QUERY_VALUE);
        object->hive->Read([&] {
            // Checked up front for the same reason, since zero counts do not show whether the key
            // exists. Counts and names are read under one hold of the connection, so other threads
            // of this process cannot change the key between them.
            const std::int64_t id = LiveId(*object);
            counts = object->hive->Counts(id);
            if (subKeyNames != nullptr)
                *subKeyNames = object->hive->SubKeyNames(id);
            if (valueNames != nullptr)
                *valueNames = object->hive->ValueNames(id);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG DeleteKey(HKEY key, std::u16string_view subKey)
{
    return Guarded([&] {
        std::vector<std::u16string_view> segments;
        Check(SplitKeyPath(subKey, segments));
        std::shared_ptr<KeyObject> object = Resolve(key);
        const std::u16string upath = JoinUpath(object->upath, subKey);
        // The look-up, the sub-key check and the deletion share one write transaction. Otherwise
        // another process could add a sub-key after the check, and it would be left without a
        // parent.
        object->hive->Write([&] {
            std::int64_t id = LiveId(*object);
            if (!segments.empty()) {
                std::optional<std::int64_t> found = object->hive->FindKey(upath);
                if (!found)
                    throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
                id = *found;
            }
            if (id == kRootKeyId || object->hive->HasSubKeys(id))
                throw RegError{static_cast<LONG>(ERROR_ACCESS_DENIED)};
            object->hive->DeleteKey(id, upath);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

// A missing `subKey` and an empty one differ: without one, the key is emptied of sub-keys and
// values but stays; with "", the key itself goes too.
LONG DeleteTree(HKEY key, std::optional<std::u16string_view> subKey)
{
    return Guarded([&] {
        std::vector<std::u16string_view> segments;
        if (subKey)
            Check(SplitKeyPath(*subKey, segments));
        std::shared_ptr<KeyObject> object = Resolve(key);
        if (!subKey)
            Require(*object, KEY_SET_VALUE);
        // Both the missing and the empty sub-key give the key's own path, so `keepKey` below has
        // to be taken from the optional and not from the path.
        const std::u16string upath = JoinUpath(object->upath, subKey.value_or(u""));
        object->hive->Write([&] {
            std::int64_t id = LiveId(*object);
            if (!segments.empty()) {
                std::optional<std::int64_t> found = object->hive->FindKey(upath);
                if (!found)
                    throw RegError{static_cast<LONG>(ERROR_FILE_NOT_FOUND)};
                id = *found;
            }
            const bool keepKey = !subKey;
            // A hive's root may be emptied but not removed.
            if (!keepKey && id == kRootKeyId)
                throw RegError{static_cast<LONG>(ERROR_ACCESS_DENIED)};
            object->hive->DeleteTree(id, upath, keepKey);
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG FlushKey(HKEY key)
{
    return Guarded([&] {
        std::shared_ptr<KeyObject> object = Resolve(key);
        // Read and not Write, because SQLite will not checkpoint on a connection that has a write
        // transaction open. The whole hive is flushed, whichever key was given.
        object->hive->Read([&] {
            // The id is not needed; the call is there to fail for a deleted key.
            LiveId(*object);
            object->hive->Checkpoint();
        });
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG NotifyChange(HKEY key, bool watchSubtree, DWORD filter, base::Event* event, bool asynchronous)
{
    constexpr DWORD kKnown = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET
                             | REG_NOTIFY_CHANGE_SECURITY | REG_NOTIFY_THREAD_AGNOSTIC;
    // At least one kind of change must be asked for: REG_NOTIFY_THREAD_AGNOSTIC alone is refused,
    // as is 0.
    if ((filter & ~kKnown) != 0 || (filter & ~REG_NOTIFY_THREAD_AGNOSTIC) == 0 || (asynchronous && event == nullptr))
        return ERROR_INVALID_PARAMETER;
    return Guarded([&] {
        std::shared_ptr<KeyObject> object = Resolve(key);
        Require(*object, KEY_NOTIFY);
        std::int64_t id = object->id;
        if (object->classesRoot)
            object->hive->Read([&] { id = LiveId(*object); });
        // A synchronous call waits on an event of its own and ignores `event`. It is declared out
        // here so that it outlives the request linked to it, until the wait ends.
        std::optional<base::Event> own;
        if (!asynchronous)
            own.emplace(base::Event::ResetMode::Manual);
        WatchRequest request;
        request.hive = object->hive;
        request.handle = object->token;
        request.keyId = id;
        request.upath = object->upath;
        request.subtree = watchSubtree;
        request.filter = filter;
        request.event = asynchronous ? event->MakeLink() : own->MakeLink();
        // Asks for the event to be signalled if the watch is dropped too, so that a blocked caller
        // does not wait on a watch that no longer exists.
        request.signalOnDrop = !asynchronous;
        ChangeWatcher::Instance().Add(std::move(request));
        // Waits without holding the hive's connection; inside Read it would block the other
        // threads' writes, including the one it may be waiting for.
        if (!asynchronous)
            own->Wait();
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

} // namespace registry
