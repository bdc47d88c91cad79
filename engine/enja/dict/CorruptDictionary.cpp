/*
 * Both exceptions only pass their path, or none, to the file exception base.
 */
#include "engine/enja/dict/CorruptDictionary.h"

namespace enja {

CorruptDictionary::CorruptDictionary() : client::FileException() {}

OldUnsupportedFormatDictionary::OldUnsupportedFormatDictionary(std::filesystem::path path)
    : client::FileException(std::move(path))
{
}

} // namespace enja
