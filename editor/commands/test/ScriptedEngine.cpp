/*
 * Runs a test's script as the background work of a translation engine. StartTranslation marshals
 * the caller's objects into streams on the calling thread, and a new thread unmarshals them, wraps
 * them in an EngineSide and hands that to the script. The request object it returns shares two
 * events with that thread: one tells the script to stop, the other tells the caller that it has.
 * Notes, context texts, the pending error object and the list of stop events are guarded by one
 * lock. BuildContext stands apart from the scripts and reads its source on the calling thread.
 */
#include "editor/commands/test/ScriptedEngine.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <utility>

namespace editor::testing {
namespace {

// The result of QueryInterface is dropped, so a null object and a refused interface both come back
// as an empty pointer, which the caller has to test.
template <class T>
com::ComPtr<T> FaceOf(IUnknown* object, REFIID iid)
{
    com::ComPtr<T> face;
    if (object != nullptr)
        object->QueryInterface(iid, face.ReleaseAndGetVoidAddress());
    return face;
}

// Must run on the thread that may use the object. The stream carries one marshalled reference, to
// be taken out once by Unmarshalled; a null stream stands for a null object.
IStream* MarshalledOrNull(IDispatch* object)
{
    IStream* stream = nullptr;
    if (object != nullptr)
        CoMarshalInterThreadInterfaceInStream(IID_IDispatch, object, &stream);
    return stream;
}

// Consumes the stream, which must not be touched afterwards. Runs on the thread that will use the
// object, after that thread has entered its apartment.
com::ComPtr<IDispatch> Unmarshalled(IStream* stream)
{
    com::ComPtr<IDispatch> object;
    if (stream != nullptr)
        CoGetInterfaceAndReleaseStream(stream, IID_IDispatch, object.ReleaseAndGetVoidAddress());
    return object;
}

// A failed read ends the text just as an empty part does, so the caller gets what was read up to
// then and no error.
std::u16string ReadWhole(ITranslationSource& source)
{
    std::u16string text;
    for (;;) {
        com::Bstr part;
        if (FAILED(source.ReadCharacters(part.ReleaseAndGetAddressOf())) || part.View().empty())
            return text;
        text += part.View();
    }
}

} // namespace

void RegisterTranslationInterfaces()
{
    for (const com::InterfaceDescription* description :
         {&ITranslationEngine3::Description, &IBackgroundTranslation2::Description, &ITranslationSource::Description,
          &IPOSSettingTranslationSource::Description, &ITranslationSink::Description,
          &IFancyTranslationSink::Description, &ISimpleTranslationProgress::Description,
          &ITranslationError::Description, &ITranslationContextProducer::Description,
          &ITranslationContext::Description, &IStringArrayTranslationContext::Description,
          &ITranslationPreferences2::Description})
        com::RegisterInterfaceDescription(*description);
}

// Takes the engine's lock, so it must not be called by code that already holds it. The note is
// visible to Seen() while the script is still running.
void ScriptNotes::push_back(std::u16string note)
{
    std::lock_guard guard(engine_.lock_);
    engine_.seen_.push_back(std::move(note));
}

bool EngineSide::Pause()
{
    // The paused event is manual and stays set until the test resets it, while resume is
    // automatic, so one Set lets one Pause through. The order in the wait list matters: resume is
    // at index 0, so WAIT_OBJECT_0 means resumed and the terminated event gives false.
    paused.Set();
    return base::Event::WaitForAny({&resume, &terminated}, INFINITE) == WAIT_OBJECT_0;
}

// The caller's handle on one running script. It holds a reference to the engine, so the engine
// outlives it, and it shares ownership of both events with the script's thread, so either side may
// go first.
class ScriptedRequest final : public com::ComObject<ScriptedRequest, IBackgroundTranslation2> {
public:
    ScriptedRequest(ScriptedEngine* engine, std::shared_ptr<base::Event> terminated, std::shared_ptr<base::Event> ended)
        : engine_(engine), terminated_(std::move(terminated)), ended_(std::move(ended))
    {
    }
    HRESULT Terminate() override
    {
        ++engine_->terminations;
        terminated_->Set();
        return S_OK;
    }
    HRESULT get_Progress(INT* value) override
    {
        *value = 0;
        return S_OK;
    }
    HRESULT get_Running(LONG* value) override
    {
        *value = ended_->IsSet() ? 0 : 1;
        // The value is filled in before this result is returned, even when the test has chosen a
        // failure.
        return engine_->runningResult;
    }
    HRESULT Start(IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch*) override { return E_NOTIMPL; }
    HRESULT get_TranslationContextResult(IDispatch** context) override
    {
        *context = nullptr;
        return S_OK;
    }

private:
    com::ComPtr<ScriptedEngine> engine_;
    std::shared_ptr<base::Event> terminated_;
    std::shared_ptr<base::Event> ended_;
};

// The threads use the engine through a plain pointer, so they have to be joined before its members
// go. EndScripts comes first because a script waiting in Pause would otherwise never return; the
// join is made without the lock, which a script needs for its notes. A script must return once its
// terminated event is set, or the join waits forever.
ScriptedEngine::~ScriptedEngine()
{
    if (errorStream_ != nullptr)
        errorStream_->Release();
    EndScripts();
    for (std::thread& thread : scripts_)
        thread.join();
}

void ScriptedEngine::EndScripts()
{
    std::lock_guard guard(lock_);
    // Set under the lock that StartTranslation also takes, so no request slips between: an earlier
    // one is in the list below, and a later one is created with its terminated event already set.
    ending_ = true;
    for (const std::shared_ptr<base::Event>& terminated : terminated_)
        terminated->Set();
}

HRESULT ScriptedEngine::QueryInterface(REFIID riid, void** object)
{
    // Hides an interface the class does implement, so a caller sees an engine without contexts
    // unless the test sets producesContexts.
    if (riid == IID_ITranslationContextProducer && !producesContexts) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT ScriptedEngine::get_TranslationEngineSpecification(IDispatch** spec)
{
    *spec = nullptr;
    return E_NOTIMPL;
}
HRESULT ScriptedEngine::ShallowClone(IDispatch**) { return E_NOTIMPL; }
HRESULT ScriptedEngine::get_Preferences(IDispatch** prefs)
{
    *prefs = nullptr;
    return E_NOTIMPL;
}
HRESULT ScriptedEngine::put_Preferences(IDispatch*) { return E_NOTIMPL; }
HRESULT ScriptedEngine::get_ErrorInterface(IDispatch** errors)
{
    *errors = nullptr;
    return E_NOTIMPL;
}
HRESULT ScriptedEngine::put_ErrorInterface(IDispatch* value)
{
    std::lock_guard guard(lock_);
    // Noted before the scripted failure is considered, so the test sees the attempt even when it
    // is refused. A refusal leaves the previously stored object in place.
    seen_.push_back(value != nullptr ? u"error interface" : u"no error interface");
    if (FAILED(errorInterfaceResult))
        return errorInterfaceResult;
    if (errorStream_ != nullptr)
        errorStream_->Release();
    // Marshalled now, on the caller's thread, because the script will use it from another
    // apartment. It waits here for the next StartTranslation; a second call before that replaces
    // it.
    errorStream_ = MarshalledOrNull(value);
    return S_OK;
}
HRESULT ScriptedEngine::GetDefaultPreferences(IDispatch** prefs)
{
    *prefs = nullptr;
    return E_NOTIMPL;
}
HRESULT ScriptedEngine::Translate(BSTR, BSTR*) { return E_NOTIMPL; }
HRESULT ScriptedEngine::TranslateOneSentence(BSTR, BSTR*) { return E_NOTIMPL; }

HRESULT ScriptedEngine::StartTranslation(IDispatch* translationSource, IDispatch* translationSink,
                                         IDispatch* translationProgress, IDispatch* startContext,
                                         IDispatch** backgroundTranslation)
{
    ++starts;
    // Held to the end of the call, since the event list, the pending error stream and the thread
    // list all change here.
    std::lock_guard guard(lock_);
    auto terminated = std::make_shared<base::Event>(base::Event::ResetMode::Manual, ending_);
    terminated_.push_back(terminated);
    auto ended = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    // The exchange gives the error object to this request alone: a following request gets null
    // unless put_ErrorInterface is called again. Positions are source, sink, progress, context,
    // errors.
    IStream* streams[] = {MarshalledOrNull(translationSource), MarshalledOrNull(translationSink),
                          MarshalledOrNull(translationProgress), MarshalledOrNull(startContext),
                          std::exchange(errorStream_, nullptr)};
    scripts_.emplace_back([this, streams, terminated, ended] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            // This inner block makes the proxies go out of scope before CoUninitialize, which must
            // not run while they are still held.
            const com::ComPtr<IDispatch> source = Unmarshalled(streams[0]);
            const com::ComPtr<IDispatch> sink = Unmarshalled(streams[1]);
            const com::ComPtr<IDispatch> progress = Unmarshalled(streams[2]);
            // The fields are filled by position, and errors come before context in the struct, so
            // stream 4 is read ahead of stream 3.
            EngineSide side{FaceOf<ITranslationSource>(source.Get(), IID_ITranslationSource),
                            FaceOf<IPOSSettingTranslationSource>(source.Get(), IID_IPOSSettingTranslationSource),
                            FaceOf<ITranslationSink>(sink.Get(), IID_ITranslationSink),
                            FaceOf<IFancyTranslationSink>(sink.Get(), IID_IFancyTranslationSink),
                            FaceOf<ISimpleTranslationProgress>(progress.Get(), IID_ISimpleTranslationProgress),
                            Unmarshalled(streams[4]),
                            Unmarshalled(streams[3]),
                            *terminated,
                            ScriptNotes(*this),
                            paused,
                            resume};
            if (script)
                script(side);
        }
        // Set only after the block has released its objects, so a Running of 0 tells that the
        // script has returned. The count of ended scripts rises last, once the thread has left
        // COM.
        ended->Set();
        CoUninitialize();
        ++scriptsEnded;
    });
    *backgroundTranslation = static_cast<IBackgroundTranslation2*>(ScriptedRequest::Create(this, terminated, ended).Detach());
    return S_OK;
}

