// The document's part in the companion windows: each is told this document's engine when
// its window is activated and lets go of it when the window is left. Every step swallows
// its failures, so that a companion program that has gone away or refuses a call leaves its
// window as it was and the activation goes on.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/ForegroundWindow.h"
#include "editor/commands/RetraceWindowManager.h"
#include "editor/document/CompanionHooks.h"

#include "editor/commands/SideWindowCommands.h"

#include "client/engine/EngineConfigList.h"

#include <optional>

namespace editor {

namespace {

// The pair that translates back: "Japanese to English" for an English-to-Japanese engine.
std::string ReversePair(const client::TranslationEngineSpecificationRef& spec)
{
    return spec.GetTargetLanguage(client::kNarrow) + " to " + spec.GetSourceLanguage(client::kNarrow);
}

} // namespace

void TranslatorAssistantDoc::SyncCompanionWindows(bool activate)
{
    std::optional<ForegroundWindow> foreground;
    if (activate)
        foreground.emplace();
    SyncRetraceWindow(activate, false, false);
    if (foreground)
        foreground->Restore();
}

void TranslatorAssistantDoc::SyncRetraceWindow(bool activate, bool force, bool restoreForeground)
{
    if (!activate) {
        if (RetraceWindowManager::Exists())
            RetraceWindowManager::Instance().SetContext(nullptr, nullptr, nullptr);
        return;
    }
    if (!RetraceWindowManager::Exists() && !force)
        return;
    const ForegroundWindow foreground;
    try {
        const std::string reverse = ReversePair(GetEngineSpecification());
        const client::TranslationEngineSpecificationRef reverseSpec = client::GetEngineSpecificationForLanguagePair(reverse);
        if (reverseSpec.IsEmpty()) {
            RetraceWindowManager::Instance().SetContext(nullptr, nullptr, nullptr);
        } else {
            // A suite of its own for the reverse engine, which writes nothing into the
            // editor's preferences: its engine started, then given the style the document
            // names for that pair.
            TAEngineSuiteOwner owner;
            owner.noAutomaticEngine = true;
            owner.Suite() = client::TranslationEngineObjectSuite(reverseSpec);
            const com::ComPtr<IDispatch> engine = owner.Suite().GetTranslationEngine();
            owner.ApplyOptionPreferences(reverseSpec, reverse, GetCurrentOptionName(reverse));
            const com::ComPtr<IDispatch> preferences = owner.Suite().EnsurePreferences();
            RetraceWindowManager::Instance().SetContext(engine.Get(), preferences.Get(), reverseSpec.Dispatch());
        }
    } catch (...) {
        return;
    }
    if (restoreForeground)
        foreground.Restore();
}

void InstallCompanionHooks()
{
    CompanionHooks& hooks = GetCompanionHooks();
    hooks.retraceWindow = {[] { return RetraceWindowManager::Exists(); }, [] { return RetraceWindowManager::IsVisible(); },
                           [] { RetraceWindowManager::Destroy(); }};
    hooks.syncCompanionWindows = [](TranslatorAssistantDoc& document, bool activate) {
        document.SyncCompanionWindows(activate);
    };
}

} // namespace editor
