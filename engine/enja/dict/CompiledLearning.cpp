/*
 * Keeps learned values by passing each request to the attached LearningStatsFile under a key made
 * from the FinePOS and the paraphrase. Operations hold lock_ while they use store_, whereas
 * IsLearningActive reads just the atomic flag and so does not wait for them. Changes also move one
 * counter shared by the whole process, so a caller that remembers an earlier count can tell that
 * values may have changed since.
 */
#include "engine/enja/dict/CompiledLearning.h"

#include "engine/enja/dict/LearningStatsFile.h"

#include <atomic>
#include <utility>

namespace enja {

namespace {

std::atomic<std::uint64_t> learnedValueChanges{0};

// Counted once the change is made, so that a reader that saw the count before it also
// sees the count move.
void CountChange() { learnedValueChanges.fetch_add(1, std::memory_order_acq_rel); }

} // namespace

// The acquire load pairs with the release half of the increment, so a thread that sees a new count
// also sees the writes made before it.
std::uint64_t CompiledLearningChanges() { return learnedValueChanges.load(std::memory_order_acquire); }

Dictionary_EX_70Compiled_LearningInterface_Helper::~Dictionary_EX_70Compiled_LearningInterface_Helper()
{
    // No lock is taken here, so no other thread may still be using the object. The file is
    // detached and not deleted because others may hold it too.
    if (store_)
        store_->Detach();
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::ForgetAllLearnedValues()
{
    std::lock_guard lock(lock_);
    if (store_)
        store_->Clear();
    // The count moves even when no file is attached, so a new count means that values may have
    // changed, not that they did.
    CountChange();
}

bool Dictionary_EX_70Compiled_LearningInterface_Helper::GetLearnedValue(const FinePOS_EX& finePOS,
                                                                         const Paraphrase_EX& paraphrase, float* value)
{
    std::lock_guard lock(lock_);
    if (!store_)
        return false;
    const auto found = store_->Find(MakeLearningKey(finePOS, paraphrase));
    // The caller's value is written only when one was found and is left untouched when the result
    // is false.
    if (found)
        *value = *found;
    return found.has_value();
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::ForgetLearnedValue(const FinePOS_EX& finePOS,
                                                                            const Paraphrase_EX& paraphrase)
{
    std::lock_guard lock(lock_);
    if (store_)
        store_->Erase(MakeLearningKey(finePOS, paraphrase));
    CountChange();
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::SetLearnedValue(const FinePOS_EX& finePOS,
                                                                         const Paraphrase_EX& paraphrase, float value)
{
    std::lock_guard lock(lock_);
    if (store_)
        store_->Set(MakeLearningKey(finePOS, paraphrase), value);
    CountChange();
}

bool Dictionary_EX_70Compiled_LearningInterface_Helper::HasLearnedValue(const FinePOS_EX& finePOS,
                                                                         const Paraphrase_EX& paraphrase)
{
    std::lock_guard lock(lock_);
    return store_ && store_->Find(MakeLearningKey(finePOS, paraphrase)).has_value();
}

bool Dictionary_EX_70Compiled_LearningInterface_Helper::IsLearningActive()
{
    // The answer may be out of date at once if another thread replaces the file, which is why the
    // other operations test store_ again under the lock.
    return attached_.load(std::memory_order_acquire);
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::SetLearningStore(const std::filesystem::path* file)
{
    Replace(file, nullptr);
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::SetLearningStoreForDictionary(const std::filesystem::path* file,
                                                                                       const Dictionary_EX& dictionary)
{
    Replace(file, &dictionary);
}

void Dictionary_EX_70Compiled_LearningInterface_Helper::Replace(const std::filesystem::path* file,
                                                                const Dictionary_EX* remap)
{
    std::lock_guard lock(lock_);
    // The old file goes before the new one is opened. If Attach throws, store_ is already null,
    // the flag is false and the detachment has been counted. A null file only detaches.
    if (store_) {
        // store_ is emptied before Detach is called, so the destructor cannot detach the same file
        // a second time.
        LearningStatsFile* attached = std::exchange(store_, nullptr);
        attached_.store(false, std::memory_order_release);
        attached->Detach();
        CountChange();
    }
    if (file) {
        store_ = LearningStatsFile::Attach(*file, remap);
        // Raised only once Attach has returned. Replacing one file by another therefore moves the
        // count twice, once for each half.
        attached_.store(true, std::memory_order_release);
        CountChange();
    }
}

} // namespace enja
