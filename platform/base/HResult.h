// Result codes of object-layer calls, with the Windows numeric values, and the tests on them.
// HRESULT is a signed 32-bit value, so `throw hr` meets `catch (int32_t)` everywhere.
#pragma once

#include "platform/base/Types.h"

using HRESULT = std::int32_t;

// Tests only the sign, so S_OK (0), S_FALSE (1) and STG_S_CONVERTED (0x00030200) all count as
// success. A caller that must tell them apart compares with the code itself.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
// A set top bit makes the signed value negative: E_FAIL, 0x80004005, is -2147467259. A bare system
// code such as 5 is positive and would pass for success, so it must go through HRESULT_FROM_WIN32
// first.
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Builds a result code from its 32-bit pattern as Windows writes it (0x80004005).
constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

// Windows system error codes that the system passes on or wraps.
inline constexpr DWORD ERROR_SUCCESS = 0;
// Win32ErrorFromErrno gives this for ENOENT, which open also reports when a folder on the way is
// missing.
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
// Comes from ENOTDIR, where a part of the path used as a folder is something else.
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
// ENOMEM is translated to this code. It wraps to 0x80070008, so a comparison with E_OUTOFMEMORY
// does not match it.
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_DATA = 13;
// 14 is 0x0E, so this is the memory code that wraps to E_OUTOFMEMORY.
inline constexpr DWORD ERROR_OUTOFMEMORY = 14;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
// Also the fallback for errno values that Win32ErrorFromErrno does not list.
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
// File raises this itself when share modes clash, with no errno behind it. It wraps to 0x80070020.
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
// Translated from EAGAIN, though File::LockRange answers a conflict by returning false instead of
// throwing this.
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
// EEXIST becomes this code, so a FileShare open with CreateNew on an existing file reports 80 and
// not ERROR_ALREADY_EXISTS (183).
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_BUSY = 170;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_MORE_DATA = 234;
// Windows uses this to mark the normal end of an enumeration, yet wrapping makes it the failure
// 0x80070103, so a loop has to test for it before treating the result as an error.
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
// Registry database and key errors.
inline constexpr DWORD ERROR_BADDB = 1009;
inline constexpr DWORD ERROR_BADKEY = 1010;
inline constexpr DWORD ERROR_CANTOPEN = 1011;
inline constexpr DWORD ERROR_CANTREAD = 1012;
inline constexpr DWORD ERROR_CANTWRITE = 1013;
inline constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr DWORD ERROR_REGISTRY_IO_FAILED = 1016;
// 1018 is 0x3FA, so it wraps to 0x800703FA.
inline constexpr DWORD ERROR_KEY_DELETED = 1018;
inline constexpr DWORD ERROR_KEY_HAS_CHILDREN = 1020;
inline constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;
inline constexpr DWORD ERROR_CANCELLED = 1223;
inline constexpr DWORD ERROR_DATATYPE_MISMATCH = 1629;
inline constexpr DWORD ERROR_UNSUPPORTED_TYPE = 1630;
// A separate constant from the WAIT_TIMEOUT that the Event waits return; 1460 is 0x5B4 and wraps
// to 0x800705B4.
inline constexpr DWORD ERROR_TIMEOUT = 1460;
inline constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921; // a loop of links

// A system error code carried as a result code (facility 7).
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code)
{
    // Zero stays S_OK, and a value with the top bit set is already a result code and passes
    // unchanged, so wrapping twice does no harm. Other codes keep their low 16 bits: 32 (0x20)
    // becomes 0x80070020.
    return static_cast<HRESULT>(code) <= 0 ? static_cast<HRESULT>(code)
                                           : MakeHResult((code & 0xFFFFu) | 0x80070000u);
}

// General results.
inline constexpr HRESULT S_OK = 0;
// A success that is not S_OK: `hr == S_OK` is false for it while SUCCEEDED(hr) is true, so the two
// tests are not interchangeable.
inline constexpr HRESULT S_FALSE = 1;
// Negative like the other E_ codes, so FAILED is true although it speaks of work that is not
// finished yet.
inline constexpr HRESULT E_PENDING = MakeHResult(0x8000000A);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
// From here to E_INVALIDARG these equal the wrapped system codes 5, 6, 14 and 87.
// HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER) is therefore the same value as E_INVALIDARG.
inline constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
inline constexpr HRESULT E_HANDLE = MakeHResult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);

