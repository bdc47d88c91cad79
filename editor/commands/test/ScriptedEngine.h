// A translation engine for the workers' tests, served in the test process: each
// StartTranslation runs the test's script on a thread of its own in the multithreaded
// apartment, with the request's source, sink, progress and error objects as the engine
// gets them, and answers a request object whose Terminate is recorded and ends the
// script's waits and whose Running answers whether the script still runs, with the result
// the test sets. Optionally it produces translation contexts from the text its source
// hands out.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"
#include "platform/com/Storage.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace editor::testing {

// Registers the descriptions of the interfaces that the workers and this engine marshal.
void RegisterTranslationInterfaces();

class ScriptedEngine;

// What a script notes for the test: kept by the engine at once, in the order noted.
class ScriptNotes {
public:
    explicit ScriptNotes(ScriptedEngine& engine) : engine_(engine) {}
    void push_back(std::u16string note);

private:
    ScriptedEngine& engine_;
};

// What a script sees of one request and what it leaves for the test.
struct EngineSide {
    com::ComPtr<ITranslationSource> source;
    com::ComPtr<IPOSSettingTranslationSource> sentenceSource;
    com::ComPtr<ITranslationSink> sink;
    com::ComPtr<IFancyTranslationSink> fancySink;
    com::ComPtr<ISimpleTranslationProgress> progress;
    com::ComPtr<IDispatch> errors;
    com::ComPtr<IDispatch> context;
    base::Event& terminated;
    ScriptNotes seen;

    // Tells the test the script stopped and waits until the test resumes it or the request
    // is terminated; true when resumed.
    bool Pause();
    base::Event& paused;
    base::Event& resume;
};

class ScriptedRequest;

class ScriptedEngine final : public com::ComObject<ScriptedEngine, ITranslationEngine3, ITranslationContextProducer> {
public:
    ~ScriptedEngine() override;
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ITranslationEngine3_METHODS
    ITranslationContextProducer_METHODS

    // Set before a request starts.
    std::function<void(EngineSide&)> script;
    HRESULT runningResult = S_OK;
    HRESULT errorInterfaceResult = S_OK;
    // The context producer: served when set; HasContext answers hasContext; BuildContext
    // reads its source whole and answers a context holding that text.
    bool producesContexts = false;
    LONG hasContext = 1;
    // When set, BuildContext waits for it after its first read of the source.
    base::Event* buildGate = nullptr;
    // Set once BuildContext has read the first part of its source.
    base::Event firstPartRead{base::Event::ResetMode::Manual};

    // Ends every script's wait, as a terminated request does.
    void EndScripts();

    // How many scripts have ended; what they saw; how often a request was terminated.
    std::atomic<int> scriptsEnded{0};
    base::Event paused{base::Event::ResetMode::Manual};
    base::Event resume{base::Event::ResetMode::Auto};
    std::vector<std::u16string> Seen() const;
    std::atomic<int> starts{0};
    std::atomic<int> terminations{0};
    // Every text a context was built from, in order.
    std::vector<std::u16string> ContextTexts() const;

private:
    friend class ScriptedRequest;
    friend class ScriptNotes;
    mutable std::mutex lock_;
    // Each request's terminated event, in the order the requests came.
    std::vector<std::shared_ptr<base::Event>> terminated_;
    bool ending_ = false;
    std::vector<std::u16string> seen_;
    std::vector<std::u16string> contextTexts_;
    std::vector<std::thread> scripts_;
    IStream* errorStream_ = nullptr;
};

// The context an engine of these tests builds: the text it was built from.
class ScriptedContext final
    : public com::ComObject<ScriptedContext, ITranslationContext, IStringArrayTranslationContext> {
public:
    explicit ScriptedContext(std::u16string text) : text(std::move(text)) {}
    IStringArrayTranslationContext_METHODS
    std::u16string text;
};

// The text of a context of these tests (through a proxy too), or "" for another object.
std::u16string ContextText(IDispatch* context);

} // namespace editor::testing
