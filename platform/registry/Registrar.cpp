/*
 * Turns a parsed registration script into registry changes, made under one transaction per hive.
 * Apply fills in the variables, has ParseScript check the whole text before any change begins,
 * opens the transactions the roots need, lets Applier walk the item tree and then commits. Applier
 * reports a refused change by throwing ApplyFailure, which Apply turns into an HRESULT and the
 * text kept in lastError_. ApplyFile only reads the file and passes its bytes on.
 */
#include "platform/registry/Registrar.h"

#include "platform/base/SpecialFolders.h"
#include "platform/registry/Keys.h"
#include "platform/registry/Names.h"
#include "platform/registry/Transaction.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace registry {

namespace {

// A registry failure while applying, with the item it happened at.
struct ApplyFailure {
    LONG code;
    int line;
};

// Walks the items in script order and recurses into child keys, passing each key's handle down as
// the parent; a failed call ends the whole walk by an exception that carries the item's line.
class Applier {
public:
    explicit Applier(bool registering) : registering_(registering) {}

    void Root(const ScriptRoot& root)
    {
        for (const ScriptItem& item : root.items)
            registering_ ? Register(root.root, item) : Unregister(root.root, item);
    }

private:
    static void Check(LONG code, const ScriptItem& item)
    {
        if (code != ERROR_SUCCESS)
            throw ApplyFailure{code, item.line};
    }

    // Used where a thing may already be gone: not finding it counts as done.
    static void CheckFound(LONG code, const ScriptItem& item)
    {
        if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND)
            throw ApplyFailure{code, item.line};
    }

    static void Set(HKEY key, std::u16string_view name, const ScriptValue& value, const ScriptItem& item)
    {
        Check(SetValue(key, name, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()), value.bytes.size()),
              item);
    }

    void Register(HKEY parent, const ScriptItem& item)
    {
        if (item.isValue) {
            Set(parent, item.name, *item.value, item);
            return;
        }
        // ForceRemove clears the old tree and goes on to build the key anew, while Delete stops
        // after the removal, so values or children given under a Delete key have no effect.
        if (item.mode == ScriptItem::Mode::Delete || item.mode == ScriptItem::Mode::ForceRemove)
            CheckFound(DeleteTree(parent, std::u16string_view(item.name)), item);
        if (item.mode == ScriptItem::Mode::Delete)
            return;
        HKEY key = nullptr;
        Check(CreateKey(parent, item.name, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &key, nullptr), item);
        try {
            if (item.value)
                Set(key, u"", *item.value, item);
            for (const ScriptItem& child : item.children)
                Register(key, child);
        } catch (...) {
            // A failure further down passes through every open level, and each closes its own
            // handle before passing it on.
            CloseKey(key);
            throw;
        }
        CloseKey(key);
    }

    void Unregister(HKEY parent, const ScriptItem& item)
    {
        if (item.isValue) {
            // Only reached below plain keys: NoRemove keys keep their values.
            if (item.mode != ScriptItem::Mode::NoRemove)
                CheckFound(DeleteValue(parent, item.name), item);
            return;
        }
        switch (item.mode) {
        case ScriptItem::Mode::Delete:
            // Registering only removed this key, so there is nothing of the script's to take away.
            return;
        case ScriptItem::Mode::ForceRemove:
            CheckFound(DeleteTree(parent, std::u16string_view(item.name)), item);
            return;
        case ScriptItem::Mode::NoRemove:
        case ScriptItem::Mode::Plain:
            break;
        }
        HKEY key = nullptr;
        const LONG opened = OpenKey(parent, item.name, KEY_ALL_ACCESS, &key);
        CheckFound(opened, item);
        if (opened == ERROR_FILE_NOT_FOUND)
            return;
        const bool plain = item.mode == ScriptItem::Mode::Plain;
        try {
            // Children go first, so that a sub-key removed here no longer counts when this key is
            // tested for emptiness below.
            for (const ScriptItem& child : item.children)
                if (!child.isValue || plain)
                    Unregister(key, child);
            if (plain) {
                if (item.value)
                    CheckFound(DeleteValue(key, u""), item);
                KeyCounts counts;
                Check(QueryInfo(key, counts), item);
                // The empty path names the key itself. If the script set A and something else
                // added B, A is gone by now but values is 1, so the key stays.
                if (counts.subKeys == 0 && counts.values == 0)
                    CheckFound(DeleteKey(key, u""), item);
            }
        } catch (...) {
            CloseKey(key);
            throw;
        }
        CloseKey(key);
    }

    bool registering_;
};

} // namespace

