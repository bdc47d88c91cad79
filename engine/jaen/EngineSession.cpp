/*
 * Gives each session a serial number, which the shared wrapper remembers as the owner of its
 * current preferences. Wrapper() compares the two and applies this session's preferences again
 * when they differ. The lock is entered in the constructor and left in the destructor, so a
 * session must end on the thread that made it.
 */
#include "engine/jaen/EngineSession.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/interfaces/TranslationInterfaces.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace jaen {
namespace {

base::CriticalSection& EngineLock()
{
    static base::CriticalSection lock;
    return lock;
}

// Guarded by the engine lock.
std::unique_ptr<RerurivEngineWrapper> wrapper;
// Atomic because a serial is drawn before the lock is entered. The first one is 1, which leaves 0
// to mean that no session's preferences are applied.
std::atomic<std::uint64_t> lastSerial{0};

bool IsAllAscii(std::u16string_view text)
{
    for (char16_t c : text)
        if (c >= 128)
            return false;
    return true;
}

} // namespace

EngineSession::EngineSession(IUnknown* preferences, std::int32_t, bool skipExtras)
    : skipExtras_(skipExtras), serial_(++lastSerial)
{
    com::ComPtr<ITranslationPreferences2> checked;
    if (!preferences ||
        FAILED(preferences->QueryInterface(com::IidOf<ITranslationPreferences2>(), checked.ReleaseAndGetVoidAddress())))
        throw HRESULT(E_NOINTERFACE);
    preferences_ = preferences;
    EngineLock().Enter();
    try {
        if (!wrapper)
            wrapper = std::make_unique<RerurivEngineWrapper>(preferences);
        Wrapper();
    } catch (...) {
        // No destructor runs for a constructor that throws, so the lock has to be left here.
        EngineLock().Leave();
        throw;
    }
}

EngineSession::~EngineSession()
{
    // The wrapper may be gone if ShutdownRerurivEngine ran on this thread during the session.
    if (wrapper)
        wrapper->ClearRules();
    EngineLock().Leave();
}

RerurivEngineWrapper& EngineSession::Wrapper()
{
    base::CriticalSectionLock engine(EngineLock());
    if (wrapper->AppliedBy() != serial_) {
        // Cleared first so that, if ApplyPreferences throws halfway, no serial matches and the
        // next call applies everything again.
        wrapper->SetAppliedBy(0);
        wrapper->ApplyPreferences(preferences_.Get(), skipExtras_);
        wrapper->SetAppliedBy(serial_);
    }
    return *wrapper;
}

void EngineSession::TranslateSentence(std::u16string_view source, std::u16string& target,
                                      std::vector<client::DictSourceEntry>& entries)
{
    base::CriticalSectionLock engine(EngineLock());
    if (source.empty() || IsAllAscii(source)) {
        target = source;
        return;
    }
    const client::ITranslationPreferences2Helper preferences(preferences_.Get());
    // Text that is no number counts as 0, so fuzzy matching is then off: "1" with "70" gives 70,
    // "0" with "70" gives 0.
    const std::int32_t strength = std::atoi(preferences.GetPreference("UseFuzzy").c_str()) != 0
                                      ? std::atoi(preferences.GetPreference("FuzzyStrength").c_str())
                                      : 0;
    target = Wrapper().Translate(source, entries, strength);
}

std::u16string EngineSession::GetFirstSentence(std::u16string_view text)
{
    base::CriticalSectionLock engine(EngineLock());
    return Wrapper().GetFirstSentence(text);
}

void ShutdownRerurivEngine()
{
    base::CriticalSectionLock engine(EngineLock());
    if (!wrapper)
        return;
    wrapper->Terminate();
    wrapper.reset();
}

} // namespace jaen