// Object activation and class objects.
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);
inline constexpr HRESULT CO_E_ALREADYINITIALIZED = MakeHResult(0x800401F1);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
inline constexpr HRESULT CO_E_IIDSTRING = MakeHResult(0x800401F4);
inline constexpr HRESULT CO_E_APPNOTFOUND = MakeHResult(0x800401F5);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHResult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHResult(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = MakeHResult(0x800401FD);
inline constexpr HRESULT CO_E_CREATEPROCESS_FAILURE = MakeHResult(0x80004018);
// Has the same low word as E_ACCESSDENIED (0x80070005) and differs only in the facility, so
// compare whole values, never the low 16 bits alone.
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeHResult(0x80080005);
inline constexpr HRESULT CO_E_SERVER_START_TIMEOUT = MakeHResult(0x8000401E);
inline constexpr HRESULT CO_E_SERVER_STOPPING = MakeHResult(0x80004028);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeHResult(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = MakeHResult(0x80040151);
inline constexpr HRESULT REGDB_E_KEYMISSING = MakeHResult(0x80040152);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
inline constexpr HRESULT REGDB_E_IIDNOTREG = MakeHResult(0x80040155);
// The TYPE_E codes share facility 2 with the DISP_E codes below; their larger low words, such as
// 0x801C, keep them apart.
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeHResult(0x8002801C);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = MakeHResult(0x8002801D);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHResult(0x8002802B);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = MakeHResult(0x80029C4A);
inline constexpr HRESULT MK_E_UNAVAILABLE = MakeHResult(0x800401E3);
inline constexpr HRESULT MK_E_SYNTAX = MakeHResult(0x800401E4);
inline constexpr HRESULT MK_E_NEEDGENERIC = MakeHResult(0x800401E2);
// The top bit is clear, so this is a success: SUCCEEDED lets it through and only a direct
// comparison notices it.
inline constexpr HRESULT MK_S_MONIKERALREADYREGISTERED = MakeHResult(0x000401E7);
inline constexpr HRESULT CONVERT10_E_STG_FMT = MakeHResult(0x800401C4);

// Dispatch (automation) calls.
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
// Automation also uses this value inside an error-typed argument to mark an optional parameter
// that the caller left out.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
// The called member itself raised an error; by the automation convention the details travel in the
// call's exception record, not in this code.
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = MakeHResult(0x8002000C);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000F);
inline constexpr HRESULT DISP_E_BADCALLEE = MakeHResult(0x80020010);
inline constexpr HRESULT DISP_E_NOTACOLLECTION = MakeHResult(0x80020011);
inline constexpr HRESULT DISP_E_DIVBYZERO = MakeHResult(0x80020012);

// Calls between threads and processes.
inline constexpr HRESULT RPC_E_CALL_REJECTED = MakeHResult(0x80010001);
inline constexpr HRESULT RPC_E_CALL_CANCELED = MakeHResult(0x80010002);
inline constexpr HRESULT RPC_E_CANTPOST_INSENDCALL = MakeHResult(0x80010003);
inline constexpr HRESULT RPC_E_CANTCALLOUT_INASYNCCALL = MakeHResult(0x80010004);
inline constexpr HRESULT RPC_E_CANTCALLOUT_INEXTERNALCALL = MakeHResult(0x80010005);
inline constexpr HRESULT RPC_E_CONNECTION_TERMINATED = MakeHResult(0x80010006);
inline constexpr HRESULT RPC_E_SERVER_DIED = MakeHResult(0x80010007);
inline constexpr HRESULT RPC_E_CLIENT_DIED = MakeHResult(0x80010008);
inline constexpr HRESULT RPC_E_INVALID_DATAPACKET = MakeHResult(0x80010009);
inline constexpr HRESULT RPC_E_CANTTRANSMIT_CALL = MakeHResult(0x8001000A);
inline constexpr HRESULT RPC_E_SERVER_DIED_DNE = MakeHResult(0x80010012);
inline constexpr HRESULT RPC_E_OUT_OF_RESOURCES = MakeHResult(0x80010101);
inline constexpr HRESULT RPC_E_ATTEMPTED_MULTITHREAD = MakeHResult(0x80010102);
inline constexpr HRESULT RPC_E_NOT_REGISTERED = MakeHResult(0x80010103);
inline constexpr HRESULT RPC_E_FAULT = MakeHResult(0x80010104);
inline constexpr HRESULT RPC_E_SERVERFAULT = MakeHResult(0x80010105);
// Windows gives this when a thread already initialised with one threading model asks for another.
inline constexpr HRESULT RPC_E_CHANGED_MODE = MakeHResult(0x80010106);
inline constexpr HRESULT RPC_E_INVALIDMETHOD = MakeHResult(0x80010107);
inline constexpr HRESULT RPC_E_DISCONNECTED = MakeHResult(0x80010108);
// Despite the S in its name the top bit is set, so FAILED is true for it; code that expects it
// must compare before testing for failure.
inline constexpr HRESULT RPC_S_CALLPENDING = MakeHResult(0x80010115);
inline constexpr HRESULT RPC_E_RETRY = MakeHResult(0x80010109);
inline constexpr HRESULT RPC_E_SERVERCALL_RETRYLATER = MakeHResult(0x8001010A);
inline constexpr HRESULT RPC_E_SERVERCALL_REJECTED = MakeHResult(0x8001010B);
inline constexpr HRESULT RPC_E_INVALID_CALLDATA = MakeHResult(0x8001010C);
inline constexpr HRESULT RPC_E_CANTCALLOUT_ININPUTSYNCCALL = MakeHResult(0x8001010D);
// Windows gives this when an interface that belongs to one thread is called directly from another.
inline constexpr HRESULT RPC_E_WRONG_THREAD = MakeHResult(0x8001010E);
inline constexpr HRESULT RPC_E_THREAD_NOT_INIT = MakeHResult(0x8001010F);
inline constexpr HRESULT RPC_E_UNEXPECTED = MakeHResult(0x8001FFFF);

// Structured storage.
inline constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHResult(0x80030001);
// From here to STG_E_INSUFFICIENTMEMORY the low words match the system codes 2 to 6 and 8, but the
// facility is 3. STG_E_FILENOTFOUND (0x80030002) is thus not equal to the wrapped
// ERROR_FILE_NOT_FOUND (0x80070002), and a caller that may meet both tests for both.
inline constexpr HRESULT STG_E_FILENOTFOUND = MakeHResult(0x80030002);
inline constexpr HRESULT STG_E_PATHNOTFOUND = MakeHResult(0x80030003);
inline constexpr HRESULT STG_E_TOOMANYOPENFILES = MakeHResult(0x80030004);
inline constexpr HRESULT STG_E_ACCESSDENIED = MakeHResult(0x80030005);
inline constexpr HRESULT STG_E_INVALIDHANDLE = MakeHResult(0x80030006);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = MakeHResult(0x80030008);
inline constexpr HRESULT STG_E_INVALIDPOINTER = MakeHResult(0x80030009);
inline constexpr HRESULT STG_E_NOMOREFILES = MakeHResult(0x80030012);
inline constexpr HRESULT STG_E_DISKISWRITEPROTECTED = MakeHResult(0x80030013);
inline constexpr HRESULT STG_E_SEEKERROR = MakeHResult(0x80030019);
// 0x1D and 0x1E are 29 and 30, the numbers of ERROR_WRITE_FAULT and ERROR_READ_FAULT.
inline constexpr HRESULT STG_E_WRITEFAULT = MakeHResult(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = MakeHResult(0x8003001E);
// 0x20 is 32, as in ERROR_SHARING_VIOLATION, but FileError::ToHResult yields 0x80070020 for that
// and never this value.
inline constexpr HRESULT STG_E_SHAREVIOLATION = MakeHResult(0x80030020);
inline constexpr HRESULT STG_E_LOCKVIOLATION = MakeHResult(0x80030021);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeHResult(0x80030050);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = MakeHResult(0x80030057);
// 0x70 is 112, the number of ERROR_DISK_FULL.
inline constexpr HRESULT STG_E_MEDIUMFULL = MakeHResult(0x80030070);
inline constexpr HRESULT STG_E_INVALIDHEADER = MakeHResult(0x800300FB);
inline constexpr HRESULT STG_E_INVALIDNAME = MakeHResult(0x800300FC);
inline constexpr HRESULT STG_E_UNKNOWN = MakeHResult(0x800300FD);
inline constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = MakeHResult(0x800300FE);
inline constexpr HRESULT STG_E_INVALIDFLAG = MakeHResult(0x800300FF);
inline constexpr HRESULT STG_E_INUSE = MakeHResult(0x80030100);
inline constexpr HRESULT STG_E_NOTCURRENT = MakeHResult(0x80030101);
inline constexpr HRESULT STG_E_REVERTED = MakeHResult(0x80030102);
inline constexpr HRESULT STG_E_CANTSAVE = MakeHResult(0x80030103);
inline constexpr HRESULT STG_E_OLDFORMAT = MakeHResult(0x80030104);
inline constexpr HRESULT STG_E_OLDDLL = MakeHResult(0x80030105);
inline constexpr HRESULT STG_E_SHAREREQUIRED = MakeHResult(0x80030106);
inline constexpr HRESULT STG_E_NOTFILEBASEDSTORAGE = MakeHResult(0x80030107);
inline constexpr HRESULT STG_E_EXTANTMARSHALLINGS = MakeHResult(0x80030108);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = MakeHResult(0x80030109);
// A success code, unlike its STG_E neighbours: bit 31 is clear, so FAILED is false.
inline constexpr HRESULT STG_S_CONVERTED = MakeHResult(0x00030200);
