// regtool: the registry from the command line, for people and tests.
//
//   regtool dump [KEY]                         the key (both roots when none) with its values
//                                              and everything below it
//   regtool set KEY NAME TYPE VALUE...         writes a value, creating the key; NAME "" is the
//                                              key's default value; TYPE one of REG_SZ,
//                                              REG_EXPAND_SZ, REG_MULTI_SZ (one VALUE per
//                                              string), REG_DWORD, REG_QWORD (decimal or 0x
//                                              hex), REG_BINARY (hex digits), REG_NONE
//   regtool delete KEY [NAME]                  deletes a value, or the key with its subtree
//   regtool apply SCRIPT [--unregister] [--var NAME=VALUE]...
//                                              registers (or unregisters) a registration script
//   regtool register LIBRARY [--unregister]    registers (or unregisters) an in-process
//                                              server through its own exports
//   regtool where                              the hive files and the registry's scope
//
// Keys are written from their root: HKLM\SOFTWARE\..., HKCU\Software\..., HKCR\... (or
// HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT). Text is UTF-8. Exit code 0;
// 1 when the registry refuses (with the reason on standard error); 2 for a wrong command line.
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registrar.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocations.h"
#include "platform/text/Conversion.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shared by main's three uses: on standard error after a missing command or a UsageError, and on
// standard output when help is asked for. The text ends with a newline, so the callers add none
// after it.
constexpr const char* kUsage =
    "usage: regtool dump [KEY]\n"
    "       regtool set KEY NAME TYPE VALUE...\n"
    "       regtool delete KEY [NAME]\n"
    "       regtool apply SCRIPT [--unregister] [--var NAME=VALUE]...\n"
    "       regtool register LIBRARY [--unregister]\n"
    "       regtool where\n"
    "KEY is written from its root: HKLM\\SOFTWARE\\..., HKCU\\Software\\..., HKCR\\...\n";

// Thrown for a command line that cannot be carried out as written. It does not derive from
// std::exception, so main needs its own handler for it, which adds the usage text to the message.
struct UsageError {
    std::string message;
};

// Thrown by Check when a registry call gives anything but ERROR_SUCCESS. what holds the key, or
// the key and the quoted value name, and code stays numeric so that main can both describe it and
// print it. Like UsageError, it is no std::exception.
struct RegistryError {
    std::string what;
    LONG code;
};

// A key split into what the registry calls take: a root handle and a path below it, without a
// leading backslash. An empty path means the root itself, which dump accepts and a whole-key
// delete refuses.
struct KeyName {
    HKEY root;
    std::string rootName; // as dump writes it
    std::u16string path;
};

// Compares without regard to the case of a to z only, and independently of the locale; bytes
// outside that range must match exactly. Used for root names and type names, so "hklm" and
// "reg_sz" are accepted, while command names and options in this file are compared exactly.
bool SameAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

KeyName ParseKey(const std::string& text)
{
    // Only the first backslash splits the text: "HKLM\SOFTWARE\X" gives the root "HKLM" and the
    // path "SOFTWARE\X". Without a backslash, slash is npos and substr takes the whole text as the
    // root.
    const std::size_t slash = text.find('\\');
    const std::string root = text.substr(0, slash);
    KeyName key;
    // Short and long root names give the same KeyName, so dump prints the long form whichever was
    // typed.
    if (SameAscii(root, "HKLM") || SameAscii(root, "HKEY_LOCAL_MACHINE"))
        key = {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", {}};
    else if (SameAscii(root, "HKCU") || SameAscii(root, "HKEY_CURRENT_USER"))
        key = {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {}};
    else if (SameAscii(root, "HKCR") || SameAscii(root, "HKEY_CLASSES_ROOT"))
        key = {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", {}};
    else
        throw UsageError{"unknown root key \"" + root + "\" (HKLM, HKCU or HKCR)"};
    // "HKLM" and "HKLM\" both end with an empty path, since nothing follows the backslash in the
    // second.
    if (slash != std::string::npos)
        key.path = text::FromUtf8(text.substr(slash + 1));
    return key;
}

std::string Describe(LONG code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return "not found";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_INVALID_PARAMETER: return "invalid name or parameter";
    case ERROR_KEY_DELETED: return "the key was deleted";
    case ERROR_BADDB: return "the registry database is damaged";
    case ERROR_CANTOPEN: return "the registry database cannot be opened";
    case ERROR_DISK_FULL: return "the disk is full";
    case ERROR_BUSY: return "the registry stayed locked by another program";
    // The wording can stay general here because main prints the number of the error after it.
    default: return "registry error";
    }
}

// Turns a status code into an exception, so the commands can chain registry calls without testing
// each one. what should name the key or value concerned, as it is the only hint of the place that
// reaches the user.
void Check(LONG code, const std::string& what)
{
    if (code != ERROR_SUCCESS)
        throw RegistryError{what, code};
}

// Text for the dump: printable as it stands, quotes and backslashes escaped, other control
// characters as \uXXXX.
std::string Quote(std::u16string_view text)
{
    // Escaping works on UTF-16 units and the conversion to UTF-8 comes once at the end, so the two
    // halves of a surrogate pair stay together and are converted as one character.
    std::u16string escaped;
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            escaped.push_back(u'\\');
            escaped.push_back(c);
        } else if (c == u'\n') {
            escaped += u"\\n";
        } else if (c == u'\t') {
            escaped += u"\\t";
        } else if (c == 0) {
            escaped += u"\\0";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            for (const char* p = hex; *p != '\0'; ++p)
                escaped.push_back(static_cast<char16_t>(*p));
        } else {
            escaped.push_back(c);
        }
    }
    return "\"" + text::ToUtf8(escaped) + "\"";
}

