// Code pages of the system and the Windows-shaped conversions between them and UTF-16.
// CP_ACP, the narrow "ANSI" code page, is Shift-JIS (932) everywhere.
#pragma once

#include "platform/base/Types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_SHIFT_JIS = 932;
inline constexpr UINT CP_WINDOWS_1252 = 1252;
inline constexpr UINT CP_EUC_JP = 20932;
inline constexpr UINT CP_ISO2022JP = 50220;
inline constexpr UINT CP_ISO2022JP_ESC_KANA = 50221;
inline constexpr UINT CP_ISO2022JP_SO_SI = 50222;
inline constexpr UINT CP_EUC_JP_MLANG = 51932;
inline constexpr UINT CP_UTF8 = 65001;

// Flags of MultiByteToWideChar. MB_PRECOMPOSED is accepted and changes nothing, as the
// Japanese code pages decode to precomposed characters anyway.
inline constexpr DWORD MB_PRECOMPOSED = 0x1;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

// Flags of WideCharToMultiByte.
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// True for the code pages the conversions below support (CP_ACP itself is not a code page).
bool IsValidCodePage(UINT codePage);

// Converts srcLen bytes of src (-1: up to and including its NUL) to UTF-16 in dst.
// Returns the number of UTF-16 units written, or with dstLen 0 the number needed.
// Returns 0 and sets the last error on failure: ERROR_INSUFFICIENT_BUFFER,
// ERROR_INVALID_PARAMETER, or ERROR_NO_UNICODE_TRANSLATION with MB_ERR_INVALID_CHARS.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, char16_t* dst,
                        int dstLen);

// Converts srcLen UTF-16 units of src (-1: up to and including its NUL) to the code page.
// Characters without a mapping become defaultChar (its first character; "?" when null) and
// set *usedDefaultChar. Returns bytes written or, with dstLen 0, bytes needed; 0 and the
// last error on failure, as MultiByteToWideChar.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcLen, char* dst,
                        int dstLen, const char* defaultChar, BOOL* usedDefaultChar);
