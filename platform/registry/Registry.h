// The registry with the Windows calls' shapes: keys opened and created below the three
// predefined roots, typed values, enumeration by index, deletion of keys and trees, key
// information, flushing and asynchronous change notification.
//
// Two hives: the current user's (HKEY_CURRENT_USER) and the machine's (HKEY_LOCAL_MACHINE,
// whose "Software\Classes" key is HKEY_CLASSES_ROOT). Where they live: RegistryLocations.h.
//
// Return values are Windows system error codes (HResult.h): ERROR_SUCCESS, ERROR_FILE_NOT_FOUND,
// ERROR_MORE_DATA, ERROR_NO_MORE_ITEMS, ERROR_KEY_DELETED (a handle whose key was deleted),
// ERROR_INVALID_PARAMETER, ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED (a handle without the
// access a call needs, a key with sub-keys given to RegDeleteKey, a hive file that cannot be
// written), ERROR_BADDB (a damaged hive file, left untouched), ERROR_CANTOPEN (a hive file
// that cannot be opened), ERROR_UNSUPPORTED_TYPE (RegGetValue of a value of another type),
// ERROR_DATATYPE_MISMATCH (RegGetValue of a REG_DWORD or REG_QWORD of another size), ERROR_BUSY
// (another process held the hive's write lock for a minute).
// After a failure of the hive's storage, registry::LastStorageFailure() describes it with the
// file's path.
//
// Names. Key paths split at backslashes; "." and ".." are ordinary names. Key and value names
// compare without regard to case as Windows upcases them (full-width letters too) and are kept
// as written. Refused with ERROR_INVALID_PARAMETER: a key path with an empty segment (leading,
// trailing or doubled backslash), a key name over 255 UTF-16 units, a value name over 16,383.
// The empty value name (or a null one) is the key's default value.
//
// Data is kept as the bytes and the type that were written and read back exactly. The W calls
// take UTF-16 (char16_t) names and data; the A calls take code page 932 and convert as
// Windows' A calls do: names always, data of REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ values
// (stored as UTF-16), so a value written in one form reads the same in the other.
//
// Reads with a buffer that is too small answer ERROR_MORE_DATA with the type and the size
// needed, and copy nothing. As on Windows, a RegQueryValueEx with no data buffer answers
// ERROR_SUCCESS with the type and size (the first step of a two-step read). RegEnumKeyEx and
// RegEnumValue whose name buffer is too small answer ERROR_MORE_DATA, copy nothing and set the
// name count to the size needed, terminating zero included.
//
// Every call is safe from any thread and any number of processes; each change is one
// transaction. Handles are tokens: a closed or unknown handle gives ERROR_INVALID_HANDLE.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

// The security attributes of created keys are not kept; callers pass null.
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The predefined roots.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;
inline constexpr DWORD REG_QWORD_LITTLE_ENDIAN = 11;

