/*
 * Serves calls from other threads and processes that exercise callbacks, marshalling, error
 * information and the running-object table, and supplies the sink that such calls reach back to.
 * CallSink calls the sink's Ping, which calls CallSink again with a smaller depth, so the two nest
 * until the depth is used up. Each service holds one lock on its module from construction to
 * destruction, and the one whose unlock brings the count to zero runs the callback. Keep stores
 * one object that Kept and MarshalKept then hand out. Registering and finding a running object
 * build the same composed moniker from a path, which is what makes them meet.
 */
#include "platform/com/test/TestService.h"

#include "platform/base/Event.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ExportTable.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/test/SampleCalculator.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// The kernel's number for the thread, which also tells apart threads of different processes, as
// the first thread of each would not be by a per-process count.
long CurrentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

TestService::TestService(com::Module& module, std::function<void()> released)
    : module_(module), released_(std::move(released))
{
    module_.Lock();
}

TestService::~TestService()
{
    // Let go here, not with the other members after this body, so that the kept object is already
    // released when released_ runs.
    kept_.Reset();
    // Unlock gives the count that remains: with two services alive, the first to go gets 1 and
    // stays silent, the second gets 0 and runs the callback. An empty callback is skipped.
    if (module_.Unlock() == 0 && released_)
        released_();
}

HRESULT TestService::ProcessId(LONG* pid)
{
    *pid = static_cast<LONG>(::getpid());
    return S_OK;
}

HRESULT TestService::ThreadId(LONG* tid)
{
    *tid = CurrentThreadId();
    return S_OK;
}

HRESULT TestService::Echo(BSTR text, BSTR* result)
{
    // A null text is answered with null and S_FALSE, which sets it apart from an empty one. Other
    // texts are copied by byte length, so embedded nulls and an odd number of bytes survive.
    if (text == nullptr) {
        *result = nullptr;
        return S_FALSE;
    }
    *result = SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text));
    return S_OK;
}

HRESULT TestService::Pause(LONG milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return S_OK;
}

// The ping tells the caller that this call has been entered, so it can end the process knowing
// that a call is under way. A ping that fails returns at once instead of blocking.
HRESULT TestService::Hold(IDispatch* entered)
{
    com::ComPtr<ITestSink> sink;
    if (entered == nullptr || FAILED(entered->QueryInterface(IID_ITestSink, sink.ReleaseAndGetVoidAddress())))
        return E_NOINTERFACE;
    LONG ignored = 0;
    const HRESULT hr = sink->Ping(this, 1, &ignored);
    if (FAILED(hr))
        return hr;
    // Held until the caller ends this process; the bound only keeps a forgotten server
    // from running on, and a return from here shows as S_OK, never as a failure.
    base::Event never(base::Event::ResetMode::Manual);
    // Nothing sets this event, so the wait lasts its full 60 seconds.
    never.Wait(60000);
    return S_OK;
}

HRESULT TestService::CallSink(IDispatch* sink, LONG depth, LONG* result)
{
    com::ComPtr<ITestSink> typed;
    if (sink == nullptr || FAILED(sink->QueryInterface(IID_ITestSink, typed.ReleaseAndGetVoidAddress())))
        return E_NOINTERFACE;
    return typed->Ping(this, depth, result);
}

// Returns without waiting for the ping. The lambda holds its own reference to the sink, which
// therefore outlives this call, and the thread must enter COM itself before it uses it.
HRESULT TestService::PingLater(IDispatch* sink)
{
    com::ComPtr<ITestSink> typed;
    if (sink == nullptr || FAILED(sink->QueryInterface(IID_ITestSink, typed.ReleaseAndGetVoidAddress())))
        return E_NOINTERFACE;
    std::thread([typed]() mutable {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        LONG ignored = 0;
        typed->Ping(nullptr, 1, &ignored);
        // Released before CoUninitialize, since an interface must not be released after its thread
        // has left COM.
        typed.Reset();
        CoUninitialize();
    }).detach();
    return S_OK;
}

