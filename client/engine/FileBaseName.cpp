/*
 * Takes the path's stem, so "a.tar.gz" gives "a.tar".
 */
#include "client/engine/FileBaseName.h"

namespace client {

std::string FileBaseName(const std::filesystem::path& path)
{
    return path.stem().string();
}

} // namespace client