// Names a value's type for the dump. A type without a case keeps its number, so 8 is shown as
// REG_TYPE_8. The set command accepts fewer names than appear here: REG_DWORD_BIG_ENDIAN and
// REG_LINK can be shown but not written.
std::string TypeName(DWORD type)
{
    switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_DWORD_BIG_ENDIAN: return "REG_DWORD_BIG_ENDIAN";
    case REG_LINK: return "REG_LINK";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    default: return "REG_TYPE_" + std::to_string(type);
    }
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            hex.push_back(' ');
        // char may be signed; without the cast a byte such as 0xAF could be negative, and the
        // shift would give an index outside kDigits. With it, 0xAF gives "af".
        const auto b = static_cast<unsigned char>(bytes[i]);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

// Reads bytes as UTF-16 units in the machine's own byte order. The copy avoids reading char16_t
// through a pointer that may not be aligned. An odd last byte would be dropped, so DataText checks
// for an even size before calling.
std::u16string WideOf(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

// Shows data according to its type, but only when its size suits that type. The registry does not
// force the two to agree, so a REG_DWORD of three bytes or a REG_SZ of odd length falls through to
// the hex form at the end, as do types without a form of their own.
std::string DataText(DWORD type, const std::string& bytes)
{
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && bytes.size() % 2 == 0) {
        std::u16string text = WideOf(bytes);
        // Takes off just one terminator, the one a string is normally stored with. Further zeros
        // are part of the data and show as \0; data stored without a terminator is shown whole.
        if (!text.empty() && text.back() == u'\0')
            text.pop_back();
        return Quote(text);
    }
    if (type == REG_MULTI_SZ && bytes.size() % 2 == 0) {
        const std::u16string text = WideOf(bytes);
        std::string list;
        // Walks the strings up to the empty one that closes the list: a, 0, b, 0, 0 gives "a" "b",
        // with the second search starting at 2 and the third, at 4, finding an empty string. If
        // the last terminator is absent, min turns npos into the end of the text and the loop
        // stops after that string.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(u'\0', at), text.size());
            if (end == at)
                break;
            list += (list.empty() ? "" : " ") + Quote(std::u16string_view(text).substr(at, end - at));
            at = end + 1;
        }
        return list;
    }
    if (type == REG_DWORD && bytes.size() == 4) {
        std::uint32_t n = 0;
        std::memcpy(&n, bytes.data(), 4);
        char text[32];
        // Hex and decimal side by side: the value 10 is shown as 0x0000000a (10).
        std::snprintf(text, sizeof text, "0x%08x (%u)", n, n);
        return text;
    }
    if (type == REG_QWORD && bytes.size() == 8) {
        std::uint64_t n = 0;
        std::memcpy(&n, bytes.data(), 8);
        char text[48];
        std::snprintf(text, sizeof text, "0x%016llx (%llu)", static_cast<unsigned long long>(n),
                      static_cast<unsigned long long>(n));
        return text;
    }
    return "hex:" + Hex(bytes);
}

