/*
 * Builds the list of installed components from the registry and hands out those of one kind in
 * order. Load empties the list, walks three levels of keys (ProgID, kind, entry) and then tries to
 * add one viewer from a second key. OpenKey closes each handle when its scope ends, and its Read
 * overloads leave a field at its default when the value is missing or cannot be decoded. An entry
 * joins the list only if its server file exists.
 */
#include "client/framework/ModuleInfoHelper.h"

#include "client/framework/ComponentValues.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace client {
namespace {

constexpr const char* kComponentKey = "Software\\Quillmark_Corp\\KMaxV4\\Component";
constexpr const char* kSiblingKey = "Software\\Quillmark\\Nembo\\Component";

// An open registry key, closed when it goes.
class OpenKey {
public:
    OpenKey(HKEY parent, const std::string& name)
    {
        if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey()
    {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    explicit operator bool() const { return key_ != nullptr; }
    HKEY Get() const { return key_; }

    // The names of the sub-keys, by index from 0 until the first index refused.
    std::vector<std::string> SubKeys() const
    {
        std::vector<std::string> names;
        for (DWORD index = 0;; ++index) {
            std::array<char, 260> name{};
            DWORD size = name.size();
            // Any failure ends the list, the normal end of the keys included. On success size
            // holds the name's length without the terminating null.
            if (RegEnumKeyExA(key_, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.emplace_back(name.data(), size);
        }
    }

    // The value's bytes when it fits the 260-byte buffer.
    std::optional<std::vector<std::uint8_t>> Value(const char* name) const
    {
        std::array<std::uint8_t, kComponentValueLimit> buffer{};
        DWORD size = buffer.size();
        DWORD type = 0;
        // A value longer than the buffer makes the query fail, so it is treated like a missing one
        // and not cut short.
        if (RegQueryValueExA(key_, name, nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + std::min<DWORD>(size, buffer.size()));
    }

    void Read(const char* name, std::int32_t& field) const
    {
        // value_or(field) keeps what the field already holds when the bytes do not decode.
        if (const auto data = Value(name))
            field = DecodeComponentNumber(*data).value_or(field);
    }
    void Read(const char* name, std::uint8_t& field) const
    {
        if (const auto data = Value(name))
            field = DecodeComponentFlag(*data).value_or(field);
    }
    void Read(const char* name, std::string& field) const
    {
        if (const auto data = Value(name))
            field = DecodeComponentText(*data).value_or(field);
    }

private:
    HKEY key_ = nullptr;
};

} // namespace

bool CModuleInfoHelper::Load()
{
    Clear();
    try {
        ReadComponents(kComponentKey);
        // The second viewer is tried only when the first one's key does not open. A first viewer
        // that has its key but no server file still answers true, so then neither is added.
        if (!AddSiblingViewer("MizuXQDictionaryViewerExe.Application", "MizuXQDictionaryViewerExe.Application\\Info0",
                              "Quillmark電子辞典を起動し、電子辞典の参照を行います。"))
            AddSiblingViewer("MizuPVDictionaryViewerExe.Application", "MizuPVDictionaryViewerExe.Application\\Info0",
                             "ペルビア電子辞典を起動し、電子辞典の参照を行います。");
    } catch (const std::exception&) {
        // Components appended before the exception stay in the list.
        return false;
    }
    return true;
}

void CModuleInfoHelper::ReadComponents(const char* keyPath)
{
    const OpenKey components(HKEY_LOCAL_MACHINE, keyPath);
    // A missing key is no error: the list stays empty here and Load goes on to the viewers.
    if (!components)
        return;
    for (const std::string& progId : components.SubKeys()) {
        const OpenKey program(components.Get(), progId);
        if (!program)
            continue;
        for (const std::string& kind : program.SubKeys()) {
            const OpenKey kindKey(program.Get(), kind);
            if (!kindKey)
                continue;
            for (const std::string& entryName : kindKey.SubKeys()) {
                const OpenKey entry(kindKey.Get(), entryName);
                if (!entry)
                    continue;
                CModuleInfo module;
                module.progId = progId;
                std::u16string path;
                // Tested before the values are read, so an entry without a server file costs no
                // further registry reads. Each entry has its own module object, so the path cached
                // for one entry does not serve the next.
                if (!module.IsModuleInstalled(path))
                    continue;
                module.kind = kind;
                // Without a stored number the order keeps its default, the largest 32-bit value,
                // and the entry sorts behind all numbered ones.
                entry.Read("Order", module.order);
                entry.Read("IconNo", module.iconNo);
                entry.Read("MenuText", module.menuText);
                entry.Read("ButtonText", module.buttonText);
                entry.Read("TipsText", module.tipsText);
                entry.Read("Option", module.option);
                entry.Read("Command", module.command);
                entry.Read("Sniffer", module.sniffer);
                entry.Read("Multi", module.multi);
                entry.Read("Inquire", module.inquire);
                modules_.push_back(std::move(module));
            }
        }
    }
}

bool CModuleInfoHelper::AddSiblingViewer(const char* progId, const char* entryKey, const char* tipsText)
{
    const OpenKey entry(HKEY_LOCAL_MACHINE, std::string(kSiblingKey) + "\\" + entryKey);
    if (!entry)
        return false;
    CModuleInfo viewer;
    viewer.progId = progId;
    std::u16string path;
    if (!viewer.IsModuleInstalled(path))
        return true;
    viewer.kind = "LookupDictionary";
    // The fixed order puts the viewer behind components with lower numbers but ahead of those
    // without one: 5, 999, then the default.
    viewer.order = 999;
    entry.Read("IconNo", viewer.iconNo);
    // These entries name their texts Text and ShortText, unlike the component entries. The tip
    // text, order, kind, multi and inquire are set by the code and not read.
    entry.Read("Text", viewer.menuText);
    entry.Read("ShortText", viewer.buttonText);
    viewer.tipsText = tipsText;
    entry.Read("Option", viewer.option);
    entry.Read("Command", viewer.command);
    entry.Read("Sniffer", viewer.sniffer);
    viewer.multi = 0;
    viewer.inquire = 1;
    modules_.push_back(std::move(viewer));
    return true;
}

std::size_t CModuleInfoHelper::GetModulesOfKind(const std::string& kind, std::vector<CModuleInfo>& modules) const
{
    for (const CModuleInfo& module : modules_)
        if (module.kind == kind)
            modules.push_back(module);
    // The sort covers entries the caller already had in the list, so calls for several kinds into
    // one list merge them by order.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const CModuleInfo& a, const CModuleInfo& b) { return a.order < b.order; });
    return modules.size();
}

} // namespace client
