// The locator object that a client holds: its own list of the installed engines, read from
// the registry at the first query and again at the first query after a change under the
// TranslationEngines key (which a watcher thread of its own notices, the key's making and
// deletion included), and the questions
// about language pairs, languages and engines that it answers from a copy of that list,
// with the offers of wildcard engines merged in when a query allows them.
#pragma once

#include "common/prefs/RegistryKeyWatcher.h"
#include "engine/server/ServerLock.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "locator/WildCardEngines.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace locator {

class TranslationEngineSpecification;

// Makes the interfaces the locator's objects serve and call known to the object layer's
// marshalling: its own, and those every engine serves and is reached through.
void RegisterLocatorInterfaces();

class TranslationEngineLocator final
    : public com::ComObject<TranslationEngineLocator, ITranslationEngineLocator3, ISupportErrorInfo>,
      private client::RegistryKeyWatcher::Notifier {
public:
    ITranslationEngineLocator3_METHODS
    ISupportErrorInfo_METHODS

    // A copy of the engine list, reloaded first when it is marked as changed, with the
    // wildcard engines' offers merged in when `allowWildCards` is set. S_OK, or the failure
    // of the wildcard merge.
    HRESULT GetEngineList(bool allowWildCards, SpecificationList& engines);
    // Marks the list as changed; the watcher calls it on its own thread.
    void NoteEnginesChanged();

    // How often the list has been read from the registry.
    ULONG ReloadCount() const { return reloads_.load(std::memory_order_acquire); }
    // Whether a watcher runs for this object (none when its thread could not start).
    bool IsWatching() const { return watcher_ != nullptr; }
    // Set at every change the watcher notices.
    base::Event& ChangeNoticed() { return changeNoticed_; }

private:
    friend class com::ComObject<TranslationEngineLocator, ITranslationEngineLocator3, ISupportErrorInfo>;
    TranslationEngineLocator();
    ~TranslationEngineLocator() override;

    void NoteKeyChanged() override { NoteEnginesChanged(); }
    void ReloadIfChanged(); // with lock_ held
    SpecificationList CopyEngineList(std::vector<std::string>* wildCardProgIDs);
    // The registry's engines when `found` accepts them, otherwise the list with the wildcard
    // engines' offers: the name queries ask wildcard engines only when nothing matched.
    HRESULT EngineListOrWildCards(const std::function<bool(const SpecificationList&)>& found,
                                  SpecificationList& engines);
    // The list a query with that allowWildCards argument works on, as a function.
    std::function<HRESULT(SpecificationList&)> ListOf(LONG allowWildCards);

    server::ServerLockHolder serverLock_;
    std::mutex lock_;
    std::vector<com::ComPtr<TranslationEngineSpecification>> engines_;
    std::vector<std::string> wildCardProgIDs_;
    std::atomic<bool> changed_{true};
    std::atomic<ULONG> reloads_{0};
    base::Event changeNoticed_{base::Event::ResetMode::Auto};
    std::unique_ptr<client::RegistryKeyWatcher> watcher_;
};

} // namespace locator