// Prints a key's path, then its values, then each subkey by recursion, so the output is in
// depth-first order. It prints as it goes: when a call fails deep in the tree, the RegistryError
// leaves the lines already printed on standard output.
void Dump(HKEY key, const std::string& path)
{
    std::printf("%s\n", path.c_str());
    for (DWORD i = 0;; ++i) {
        // The largest permitted name plus its terminator, so the name cannot be what makes the
        // call below fail for lack of room.
        std::vector<char16_t> name(REG_MAX_VALUE_NAME + 1);
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD dataSize = 0;
        // The first of two calls for the same index: without a data buffer it gives only the type
        // and the size of the data. Running past the last value is the normal end of the loop and
        // must be told apart before Check, which would throw on it.
        LONG rc = RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type, nullptr, &dataSize);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        Check(rc, path);
        std::string data(dataSize, '\0');
        // nameSize goes in as the buffer's capacity and comes out as the length of the name
        // without its terminator. Without this reset the second call would be told that the buffer
        // is only as long as the name, with no room for the terminator.
        nameSize = static_cast<DWORD>(name.size());
        rc = RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                           &dataSize);
        Check(rc, path);
        // Keeps the size the second call reported, in case the value became shorter between the
        // two calls.
        data.resize(dataSize);
        const std::u16string_view valueName(name.data(), nameSize);
        // The default value has an empty name and is shown as (default) without quotes, so it
        // differs from a value really named that, which appears as "(default)" in quotes.
        std::printf("    %s  %s  %s\n", valueName.empty() ? "(default)" : Quote(valueName).c_str(),
                    TypeName(type).c_str(), DataText(type, data).c_str());
    }
    registry::RegKey self(nullptr);
    std::vector<std::u16string> children;
    {
        // The names are gathered in full first, and this handle goes out of scope before the
        // recursion starts. The descent then walks a fixed list instead of an enumeration in
        // progress.
        registry::RegKey handle;
        Check(handle.Open(key, u"", KEY_READ), path);
        Check(handle.SubKeyNames(children), path);
    }
    for (const std::u16string& child : children) {
        registry::RegKey sub;
        const std::string childPath = path + "\\" + text::ToUtf8(child);
        // A subkey that cannot be opened, for instance one removed after its name was listed, ends
        // the whole dump with an error naming that subkey; it is not passed over.
        Check(sub.Open(key, child, KEY_READ), childPath);
        std::printf("\n");
        Dump(sub.Get(), childPath);
    }
}

int CommandDump(const std::vector<std::string>& args)
{
    if (args.size() > 1)
        throw UsageError{"dump takes at most one key"};
    std::vector<KeyName> keys;
    // Without an argument HKCR is not dumped; it has to be asked for by name.
    if (args.empty())
        keys = {ParseKey("HKLM"), ParseKey("HKCU")};
    else
        keys = {ParseKey(args[0])};
    bool first = true;
    for (const KeyName& name : keys) {
        std::string path = name.rootName;
        if (!name.path.empty())
            path += "\\" + text::ToUtf8(name.path);
        registry::RegKey key;
        Check(key.Open(name.root, name.path, KEY_READ), path);
        // The blank line goes between keys, not before the first, just as Dump puts one before
        // each subkey.
        if (!first)
            std::printf("\n");
        first = false;
        Dump(key.Get(), path);
    }
    return 0;
}

// Accepts a number only if the entire text is used up, so "12a", "-1", " 5" and "" are refused. A
// number too large for 64 bits is reported through ec, and a smaller one that still exceeds max by
// the last comparison.
std::uint64_t ParseNumber(const std::string& text, std::uint64_t max)
{
    std::uint64_t number = 0;
    // The prefix counts only when something follows it. A bare "0x" is read as decimal, stops at
    // the x and is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, number, hex ? 16 : 10);
    if (text.empty() || result.ec != std::errc() || result.ptr != last || number > max)
        throw UsageError{"\"" + text + "\" is not a number that fits"};
    return number;
}