HRESULT TestService::Keep(IUnknown* object)
{
    kept_ = object;
    return S_OK;
}

HRESULT TestService::Kept(IUnknown** object) { return kept_.CopyTo(object); }

HRESULT TestService::MarshalKept(BSTR* data)
{
    // The marshalled bytes, one to a character.
    com::ComPtr<IStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr))
        hr = CoMarshalInterface(stream.Get(), IID_IUnknown, kept_.Get(), MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL);
    // Marshalling leaves the position behind the last byte; without going back to the start, the
    // loop below would read nothing.
    if (SUCCEEDED(hr))
        hr = stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    std::u16string text;
    unsigned char byte = 0;
    ULONG read = 0;
    // Each byte becomes one character of the same value, 0x00 to 0xFF. Zero bytes are kept, as the
    // text is later allocated by its length and not up to a terminator.
    while (SUCCEEDED(hr) && SUCCEEDED(stream->Read(&byte, 1, &read)) && read == 1)
        text.push_back(byte);
    if (FAILED(hr))
        return hr;
    *data = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

HRESULT TestService::AwaitConnectionsEnded(LONG count, LONG* ended)
{
    constexpr std::chrono::milliseconds kGuard{10000};
    *ended = static_cast<LONG>(com::detail::AwaitConnectionsEnded(static_cast<std::uint64_t>(count), kGuard));
    return S_OK;
}

// Only a local server is accepted, so the object comes from another process and not from a library
// loaded into this one.
HRESULT TestService::CreateRemote(BSTR clsidText, IUnknown** object)
{
    const auto clsid = com::ParseGuid(std::u16string_view(clsidText, SysStringLen(clsidText)));
    if (!clsid)
        return E_INVALIDARG;
    return CoCreateInstance(*clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(object));
}

HRESULT TestService::Calculator(ISampleCalculator** calculator)
{
    // The reference that QueryInterface adds keeps the new object alive once the temporary pointer
    // goes at the end of this statement.
    return SampleCalculator::Create()->QueryInterface(IID_ISampleCalculator, reinterpret_cast<void**>(calculator));
}

HRESULT TestService::LiveObjects(LONG* count)
{
    *count = module_.LockCount();
    return S_OK;
}

HRESULT TestService::Copy(VARIANT value, VARIANT* copy)
{
    // The caller's VARIANT may hold anything, and VariantCopy clears its destination first:
    // uninitialised, it could free a stray pointer.
    VariantInit(copy);
    return VariantCopy(copy, &value);
}

// The error information belongs to the calling thread and is set just before the return. If it
// cannot be made, the code is still returned, only without a description.
HRESULT TestService::Fail(LONG code)
{
    com::ComPtr<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf()))) {
        create->SetSource(const_cast<LPOLESTR>(u"Test.Service"));
        create->SetDescription(const_cast<LPOLESTR>(u"failed as asked"));
        create->SetGUID(IID_ITestService);
        com::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.As(&info)))
            SetErrorInfo(0, info.Get());
    }
    return static_cast<HRESULT>(code);
}

// COM promises one fixed pointer per object only for IUnknown, so both sides are asked for it
// before they are compared. Two nulls count as the same; a null and an object do not.
HRESULT TestService::Same(IUnknown* first, IUnknown* second, VARIANT_BOOL* same)
{
    com::ComPtr<IUnknown> a, b;
    if (first != nullptr)
        first->QueryInterface(IID_IUnknown, a.ReleaseAndGetVoidAddress());
    if (second != nullptr)
        second->QueryInterface(IID_IUnknown, b.ReleaseAndGetVoidAddress());
    *same = a == b ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT TestService::RegisterRunning(BSTR path, LONG flags, LONG* cookie)
{
    com::ComPtr<IRunningObjectTable> table;
    HRESULT hr = GetRunningObjectTable(0, table.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, std::u16string(path, SysStringLen(path)));
    // Starts at zero so that the cookie has a defined value even when Register fails.
    DWORD registered = 0;
    hr = table->Register(static_cast<DWORD>(flags), ControllingUnknown(), name.Get(), &registered);
    *cookie = static_cast<LONG>(registered);
    return hr;
}

HRESULT TestService::RevokeRunning(LONG cookie)
{
    com::ComPtr<IRunningObjectTable> table;
    HRESULT hr = GetRunningObjectTable(0, table.ReleaseAndGetAddressOf());
    return SUCCEEDED(hr) ? table->Revoke(static_cast<DWORD>(cookie)) : hr;
}

HRESULT TestService::FindRunning(BSTR path, IUnknown** object)
{
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, std::u16string(path, SysStringLen(path)));
    *object = WalkRunningObjectTable(name.Get()).Detach();
    return *object != nullptr ? S_OK : S_FALSE;
}

