#include "engine/framework/DataFolders.h"

#include "platform/base/PlainName.h"
#include "platform/base/SpecialFolders.h"

#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace framework {

namespace {

std::mutex lookupLock;
UserDataFolderLookup installedLookup;

UserDataFolderLookup CurrentLookup()
{
    std::scoped_lock hold(lookupLock);
    return installedLookup;
}

// The components of a relative folder path written with "\" or "/", empty ones dropped.
std::vector<std::string> Components(std::string_view relative)
{
    std::vector<std::string> components;
    std::string current;
    for (char c : relative) {
        if (c != '\\' && c != '/') {
            current += c;
            continue;
        }
        if (!current.empty())
            components.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty())
        components.push_back(std::move(current));
    return components;
}

std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path)
{
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::filesystem::path GetShellFolderPath(int csidl)
{
    try {
        switch (csidl) {
        case kCsidlPersonal: return base::SpecialFolderPath(base::SpecialFolder::Documents);
        case kCsidlAppData:
        case kCsidlLocalAppData: return base::SpecialFolderPath(base::SpecialFolder::AppData);
        case kCsidlProfile: return base::SpecialFolderPath(base::SpecialFolder::Home);
        default: return {};
        }
    } catch (const std::runtime_error&) {
        return {};
    }
}

void SetUserDataFolderLookup(UserDataFolderLookup lookup)
{
    std::scoped_lock hold(lookupLock);
    installedLookup = std::move(lookup);
}

std::filesystem::path GetUserDataSubfolder(std::string_view subfolder)
{
    std::filesystem::path relative;
    for (const std::string& component : Components(subfolder))
        relative /= component;
    if (const UserDataFolderLookup lookup = CurrentLookup()) {
        if (std::filesystem::path answered = lookup(relative); !answered.empty())
            return answered;
    }
    const std::filesystem::path documents = GetShellFolderPath(kCsidlPersonal);
    std::error_code error;
    if (documents.empty() || !(std::filesystem::is_directory(documents, error) ||
                               std::filesystem::create_directories(documents, error)))
        return {};
    if (!CreateFolderPath(documents, subfolder))
        return {};
    return WithoutTrailingSeparator(relative.empty() ? documents : documents / relative);
}

bool CreateFolderPath(const std::filesystem::path& prefix, std::string_view relative)
{
    std::filesystem::path folder = prefix;
    std::error_code error;
    for (const std::string& component : Components(relative)) {
        folder /= component;
        if (std::filesystem::is_directory(folder, error))
            continue;
        if (!std::filesystem::create_directory(folder, error) || error)
            return false;
    }
    return true;
}

std::u16string GetFileNamePart(std::u16string_view name)
{
    const auto separator = name.find_last_of(u"/\\");
    const std::u16string_view part = separator == std::u16string_view::npos ? name : name.substr(separator + 1);
    return base::IsPlainName(part) ? std::u16string(part) : std::u16string();
}

} // namespace framework
