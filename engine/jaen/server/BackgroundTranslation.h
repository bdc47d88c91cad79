// One translation of the Japanese-to-English engine on a worker thread of its own. Start
// hands the client's objects to the worker, which uses them directly (the server lives in
// the multithreaded apartment): plain text goes sentence by sentence through the translate
// helper, text with "HTML" or "SGML" switched on through the markup chain. Any failure is
// reported once through the client's error object; the worker ends by calling the progress
// object's Done with 1 however the run ended, and records that outcome. Terminate and the
// last release stop the run, also before its chain is installed; the last release waits
// (the shared background run).
#pragma once

#include "engine/jaen/pipeline/TranslationChain.h"
#include "engine/server/BackgroundRun.h"

#include <atomic>

namespace jaen {

// The record of one started translation, shared by the object and its worker.
class BackgroundRun : public server::BackgroundRunRecord<SGMLTranslationChainHelper> {
public:
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> source;
    com::ComPtr<IDispatch> sink;
    com::ComPtr<ISimpleTranslationProgress> progress;
    com::ComPtr<IDispatch> errorInterface;
    com::ComPtr<IDispatch> startContext;
    std::atomic<INT> charactersProcessed{0};

    // The worker's body.
    DWORD Work();

private:
    void TranslateMarkup();
    void TranslatePlain();
};

class BackgroundTranslation final : public server::BackgroundTranslationObject<BackgroundTranslation, BackgroundRun> {
public:
    HRESULT Start(IDispatch* TranslationPreferences, IDispatch* translationSource, IDispatch* translationSink,
                  IDispatch* translationProgress, IDispatch* ErrorInterface, IDispatch* startContext) override;
    HRESULT get_Progress(INT* pVal) override;

private:
    friend ObjectBase;
    BackgroundTranslation() = default;
    ~BackgroundTranslation() override = default;
};

} // namespace jaen