HRESULT TestService::GetClassID(CLSID* classId)
{
    *classId = RemoteTestLib::CLSID_TestService;
    return S_OK;
}

HRESULT TestService::IsDirty() { return S_FALSE; }
HRESULT TestService::Load(IStream*) { return E_NOTIMPL; }

// Writes the bare UTF-16 units, with no length and no terminator: the 10 characters of "saved
// text" make 20 bytes, the size that GetSizeMax gives.
HRESULT TestService::Save(IStream* stream, BOOL)
{
    if (stream == nullptr)
        return E_POINTER;
    ULONG written = 0;
    return stream->Write(text_.data(), static_cast<ULONG>(text_.size() * sizeof(char16_t)), &written);
}

HRESULT TestService::GetSizeMax(ULARGE_INTEGER* size)
{
    size->QuadPart = text_.size() * sizeof(char16_t);
    return S_OK;
}

HRESULT TestService::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_ITestService ? S_OK : S_FALSE; }

// With depth 3 the sink is entered three times, at 3, 2 and 1; the innermost gives 1 and each
// level outwards adds one, so the caller gets 3. At depth 1 or less the service is not touched and
// may be null, as PingLater passes it.
HRESULT TestSink::Ping(ITestService* service, LONG depth, LONG* result)
{
    ++calls_;
    thread_ = CurrentThreadId();
    if (depth <= 1) {
        *result = 1;
        return S_OK;
    }
    LONG inner = 0;
    const HRESULT hr = service->CallSink(this, depth - 1, &inner);
    *result = inner + 1;
    return hr;
}

// Gives null when any of the three steps fails. The class moniker stands on the left; both sides
// of a lookup must keep that order to compare equal.
com::ComPtr<IMoniker> ClassFileMoniker(REFCLSID clsid, const std::u16string& path)
{
    com::ComPtr<IMoniker> file, named, composite;
    if (SUCCEEDED(CreateFileMoniker(path.c_str(), file.ReleaseAndGetAddressOf())) &&
        SUCCEEDED(CreateClassMoniker(clsid, named.ReleaseAndGetAddressOf())))
        named->ComposeWith(file.Get(), FALSE, composite.ReleaseAndGetAddressOf());
    return composite;
}

com::ComPtr<IUnknown> WalkRunningObjectTable(IMoniker* name)
{
    com::ComPtr<IRunningObjectTable> table;
    com::ComPtr<IEnumMoniker> running;
    if (FAILED(GetRunningObjectTable(0, table.ReleaseAndGetAddressOf())) ||
        FAILED(table->EnumRunning(running.ReleaseAndGetAddressOf())))
        return nullptr;
    running->Reset();
    com::ComPtr<IMoniker> registered;
    while (running->Next(1, registered.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        com::ComPtr<IUnknown> object;
        // IsEqual answers a difference with S_FALSE, which is also a success code, hence the
        // comparison with S_OK. An equal moniker whose object can no longer be had is passed over
        // and the walk goes on.
        if (name->IsEqual(registered.Get()) == S_OK &&
            SUCCEEDED(table->GetObject(registered.Get(), object.ReleaseAndGetAddressOf())))
            return object;
    }
    return nullptr;
}
