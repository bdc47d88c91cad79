// What both engine objects share of their clients' objects: the preferences and the error
// object, read and replaced under one lock (an old object is let go after the lock), handed
// out with a reference added; a default preference set written in the engines' order; and
// the synchronous translation, a background run over in-memory objects waited for.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class EngineClientObjects {
public:
    com::ComPtr<IDispatch> Preferences() const;
    void SetPreferences(IDispatch* preferences);
    // The preferences, or, when none are set, the set `make` hands out (null when it fails),
    // kept unless preferences were set meanwhile.
    com::ComPtr<IDispatch> EnsurePreferences(const std::function<HRESULT(IDispatch** made)>& make);

    com::ComPtr<IDispatch> ErrorInterface() const;
    void SetErrorInterface(IDispatch* errorInterface);

private:
    // Replaces the held object; the old one is let go after the lock.
    void Replace(com::ComPtr<IDispatch>& held, IDispatch* object);

    mutable std::mutex lock_;
    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> errorInterface_;
};

// Hands `object` out through `out` with a reference added (null stays null).
HRESULT HandOut(const com::ComPtr<IDispatch>& object, IDispatch** out);

using NamedPreference = std::pair<std::u16string_view, std::u16string_view>;

// Writes a default set: the default dictionaries as "Dictionary_0" onwards, then the system
// dictionary and an empty name that ends the list, then the named preferences in their
// order. Throws the HRESULT of a value the set refuses.
void WriteDefaultPreferences(ITranslationPreferences2& set, const std::vector<std::u16string>& dictionaries,
                             std::u16string_view systemDictionary, std::span<const NamedPreference> named);

// Translates `sourceText` through a run that `begin` starts with an in-memory source, sink
// and progress object (a ComPtr to an object with WaitForOutcome), and waits for it: the
// text written, or the run's outcome thrown when it failed.
template <class Begin>
com::Bstr TranslateInMemory(BSTR sourceText, Begin&& begin)
{
    const auto source = MemoryTranslationSource::Create(
        sourceText == nullptr ? std::u16string() : std::u16string(sourceText, SysStringLen(sourceText)));
    const auto sink = MemoryTranslationSink::Create();
    base::Event done(base::Event::ResetMode::Auto);
    const auto progress = TranslationEngineProgress::Create(&done);
    const auto run = begin(source.Get(), sink.Get(), progress.Get());
    done.Wait();
    const HRESULT outcome = run->WaitForOutcome();
    if (FAILED(outcome))
        throw outcome;
    return com::Bstr(sink->Text());
}

} // namespace server
