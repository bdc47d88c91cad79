// The small read-only interfaces of a compiled dictionary: its information (entry count,
// file size, not modifiable), its punctuation idioms by class, and its sorted list of
// grammatical-form words. The dictionary makes each on first request and owns it.
#pragma once

#include "engine/enja/dict/CompiledImage.h"
#include "engine/enja/dict/DictionaryInfo.h"
#include "engine/enja/dict/WordLists.h"

#include <array>
#include <mutex>
#include <vector>

namespace enja {

// The header's entry count and the file size, copied when the interface is made.
class CompiledMiscDictInfoIface : public MiscelaneousDictionaryInfoInterface_ {
public:
    explicit CompiledMiscDictInfoIface(const compiled::CompiledImage& image);
    DWORD GetNumberOfEntries() override { return entryCount_; }
    std::uint64_t GetFileSize() override { return fileSize_; }
    bool IsModifiable() override { return false; }

private:
    DWORD entryCount_;
    std::uint64_t fileSize_;
};

// Each punctuation class is read from the idiom table on its first request and kept.
// Loading happens under the interface's lock, so threads may ask at the same time.
class CompiledAlmightyIdiomInterface : public AlmightyIdiomInterface_ {
public:
    explicit CompiledAlmightyIdiomInterface(const compiled::CompiledImage& image);
    // Null for a class outside 0-7.
    const std::vector<IdiomItem>* GetIdiomItems(int punctuationClass) override;

private:
    void Load(int punctuationClass);

    const compiled::CompiledImage& image_;
    std::mutex lock_;
    std::array<bool, compiled::kIdiomClasses> loaded_{};
    std::array<std::vector<IdiomItem>, compiled::kIdiomClasses> items_;
};

// Whether a word, lower-cased, is in the grammatical-form word list (by binary search
// under the dictionary collation).
class CompiledGrammaticalFormInterface : public GrammaticalFormWordsInterface_ {
public:
    explicit CompiledGrammaticalFormInterface(const compiled::CompiledImage& image) : image_(image) {}
    bool Contains(const char* word) override;

private:
    const char* ListText(DWORD index) const;

    const compiled::CompiledImage& image_;
};

// An interface class of one format (40 or 50); those of the two formats behave alike.
template <int Format, class Base>
class CompiledFormatInterface final : public Base {
public:
    using Base::Base;
};

using Dictionary_EX_40CompiledMiscDictInfoIface = CompiledFormatInterface<40, CompiledMiscDictInfoIface>;
using Dictionary_EX_50CompiledMiscDictInfoIface = CompiledFormatInterface<50, CompiledMiscDictInfoIface>;
using Dictionary40Compiled_AlmightyIdiomInterface = CompiledFormatInterface<40, CompiledAlmightyIdiomInterface>;
using Dictionary50Compiled_AlmightyIdiomInterface = CompiledFormatInterface<50, CompiledAlmightyIdiomInterface>;
using Dictionary40Compiled_GrammaticalFormInterface = CompiledFormatInterface<40, CompiledGrammaticalFormInterface>;
using Dictionary50Compiled_GrammaticalFormInterface = CompiledFormatInterface<50, CompiledGrammaticalFormInterface>;

} // namespace enja