// Turns hex digits into bytes. Separators are removed before the digits are paired, so "de
// ad,be:ef" and "deadbeef" give the same four bytes, and "1 23 4" is read as 12 34.
std::string BinaryOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ',' && c != ':')
            digits.push_back(c);
    if (digits.size() % 2 != 0)
        throw UsageError{"\"" + text + "\" has an odd number of hex digits"};
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        const auto result = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        // from_chars also succeeds when it stops early: for "1g" it gives 1 and points at the g.
        // Comparing the end pointer is what refuses such a pair.
        if (result.ec != std::errc() || result.ptr != digits.data() + i + 2)
            throw UsageError{"\"" + text + "\" holds a character that is no hex digit"};
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Copies by length and not up to a terminator, so the zeros that CommandSet appends or places
// between strings are kept. The bytes are in the machine's own order, the one WideOf reads back.
std::string Utf16Bytes(std::u16string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Builds the type and the bytes completely before it touches the registry. Every UsageError is
// therefore thrown ahead of key.Create, and a bad value does not leave a newly created key behind.
int CommandSet(const std::vector<std::string>& args)
{
    if (args.size() < 3)
        throw UsageError{"set needs KEY NAME TYPE VALUE"};
    const KeyName name = ParseKey(args[0]);
    const std::u16string valueName = text::FromUtf8(args[1]);
    const std::string& typeName = args[2];
    const std::vector<std::string> values(args.begin() + 3, args.end());
    DWORD type = REG_NONE;
    std::string bytes;
    // Checked only when a type asks for its value, because the number of values allowed depends on
    // the type. The returned reference points into values, which lives to the end of the function.
    auto one = [&]() -> const std::string& {
        if (values.size() != 1)
            throw UsageError{typeName + " takes one VALUE"};
        return values[0];
    };
    if (SameAscii(typeName, "REG_SZ") || SameAscii(typeName, "REG_EXPAND_SZ")) {
        type = SameAscii(typeName, "REG_SZ") ? REG_SZ : REG_EXPAND_SZ;
        // The terminator is stored as part of the data: "ab" becomes three units, six bytes.
        // DataText takes it off again.
        bytes = Utf16Bytes(text::FromUtf8(one()) + u'\0');
    } else if (SameAscii(typeName, "REG_MULTI_SZ")) {
        type = REG_MULTI_SZ;
        std::u16string joined;
        for (const std::string& v : values) {
            // An empty string would look like the end of the list, and readers would not see the
            // strings after it.
            if (v.empty())
                throw UsageError{"the strings of a REG_MULTI_SZ cannot be empty"};
            joined += text::FromUtf8(v) + u'\0';
        }
        // Each string already has its terminator; this further one closes the list. "a" and "b"
        // give a, 0, b, 0, 0, ten bytes. With no VALUE at all only the closing zero is stored.
        bytes = Utf16Bytes(joined + u'\0');
    } else if (SameAscii(typeName, "REG_DWORD")) {
        type = REG_DWORD;
        // The limit passed to ParseNumber makes the cast lossless: 4294967295 is accepted and
        // 4294967296 refused.
        const auto n = static_cast<std::uint32_t>(ParseNumber(one(), 0xFFFFFFFFu));
        bytes.assign(reinterpret_cast<const char*>(&n), 4);
    } else if (SameAscii(typeName, "REG_QWORD")) {
        type = REG_QWORD;
        const std::uint64_t n = ParseNumber(one(), ~std::uint64_t{0});
        bytes.assign(reinterpret_cast<const char*>(&n), 8);
    } else if (SameAscii(typeName, "REG_BINARY") || SameAscii(typeName, "REG_NONE")) {
        type = SameAscii(typeName, "REG_BINARY") ? REG_BINARY : REG_NONE;
        if (values.size() > 1)
            throw UsageError{typeName + " takes one VALUE"};
        // These two types may have no VALUE, which stores a value with empty data.
        bytes = values.empty() ? std::string() : BinaryOf(values[0]);
    } else {
        throw UsageError{"unknown type \"" + typeName + "\""};
    }
    registry::RegKey key;
    Check(key.Create(name.root, name.path, KEY_ALL_ACCESS), args[0]);
    Check(key.SetRaw(valueName, type, bytes), args[0] + " \"" + args[1] + "\"");
    return 0;
}

int CommandDelete(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2)
        throw UsageError{"delete needs KEY [NAME]"};
    const KeyName name = ParseKey(args[0]);
    // The number of arguments decides, not whether NAME is empty: "delete KEY" with an empty NAME
    // removes the default value alone, while leaving NAME out removes the key and everything below
    // it.
    if (args.size() == 2) {
        registry::RegKey key;
        Check(key.Open(name.root, name.path, KEY_ALL_ACCESS), args[0]);
        Check(key.DeleteValue(text::FromUtf8(args[1])), args[0] + " \"" + args[1] + "\"");
        return 0;
    }
    // Stops both "HKLM" and "HKLM\" before the tree is deleted. With an empty path the call below
    // would be aimed at the root and all it holds.
    if (name.path.empty())
        throw UsageError{"a root key cannot be deleted"};
    Check(RegDeleteTreeW(name.root, name.path.c_str()), args[0]);
    return 0;
}

