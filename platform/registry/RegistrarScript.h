// Registration scripts (the ATL registrar's form) read into a tree of keys and values.
//
//   HKCR | HKCU | HKLM (or HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE) '{' item* '}'
//   item  := [ForceRemove | NoRemove | Delete] ( 'val' NAME '=' value | NAME ['=' value] ['{' item* '}'] )
//   value := s TEXT | d NUMBER | b HEXBYTES | m TEXT      (m: strings separated by \0)
//
// Words are separated by white space; a word in apostrophes may hold white space and braces,
// with '' for one apostrophe. Keywords count only unquoted and match without regard to case.
// Before anything is read, every %Name% of the text is replaced by its replacement value
// (names compared without regard to case) and %% by one %; the values are read as part of
// the text, which is why a path handed in for one has its apostrophes doubled. Internal to
// the registry; the registrar applies the tree.
#pragma once

#include "platform/registry/Registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry {

struct ScriptValue {
    DWORD type = REG_SZ;
    std::string bytes; // as stored: UTF-16LE text with its zero, 4 little-endian bytes, ...
};

struct ScriptItem {
    enum class Mode { Plain, ForceRemove, NoRemove, Delete };
    bool isValue = false; // a `val` line, else a key
    Mode mode = Mode::Plain;
    std::u16string name;
    std::optional<ScriptValue> value; // the value's data, or the key's default value
    std::vector<ScriptItem> children;
    int line = 0;
};

struct ScriptRoot {
    HKEY root = nullptr;
    std::vector<ScriptItem> items;
    int line = 0;
};

struct ScriptError {
    int line = 0; // 1-based; 0 when no line is to blame
    std::string message;
};

using Replacements = std::vector<std::pair<std::u16string, std::u16string>>;

// Reads `text` with `replacements` applied. False with `error` set for an unknown variable
// or a syntax error.
bool ParseScript(std::u16string_view text, const Replacements& replacements, std::vector<ScriptRoot>& roots,
                 ScriptError& error);

} // namespace registry
