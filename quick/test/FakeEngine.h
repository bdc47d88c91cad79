// An engine for the quick translator's tests, served in the test's own apartment: it keeps
// the callbacks each StartTranslation hands it and writes what a test tells it to, through
// the same interfaces a real engine calls. Its background translations count their
// Terminate calls.
#pragma once

#include "common/services/test/TestPreferences.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"
#include "quick/test/Fixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quick::testing {

class FakeBackground final : public com::ComObject<FakeBackground, IBackgroundTranslation2> {
public:
    // Runs the hook (once) when asked for its interface, as a call served while the asking
    // program waits would.
    HRESULT QueryInterface(REFIID riid, void** object) override;
    IBackgroundTranslation2_METHODS
    int terminated = 0;
    // What get_Running answers (a failure as the object layer would give it).
    HRESULT runningResult = S_OK;
    std::function<void()> whileAsked;
    // Counted here too when set: the count outlives the object.
    int* terminations = nullptr;
};

// The callbacks of one translation as the engine holds them.
struct HeldTranslation {
    com::ComPtr<ITranslationSource> source;
    com::ComPtr<ITranslationSink> sink;
    com::ComPtr<IFancyTranslationSink> fancySink;
    com::ComPtr<ISimpleTranslationProgress> progress;
    com::ComPtr<FakeBackground> background;

    // Reads the source to its end; the pieces read, the empty one last.
    std::vector<std::u16string> ReadAll() const;
    // Writes one sentence with its words (ranges of its CR LF form); the sink's answer.
    HRESULT WriteSentence(const WrittenSentence& sentence, int consumed) const;
    HRESULT WriteCharacters(std::u16string_view text) const;
    HRESULT Done() const;
};

class FakeEngine final : public com::ComObject<FakeEngine, ITranslationEngine3> {
public:
    FakeEngine();
    // Also answers the interfaces its companions serve (the first that has one), as one
    // engine object serving more services would.
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ITranslationEngine3_METHODS

    std::vector<com::ComPtr<IUnknown>> companions;

    com::ComPtr<client::testing::TestPreferences> preferences;
    // What each new object of GetDefaultPreferences holds.
    std::map<std::u16string, std::u16string> defaults;
    // Whether those objects also keep themselves in a storage (IPersistStorage), and whether
    // they answer their change count.
    bool defaultsOfferStorage = false;
    bool defaultsCountChanges = false;
    com::ComPtr<IDispatch> errorInterface;
    std::vector<HeldTranslation> translations;
    // What the preferences said when each translation started.
    std::vector<std::pair<std::u16string, std::u16string>> markupAtStart;
    HRESULT startResult = S_OK;
};

} // namespace quick::testing