std::vector<std::u16string> ScriptedEngine::Seen() const
{
    std::lock_guard guard(lock_);
    return seen_;
}

std::vector<std::u16string> ScriptedEngine::ContextTexts() const
{
    std::lock_guard guard(lock_);
    return contextTexts_;
}

HRESULT ScriptedEngine::HasContext(LONG* result)
{
    *result = hasContext;
    return S_OK;
}

HRESULT ScriptedEngine::BuildContext(IDispatch*, IDispatch* translationSource, IDispatch** resultContext)
{
    *resultContext = nullptr;
    const com::ComPtr<ITranslationSource> source = FaceOf<ITranslationSource>(translationSource, IID_ITranslationSource);
    if (!source)
        return E_INVALIDARG;
    com::Bstr first;
    if (FAILED(source->ReadCharacters(first.ReleaseAndGetAddressOf())))
        return E_FAIL;
    // Announced before the gate, so a test can wait for this event, change something while the
    // build is held, and then open the gate.
    firstPartRead.Set();
    if (buildGate != nullptr)
        buildGate->Wait();
    std::u16string text(first.View());
    // An empty first part already means the end of the source, so it is not read again.
    if (!text.empty())
        text += ReadWhole(*source);
    {
        // The lock covers only the append; reading the source and waiting at the gate happen
        // without it, so Seen and ContextTexts stay usable meanwhile.
        std::lock_guard guard(lock_);
        contextTexts_.push_back(text);
    }
    com::ComPtr<ScriptedContext> context = ScriptedContext::Create(std::move(text));
    *resultContext = static_cast<ITranslationContext*>(context.Detach());
    return S_OK;
}

HRESULT ScriptedContext::GetStringCount(UINT* count)
{
    *count = 1;
    return S_OK;
}

HRESULT ScriptedContext::GetString(UINT, BSTR* value)
{
    // The index is ignored: the count is 1 and any index answers the same text.
    return com::Bstr(text).CopyTo(value);
}

std::u16string ContextText(IDispatch* context)
{
    const com::ComPtr<IStringArrayTranslationContext> strings =
        FaceOf<IStringArrayTranslationContext>(context, IID_IStringArrayTranslationContext);
    com::Bstr text;
    if (!strings || FAILED(strings->GetString(0, text.ReleaseAndGetAddressOf())))
        return {};
    return std::u16string(text.View());
}

} // namespace editor::testing
