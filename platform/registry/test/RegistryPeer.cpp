// Another process for the registry's tests. Each command works on the registry that
// SUITE_REGISTRY_DIR names, with keys written "HKCU\Software\..." or "HKLM\...":
//   set KEY NAME TEXT                writes a REG_SZ value
//   get KEY NAME                     prints a REG_SZ value's text, or "<missing>"
//   create KEY | delete-tree KEY     creates a key, deletes a key with its subtree
//   delete-value KEY NAME            deletes a value
//   flush KEY                        writes the key's hive through to its database file
//   write-many KEY PREFIX FIRST COUNT  writes REG_DWORD values PREFIX<i> = i, one call each
//   watch KEY SUBTREE FILTER MS      asks for a notice, prints "armed", then "signalled" or
//                                    "quiet" when none came within MS milliseconds
//   hold KEY COUNT                   in one transaction sets COUNT values v0... to "new",
//                                    prints "mid" half-way and waits there to be killed
//   apply-loop SCRIPT                registers the script again and again with Gen = 1, 2, ...
//   open-together KEY...             prints "ready", waits for its standard input to end (a
//                                    start line shared with other peers), then opens each key
//                                    and prints the codes of those opens on one line
// Exit code 0, or 1 with a message when a call fails.
#include "platform/base/Event.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registrar.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Transaction.h"
#include "platform/text/Conversion.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct KeyName {
    HKEY root;
    std::u16string path;
};

KeyName Parse(const std::string& text)
{
    const std::size_t slash = text.find('\\');
    const std::string root = text.substr(0, slash);
    const std::u16string path = slash == std::string::npos ? u"" : text::FromUtf8(text.substr(slash + 1));
    return {root == "HKLM" ? HKEY_LOCAL_MACHINE : root == "HKCR" ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER, path};
}

int Fail(const char* what, LONG rc)
{
    std::fprintf(stderr, "registry-test-peer: %s failed with %d\n", what, static_cast<int>(rc));
    return 1;
}

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    const KeyName key = Parse(argv[2]);
    registry::RegKey opened;

    if (command == "set" && argc == 5) {
        LONG rc = opened.Create(key.root, key.path);
        if (rc == ERROR_SUCCESS)
            rc = opened.SetString(text::FromUtf8(argv[3]), text::FromUtf8(argv[4]));
        return rc == ERROR_SUCCESS ? 0 : Fail("set", rc);
    }
    if (command == "create") {
        const LONG rc = opened.Create(key.root, key.path);
        return rc == ERROR_SUCCESS ? 0 : Fail("create", rc);
    }
    if (command == "delete-tree") {
        const LONG rc = RegDeleteTreeW(key.root, key.path.c_str());
        return rc == ERROR_SUCCESS ? 0 : Fail("delete-tree", rc);
    }
    if (command == "get" && argc == 4) {
        std::u16string text;
        LONG rc = opened.Open(key.root, key.path);
        if (rc == ERROR_SUCCESS)
            rc = opened.QueryString(text::FromUtf8(argv[3]), text);
        Say(rc == ERROR_SUCCESS ? text::ToUtf8(text).c_str() : "<missing>");
        return 0;
    }
    if (command == "flush") {
        const LONG rc = RegFlushKey(key.root);
        return rc == ERROR_SUCCESS ? 0 : Fail("flush", rc);
    }
    if (command == "delete-value" && argc == 4) {
        LONG rc = opened.Open(key.root, key.path, KEY_ALL_ACCESS);
        if (rc == ERROR_SUCCESS)
            rc = opened.DeleteValue(text::FromUtf8(argv[3]));
        return rc == ERROR_SUCCESS ? 0 : Fail("delete-value", rc);
    }
    if (command == "write-many" && argc == 6) {
        LONG rc = opened.Create(key.root, key.path);
        const long first = std::atol(argv[4]);
        const long count = std::atol(argv[5]);
        for (long i = first; rc == ERROR_SUCCESS && i < first + count; ++i)
            rc = opened.SetDword(text::FromUtf8(argv[3] + std::to_string(i)), static_cast<DWORD>(i));
        return rc == ERROR_SUCCESS ? 0 : Fail("write-many", rc);
    }
    if (command == "watch" && argc == 6) {
        LONG rc = opened.Open(key.root, key.path, KEY_NOTIFY);
        base::Event changed(base::Event::ResetMode::Auto);
        if (rc == ERROR_SUCCESS)
            rc = opened.NotifyChange(std::atoi(argv[3]) != 0, static_cast<DWORD>(std::atol(argv[4])), changed);
        if (rc != ERROR_SUCCESS)
            return Fail("watch", rc);
        Say("armed");
        Say(changed.Wait(static_cast<DWORD>(std::atol(argv[5]))) ? "signalled" : "quiet");
        return 0;
    }
    if (command == "hold" && argc == 4) {
        registry::Transaction transaction;
        LONG rc = transaction.Begin(key.root);
        if (rc == ERROR_SUCCESS)
            rc = opened.Create(key.root, key.path);
        const long count = std::atol(argv[3]);
        for (long i = 0; rc == ERROR_SUCCESS && i < count; ++i) {
            rc = opened.SetString(u"v" + text::FromUtf8(std::to_string(i)), u"new");
            if (i == count / 2)
                Say("mid");
        }
        if (rc != ERROR_SUCCESS)
            return Fail("hold", rc);
        for (;;)
            ::pause();
    }
    if (command == "apply-loop") {
        registry::Registrar registrar;
        for (long generation = 1;; ++generation) {
            registrar.AddReplacement(u"Gen", text::FromUtf8(std::to_string(generation)));
            const HRESULT hr = registrar.FileRegister(argv[2]);
            if (FAILED(hr))
                return Fail("apply-loop", hr);
            if (generation == 1)
                Say("applied");
        }
    }
    if (command == "open-together") {
        Say("ready");
        char byte;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
        std::string codes;
        for (int i = 2; i < argc; ++i) {
            const KeyName each = Parse(argv[i]);
            HKEY handle = nullptr;
            const LONG rc = RegOpenKeyExW(each.root, each.path.c_str(), 0, KEY_READ, &handle);
            if (rc == ERROR_SUCCESS)
                RegCloseKey(handle);
            codes += (codes.empty() ? "" : " ") + std::to_string(rc);
        }
        Say(codes.c_str());
        return 0;
    }
    return 2;
}
