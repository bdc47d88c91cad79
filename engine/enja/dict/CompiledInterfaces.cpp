/*
 * Answers questions about an opened image: its entry count and size, the idioms of a punctuation
 * class, and whether a word is in the forms list. The counts are copied at construction, but the
 * other two classes keep a reference to the image, which must outlive them. Idioms are collected
 * once per class under a lock, while the word search keeps no state and takes none.
 */
#include "engine/enja/dict/CompiledInterfaces.h"

#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/NarrowStrings.h"

#include <string>

namespace enja {

using namespace compiled;

CompiledMiscDictInfoIface::CompiledMiscDictInfoIface(const CompiledImage& image)
    : entryCount_(image.GetHeader().entryCount), fileSize_(image.Size())
{
}

CompiledAlmightyIdiomInterface::CompiledAlmightyIdiomInterface(const CompiledImage& image) : image_(image) {}

const std::vector<IdiomItem>* CompiledAlmightyIdiomInterface::GetIdiomItems(int punctuationClass)
{
    if (punctuationClass < 0 || punctuationClass >= kIdiomClasses)
        return nullptr;
    std::lock_guard lock(lock_);
    if (!loaded_[punctuationClass])
        Load(punctuationClass);
    // The pointer is used after the lock is gone. That works because a loaded class is not changed
    // again and the vector stays in place inside items_.
    return &items_[punctuationClass];
}

void CompiledAlmightyIdiomInterface::Load(int punctuationClass)
{
    const std::size_t row = image_.GetHeader().idiomTable + punctuationClass * kIdiomRowBytes;
    const DWORD list = image_.Word(row);
    const DWORD count = image_.Word(row + 4);
    auto& items = items_[punctuationClass];
    items.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        const std::size_t item = list + std::size_t{i} * kIdiomItemBytes;
        items.push_back({image_.Text(image_.Word(item)), static_cast<LONG>(image_.Word(item + 4))});
    }
    loaded_[punctuationClass] = true;
}

const char* CompiledGrammaticalFormInterface::ListText(DWORD index) const
{
    return image_.Text(image_.Word(image_.GetHeader().formsList + 4 * std::size_t{index}));
}

bool CompiledGrammaticalFormInterface::Contains(const char* word)
{
    const std::string lower = MakeLowerA(word);
    DWORD first = 0;
    DWORD count = image_.GetHeader().formsCount;
    // Finds the first form that does not sort before the word. With 5 forms half is 2, and if form
    // 2 sorts before the word, first becomes 3 and count 2.
    while (count > 0) {
        const DWORD half = count / 2;
        if (CompareHeadwords(ListText(first + half), lower.c_str()) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // The form at first is not below the word, so the reversed comparison leaves only equality. An
    // empty list fails the range test before any form is read.
    return first < image_.GetHeader().formsCount && CompareHeadwords(lower.c_str(), ListText(first)) >= 0;
}

} // namespace enja
