/*
 * Maps the open mode to one of three ways of opening, with the read-only fallback and the module's
 * own exceptions, and joins paths as plain strings.
 */
#include "engine/framework/EngineFileUtilities.h"

#include "common/services/FileFunctions.h"

namespace framework {

client::FileStream OpenStreamFile(const std::filesystem::path& path, int mode, bool& readOnly)
{
    readOnly = false;
    if (mode == kOpenExistingStream) {
        try {
            return client::FileStream(path, "r+b");
        } catch (const client::FileException&) {
        }
        // A file that refuses update may still allow reading. The flag is set after this open
        // succeeds, so a throw leaves it false.
        try {
            client::FileStream stream(path, "rb");
            readOnly = true;
            return stream;
        } catch (const client::FileException& error) {
            throw StreamFileNotFound(path, error.RuntimeError());
        }
    }
    if (mode == kCreateNewStream) {
        // Exclusive creation tests for the file and makes it in one step, so an existing file is
        // not truncated by "w+b".
        auto created = client::CreateFileExclusive(path, "w+b");
        if (!created)
            throw StreamFileAlreadyExists(path);
        return std::move(*created);
    }
    return client::OpenOrCreateFile(path, "r+bc", client::kShareDenyRead);
}

std::uint64_t GetFileLength(const client::FileStream& stream) { return stream.Size(); }

std::filesystem::path AppendPathComponent(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    if (folder.empty())
        return name;
    // The path operator / would drop the folder for a rooted name; joined as strings, "/a" and
    // "/b" give "/a//b".
    std::filesystem::path::string_type joined = folder.native();
    if (const char last = joined.back(); last != '/' && last != '\\')
        joined += '/';
    joined += name.native();
    return joined;
}

} // namespace framework