int CommandApply(const std::vector<std::string>& args)
{
    if (args.empty())
        throw UsageError{"apply needs SCRIPT"};
    registry::Registrar registrar;
    bool registering = true;
    std::string script;
    // Options may stand before or after the script. All replacements are added in this loop,
    // before the script is run below, so a --var after the script's name still counts.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--unregister") {
            registering = false;
        } else if (args[i] == "--var") {
            if (i + 1 >= args.size())
                throw UsageError{"--var needs NAME=VALUE"};
            // Takes the next argument whatever it looks like and moves past it, so it is not read
            // again as an option or as the script.
            const std::string& assignment = args[++i];
            const std::size_t equals = assignment.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError{"--var needs NAME=VALUE, not \"" + assignment + "\""};
            // Splits at the first equals sign: "A=B=C" sets A to "B=C", and "A=" sets it to an
            // empty text. A missing name was refused above.
            registrar.AddReplacement(text::FromUtf8(assignment.substr(0, equals)),
                                     text::FromUtf8(assignment.substr(equals + 1)));
        } else if (script.empty() && args[i].rfind("--", 0) != 0) {
            // The first argument not starting with "--" is the script. A second one, or an unknown
            // option, falls to the error below.
            script = args[i];
        } else {
            throw UsageError{"unexpected \"" + args[i] + "\""};
        }
    }
    if (script.empty())
        throw UsageError{"apply needs SCRIPT"};
    const HRESULT hr = registering ? registrar.FileRegister(script) : registrar.FileUnregister(script);
    if (SUCCEEDED(hr))
        return 0;
    const registry::ScriptError& error = registrar.LastError();
    // The line number is printed only when it is positive; otherwise the message stands for the
    // script as a whole.
    if (error.line > 0)
        std::fprintf(stderr, "regtool: %s:%d: %s\n", script.c_str(), error.line, error.message.c_str());
    else
        std::fprintf(stderr, "regtool: %s: %s\n", script.c_str(), error.message.c_str());
    return 1;
}

int CommandRegister(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--unregister"))
        throw UsageError{"register needs LIBRARY [--unregister]"};
    const bool registering = args.size() == 1;
    const HRESULT hr = com::RegisterServerLibrary(args[0], registering);
    if (SUCCEEDED(hr))
        return 0;
    std::string reason;
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the calling thread's error object and clears it, so it is read once,
    // right after the failure. When there is none it gives S_FALSE, reason stays empty and only
    // the HRESULT is printed.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK && info) {
        com::Bstr description;
        info->GetDescription(description.ReleaseAndGetAddressOf());
        reason = text::ToUtf8(description.View());
    }
    std::fprintf(stderr, "regtool: %s: %s failed (0x%08x)%s%s\n", args[0].c_str(),
                 registering ? "registration" : "unregistration", static_cast<unsigned>(hr), reason.empty() ? "" : ": ",
                 reason.c_str());
    return 1;
}

int CommandWhere(const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError{"where takes no argument"};
    const registry::Locations locations = registry::CurrentLocations();
    std::printf("user hive:    %s\nmachine hive: %s\nscope:        %s\n", locations.userHive.c_str(),
                locations.machineHive.c_str(), locations.scope.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Copies the arguments without the program's name; what follows the command word is then
    // passed on, so args[0] in each command is its first own argument.
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    try {
        if (command == "dump")
            return CommandDump(args);
        if (command == "set")
            return CommandSet(args);
        if (command == "delete")
            return CommandDelete(args);
        if (command == "apply")
            return CommandApply(args);
        if (command == "register")
            return CommandRegister(args);
        if (command == "where")
            return CommandWhere(args);
        // Help that was asked for is a success on standard output; the same text after a missing
        // command goes to standard error with exit code 2.
        if (command == "--help" || command == "-h" || command == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        std::fprintf(stderr, "regtool: %s\n%s", error.message.c_str(), kUsage);
        return 2;
    } catch (const RegistryError& error) {
        std::string reason = Describe(error.code);
        // The storage detail is added only for codes that concern the hive files themselves. For
        // one such as "not found" it would not explain the refusal.
        if (const std::string storage = registry::LastStorageFailure();
            !storage.empty() && (error.code == ERROR_BADDB || error.code == ERROR_CANTOPEN || error.code == ERROR_DISK_FULL))
            reason += ": " + storage;
        std::fprintf(stderr, "regtool: %s: %s (error %d)\n", error.what.c_str(), reason.c_str(),
                     static_cast<int>(error.code));
        // The commands print their own reason and return 1 when an HRESULT fails, so only the LONG
        // codes passed through Check arrive at this handler.
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "regtool: %s\n", error.what());
        return 1;
    }
}
