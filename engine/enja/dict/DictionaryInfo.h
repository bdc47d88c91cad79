// The information interface a dictionary may offer for the dictionary browser: its
// number of entries, the size of its file and whether it can be changed.
#pragma once

#include "engine/enja/dict/Representations.h"

#include <cstdint>

namespace enja {

class MiscelaneousDictionaryInfoInterface_ : public virtual DictionaryInterface_ {
public:
    virtual DWORD GetNumberOfEntries() = 0;
    virtual std::uint64_t GetFileSize() = 0;
    virtual bool IsModifiable() = 0;
};

} // namespace enja