// Access rights of a key handle. A call needs the right named beside it.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;        // RegQueryValueEx, RegGetValue
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;          // RegSetValueEx, RegDeleteValue
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;     // RegCreateKeyEx
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008; // RegEnumKeyEx
inline constexpr REGSAM KEY_NOTIFY = 0x0010;             // RegNotifyChangeKeyValue
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM WRITE_DAC = 0x00040000;
inline constexpr REGSAM WRITE_OWNER = 0x00080000;
inline constexpr REGSAM STANDARD_RIGHTS_READ = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_WRITE = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_ALL = 0x001F0000;
inline constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000;
inline constexpr REGSAM KEY_READ = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
inline constexpr REGSAM KEY_WRITE = STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Options of RegCreateKeyEx. Volatile keys are kept like the others (there is no restart
// of the machine's registry to forget them at); links are refused.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0;
inline constexpr DWORD REG_OPTION_VOLATILE = 0x1;
inline constexpr DWORD REG_OPTION_CREATE_LINK = 0x2;
inline constexpr DWORD REG_OPTION_BACKUP_RESTORE = 0x4;
inline constexpr DWORD REG_OPTION_OPEN_LINK = 0x8;

// Dispositions reported by RegCreateKeyEx.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Filters of RegNotifyChangeKeyValue. Attributes and security never change here.
inline constexpr DWORD REG_NOTIFY_CHANGE_NAME = 0x1;
inline constexpr DWORD REG_NOTIFY_CHANGE_ATTRIBUTES = 0x2;
inline constexpr DWORD REG_NOTIFY_CHANGE_LAST_SET = 0x4;
inline constexpr DWORD REG_NOTIFY_CHANGE_SECURITY = 0x8;
inline constexpr DWORD REG_NOTIFY_THREAD_AGNOSTIC = 0x10000000;

// Flags of RegGetValue: the types accepted, and the treatment of REG_EXPAND_SZ.
inline constexpr DWORD RRF_RT_REG_NONE = 0x00000001;
inline constexpr DWORD RRF_RT_REG_SZ = 0x00000002;
inline constexpr DWORD RRF_RT_REG_EXPAND_SZ = 0x00000004;
inline constexpr DWORD RRF_RT_REG_BINARY = 0x00000008;
inline constexpr DWORD RRF_RT_REG_DWORD = 0x00000010;
inline constexpr DWORD RRF_RT_REG_MULTI_SZ = 0x00000020;
inline constexpr DWORD RRF_RT_REG_QWORD = 0x00000040;
inline constexpr DWORD RRF_RT_DWORD = RRF_RT_REG_BINARY | RRF_RT_REG_DWORD;
inline constexpr DWORD RRF_RT_QWORD = RRF_RT_REG_BINARY | RRF_RT_REG_QWORD;
inline constexpr DWORD RRF_RT_ANY = 0x0000FFFF;
inline constexpr DWORD RRF_NOEXPAND = 0x10000000;
inline constexpr DWORD RRF_ZEROONFAILURE = 0x20000000;

// Longest names, in UTF-16 units.
inline constexpr DWORD REG_MAX_KEY_NAME = 255;
inline constexpr DWORD REG_MAX_VALUE_NAME = 16383;

// Opens the key at `subKey` below `key` (null or "" opens a new handle to `key` itself).
// ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD options, REGSAM desired, PHKEY result);
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM desired, PHKEY result);
LSTATUS RegOpenKeyW(HKEY key, const char16_t* subKey, PHKEY result);
LSTATUS RegOpenKeyA(HKEY key, const char* subKey, PHKEY result);

// Opens the key, creating it and every missing level on the way. `disposition` (may be
// null) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. The class is not kept.
LSTATUS RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass,
                        DWORD options, REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        DWORD* disposition);
LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                        REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result, DWORD* disposition);
LSTATUS RegCreateKeyW(HKEY key, const char16_t* subKey, PHKEY result);
LSTATUS RegCreateKeyA(HKEY key, const char* subKey, PHKEY result);

// Closes a handle and drops its pending change notifications without signalling them.
// Closing a predefined root does nothing.
LSTATUS RegCloseKey(HKEY key);

// Reads a value: its type (may be null), its data into `data` of *dataSize bytes. With
// `data` null, reports the type and *dataSize. ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataSize);
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataSize);

// Writes a value with its type, `dataSize` bytes of `data` exactly as given.
LSTATUS RegSetValueExW(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);
LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);

// Reads a value of `subKey` (null: of `key` itself) when its type is one that `flags`
// accepts (ERROR_UNSUPPORTED_TYPE otherwise). REG_EXPAND_SZ data is expanded
// (ExpandEnvironmentStrings) unless RRF_NOEXPAND is given; string data is handed out with its
// terminating zero. Sizes as RegQueryValueEx.
LSTATUS RegGetValueW(HKEY key, const char16_t* subKey, const char16_t* valueName, DWORD flags, DWORD* type,
                     void* data, DWORD* dataSize);
LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* valueName, DWORD flags, DWORD* type, void* data,
                     DWORD* dataSize);

// The sub-key at `index` in the order of their upcased names, code unit by code unit.
// `nameSize` is the name buffer's size in characters; on success the name's length without
// its zero. ERROR_NO_MORE_ITEMS past the last one.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved,
                      char16_t* keyClass, DWORD* classSize, FILETIME* lastWriteTime);
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, char* keyClass,
                      DWORD* classSize, FILETIME* lastWriteTime);

// The value at `index`, in the order the values were first written. Name as RegEnumKeyEx,
// type and data as RegQueryValueEx.
LSTATUS RegEnumValueW(HKEY key, DWORD index, char16_t* valueName, DWORD* valueNameSize, DWORD* reserved,
                      DWORD* type, BYTE* data, DWORD* dataSize);
LSTATUS RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* valueNameSize, DWORD* reserved,
                      DWORD* type, BYTE* data, DWORD* dataSize);

// Deletes one value. ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegDeleteValueW(HKEY key, const char16_t* valueName);
LSTATUS RegDeleteValueA(HKEY key, const char* valueName);

// Deletes the key at `subKey` ("" for `key` itself) with its values; ERROR_ACCESS_DENIED
// when it has sub-keys or is a root.
LSTATUS RegDeleteKeyW(HKEY key, const char16_t* subKey);
LSTATUS RegDeleteKeyA(HKEY key, const char* subKey);

// Deletes the key at `subKey` with everything below it; with `subKey` null, everything below
// `key` (its values and sub-keys) while the key itself stays.
LSTATUS RegDeleteTreeW(HKEY key, const char16_t* subKey);
LSTATUS RegDeleteTreeA(HKEY key, const char* subKey);

// Counts and longest lengths of a key: sub-keys, their longest name (characters, without
// the zero), values, their longest name, their longest data (bytes), the last write time.
// The class is always empty and there is no security descriptor (size 0). Every pointer may
// be null.
LSTATUS RegQueryInfoKeyW(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                         DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen,
                         DWORD* maxValueLen, DWORD* securityDescriptorSize, FILETIME* lastWriteTime);
LSTATUS RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                         DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen,
                         DWORD* maxValueLen, DWORD* securityDescriptorSize, FILETIME* lastWriteTime);

// Writes the key's hive through to its file (every change is already committed when its
// call returns; this also moves the write-ahead log into the database file).
LSTATUS RegFlushKey(HKEY key);

// Asks for one notice of the next change to the key that matches `filter`: with
// REG_NOTIFY_CHANGE_NAME a sub-key added or deleted, with REG_NOTIFY_CHANGE_LAST_SET a value
// set or deleted; in the key alone or, with `watchSubtree`, anywhere below it too. Deleting
// the key (or a key above it) always counts. Changes made by any process after the call are
// seen. Asynchronous: `event` is set once, at the first such change, and the caller asks again
// after each notice. Synchronous (`asynchronous` false): the call waits for that change and
// `event` is ignored. The handle needs KEY_NOTIFY.
LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, base::Event* event,
                                BOOL asynchronous);

// Replaces every %NAME% of `src` by the environment variable NAME (names match exactly;
// an unknown name and a lone % stay as written). Returns the characters needed for the result
// with its terminating zero; the result is written only when it fits in `size` characters.
// 0 with ERROR_INVALID_PARAMETER (GetLastError) for a null `src`.
DWORD ExpandEnvironmentStringsW(const char16_t* src, char16_t* dst, DWORD size);
DWORD ExpandEnvironmentStringsA(const char* src, char* dst, DWORD size);

namespace registry {

// What went wrong with a hive's file the last time this thread met a storage failure (damaged,
// unreadable, not writable, disk full), with the file's path; empty when nothing has.
std::string LastStorageFailure();

} // namespace registry
