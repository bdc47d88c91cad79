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
    // Holds the client's objects for the worker, which uses them directly.
    void Take(const server::RunObjects& objects);
    // The characters the run has consumed.
    HRESULT Progress(INT* consumed);

    // The worker's body.
    DWORD Work();

private:
    void TranslateMarkup();
    void TranslatePlain();

    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> source_;
    com::ComPtr<IDispatch> sink_;
    com::ComPtr<ISimpleTranslationProgress> progress_;
    com::ComPtr<IDispatch> errorInterface_;
    com::ComPtr<IDispatch> startContext_;
    std::atomic<INT> charactersProcessed_{0};
};

using BackgroundTranslation = server::BackgroundTranslation<BackgroundRun>;

} // namespace jaen
