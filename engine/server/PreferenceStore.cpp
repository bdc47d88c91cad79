#include "engine/server/PreferenceStore.h"

namespace server {

std::optional<std::u16string> PreferenceStore::Get(std::u16string_view name) const
{
    std::lock_guard guard(lock_);
    const auto found = values_.find(std::u16string(name));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

HRESULT PreferenceStore::Put(std::u16string_view name, std::u16string_view value)
{
    if (name.size() > kMaxPreferenceLength || value.size() > kMaxPreferenceLength)
        return E_INVALIDARG;
    std::lock_guard guard(lock_);
    auto [place, inserted] = values_.try_emplace(std::u16string(name), value);
    if (!inserted) {
        if (place->second == value)
            return S_OK;
        place->second = value;
    }
    CountChange();
    return S_OK;
}

bool PreferenceStore::Clear(std::u16string_view name)
{
    std::lock_guard guard(lock_);
    if (values_.erase(std::u16string(name)) == 0)
        return false;
    CountChange();
    return true;
}

void PreferenceStore::ClearAll()
{
    std::lock_guard guard(lock_);
    if (values_.empty())
        return;
    values_.clear();
    CountChange();
}

std::vector<std::u16string> PreferenceStore::Names() const
{
    std::lock_guard guard(lock_);
    std::vector<std::u16string> names;
    names.reserve(values_.size());
    for (const auto& pair : values_)
        names.push_back(pair.first);
    return names;
}

PreferenceMap PreferenceStore::Values() const
{
    std::lock_guard guard(lock_);
    return values_;
}

ULONG PreferenceStore::ChangeCount() const
{
    std::lock_guard guard(lock_);
    return changeCount_;
}

void PreferenceStore::IncrementChangeCount()
{
    std::lock_guard guard(lock_);
    CountChange();
}

bool PreferenceStore::IsDirty() const
{
    std::lock_guard guard(lock_);
    return dirty_;
}

void PreferenceStore::ClearDirty()
{
    std::lock_guard guard(lock_);
    dirty_ = false;
}

HRESULT PreferenceStore::Save(IStream* stream, bool clearDirty)
{
    // The stream may be another process's: it is written without the lock held.
    PreferenceMap values;
    ULONG savedCount = 0;
    {
        std::lock_guard guard(lock_);
        values = values_;
        savedCount = changeCount_;
    }
    const HRESULT hr = SavePreferenceRecord(stream, values);
    if (SUCCEEDED(hr) && clearDirty) {
        std::lock_guard guard(lock_);
        if (changeCount_ == savedCount)
            dirty_ = false;
    }
    return hr;
}

HRESULT PreferenceStore::Load(IStream* stream, bool countChange)
{
    PreferenceMap loaded;
    const HRESULT hr = LoadPreferenceRecord(stream, loaded);
    if (FAILED(hr))
        return hr;
    std::lock_guard guard(lock_);
    values_ = std::move(loaded);
    if (countChange)
        CountChange();
    return S_OK;
}

void PreferenceStore::CountChange()
{
    ++changeCount_;
    dirty_ = true;
}

} // namespace server