void Registrar::AddReplacement(std::u16string_view name, std::u16string_view value)
{
    const std::u16string wanted = UpcaseName(name);
    for (auto& [key, replacement] : replacements_) {
        // Comparing upcased names keeps one entry per name: setting module after Module changes
        // the first entry's value and keeps its spelling.
        if (UpcaseName(key) == wanted) {
            replacement = value;
            return;
        }
    }
    replacements_.emplace_back(name, value);
}

std::u16string Registrar::QuotedPath(std::u16string_view path)
{
    std::u16string quoted;
    for (char16_t c : path) {
        quoted.push_back(c);
        if (c == u'\'')
            quoted.push_back(u'\'');
    }
    return quoted;
}

HRESULT Registrar::Apply(std::string_view script, bool registering)
{
    lastError_ = {};
    // The supplied Module goes into this copy only, so replacements_ still holds just what the
    // caller set.
    Replacements replacements = replacements_;
    const bool hasModule = std::any_of(replacements.begin(), replacements.end(),
                                       [](const auto& entry) { return UpcaseName(entry.first) == u"MODULE"; });
    if (!hasModule)
        replacements.emplace_back(u"Module", QuotedPath(text::FromUtf8(base::ProgramPath().string())));

    std::vector<ScriptRoot> roots;
    if (!ParseScript(text::FromUtf8(script), replacements, roots, lastError_))
        return DISP_E_EXCEPTION;

    // The machine hive's transaction first, then the user's: every process takes them in
    // this order, so two registrars never wait for each other.
    bool machine = false;
    bool user = false;
    // HKCR and HKLM both count as machine; a script with HKCR and HKCU roots needs both
    // transactions.
    for (const ScriptRoot& root : roots)
        (root.root == HKEY_CURRENT_USER ? user : machine) = true;
    Transaction machineChanges;
    Transaction userChanges;
    LONG rc = ERROR_SUCCESS;
    if (machine)
        rc = machineChanges.Begin(HKEY_LOCAL_MACHINE);
    if (rc == ERROR_SUCCESS && user)
        rc = userChanges.Begin(HKEY_CURRENT_USER);
    if (rc == ERROR_SUCCESS) {
        try {
            Applier applier(registering);
            for (const ScriptRoot& root : roots)
                applier.Root(root);
        } catch (const ApplyFailure& failure) {
            rc = failure.code;
            // When Begin or Commit fails no item is to blame, and the line stays 0 from the reset
            // above.
            lastError_.line = failure.line;
        }
    }
    if (rc == ERROR_SUCCESS && machine)
        rc = machineChanges.Commit();
    if (rc == ERROR_SUCCESS && user)
        rc = userChanges.Commit();
    if (rc != ERROR_SUCCESS) {
        std::string message = "the registry refused a change (error " + std::to_string(rc) + ")";
        const bool storage = rc == ERROR_BADDB || rc == ERROR_CANTOPEN || rc == ERROR_DISK_FULL
                             || rc == ERROR_REGISTRY_IO_FAILED || rc == ERROR_BUSY;
        if (storage && !LastStorageFailure().empty())
            message += ": " + LastStorageFailure();
        lastError_.message = message;
        return HRESULT_FROM_WIN32(static_cast<DWORD>(rc));
    }
    return S_OK;
}

HRESULT Registrar::ApplyFile(const std::filesystem::path& file, bool registering)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (!in || !(content << in.rdbuf())) {
        lastError_ = {0, file.string() + ": the script cannot be read"};
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    return Apply(content.str(), registering);
}

} // namespace registry
