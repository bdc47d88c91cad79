// Generated proxies and stubs against the calls typed by descriptions at run time: the
// same calls through both kinds of proxy send the same request bytes and give the caller
// the same results, and both kinds of stub answer the same request with the same reply.
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/ProxyStub.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Objects made alike on an STA thread of their own and served there, each reached from
// the test's thread through a proxy built from its description at run time.
class StaHost {
public:
    StaHost(std::function<com::ComPtr<IUnknown>()> make, REFIID iid, int count)
    {
        std::promise<std::vector<IStream*>> made;
        auto future = made.get_future();
        thread_ = std::thread([&made, make = std::move(make), iid, count] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            std::vector<IStream*> streams(count, nullptr);
            for (IStream*& stream : streams)
                CoMarshalInterThreadInterfaceInStream(iid, make().Get(), &stream);
            made.set_value(streams);
            com::RunMainLoop();
            CoUninitialize();
        });
        streams_ = future.get();
    }
    ~StaHost()
    {
        for (IStream* stream : streams_) {
            if (stream != nullptr) {
                CoReleaseMarshalData(stream);
                stream->Release();
            }
        }
        com::PostQuitMainLoop();
        thread_.join();
    }
    StaHost(const StaHost&) = delete;
    StaHost& operator=(const StaHost&) = delete;

    template <class Interface>
    com::ComPtr<Interface> Proxy(int index)
    {
        com::ComPtr<Interface> proxy;
        EXPECT_EQ(CoGetInterfaceAndReleaseStream(std::exchange(streams_[index], nullptr), Interface::InterfaceId,
                                                 proxy.ReleaseAndGetVoidAddress()),
                  S_OK);
        EXPECT_TRUE(com::IsProxy(proxy.Get()));
        return proxy;
    }

private:
    std::thread thread_;
    std::vector<IStream*> streams_;
};

// The generated proxy face of `Interface` on the proxy that a run-time face belongs to.
template <class Interface>
class GeneratedFace {
public:
    explicit GeneratedFace(com::ComPtr<Interface> runtime)
        : runtime_(std::move(runtime)),
          face_(Interface::Description.proxyStub->makeProxy(
              reinterpret_cast<com::detail::ProxyFace*>(runtime_.Get())->link))
    {
    }
    ~GeneratedFace() { Interface::Description.proxyStub->destroyProxy(face_); }
    GeneratedFace(const GeneratedFace&) = delete;
    GeneratedFace& operator=(const GeneratedFace&) = delete;

    Interface* Get() const { return static_cast<Interface*>(face_); }

private:
    com::ComPtr<Interface> runtime_;
    IUnknown* face_;
};

struct ServedCall {
    IID iid;
    std::uint32_t slot;
    com::detail::Frame body;
    bool operator==(const ServedCall&) const = default;
};

// The requests that stubs of this process serve while it lives.
class ServedCalls {
public:
    ServedCalls()
    {
        com::detail::ObserveServedCalls([this](const IID& iid, std::uint32_t slot, const com::detail::Frame& body) {
            std::lock_guard hold(lock_);
            calls_.push_back({iid, slot, body});
        });
    }
    ~ServedCalls() { com::detail::ObserveServedCalls(nullptr); }

    std::vector<ServedCall> Take()
    {
        std::lock_guard hold(lock_);
        return std::exchange(calls_, {});
    }

private:
    std::mutex lock_;
    std::vector<ServedCall> calls_;
};

// A BSTR written out unit by unit, told apart from a null one.
std::string Units(BSTR text)
{
    if (text == nullptr)
        return "null";
    std::string units = "[";
    for (const char16_t unit : std::u16string_view(text, SysStringLen(text)))
        units += std::to_string(unit) + ".";
    return units + "]";
}

// What a caller sees of a call: its result and [out] values, written out.
class Outcome {
public:
    explicit Outcome(HRESULT hr) { text_ = "hr " + std::to_string(hr); }
    template <class Number>
        requires std::is_arithmetic_v<Number>
    Outcome& operator<<(Number value)
    {
        return Add(std::to_string(value));
    }
    Outcome& operator<<(BSTR text) { return Add(Units(text)); }
    const std::string& Text() const { return text_; }

private:
    Outcome& Add(const std::string& part)
    {
        text_ += " " + part;
        return *this;
    }
    std::string text_;
};

// The error information a failed call left on the calling thread.
std::string ErrorDescription()
{
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info)
        return "none";
    com::Bstr description;
    info->GetDescription(description.ReleaseAndGetAddressOf());
    return Units(description.Get());
}

template <class Interface>
struct CallCase {
    const char* name;
    std::function<std::string(Interface*)> call;
    bool replayable; // no interface pointer crosses, so the request may be served again
};

std::vector<CallCase<ISampleCalculator>> CalculatorCases()
{
    return {
        {"scalars in, one out", [](ISampleCalculator* c) { LONG sum = 0; return (Outcome(c->Add(2, -3, &sum)) << sum).Text(); }, true},
        {"an absent [out] pointer", [](ISampleCalculator* c) { return Outcome(c->Add(2, 3, nullptr)).Text(); }, true},
        {"every register class, [in, out] double",
         [](ISampleCalculator* c) {
             DOUBLE value = 10.0;
             return (Outcome(c->Scale(3, 2, 0.5, 1.5f, -4, &value)) << value).Text();
         }, true},
        {"BSTR, VARIANT and a null BSTR",
         [](ISampleCalculator* c) {
             VARIANT second{};
             second.vt = VT_I4;
             second.lVal = 5;
             com::Bstr joined;
             const HRESULT hr = c->Concat(com::Bstr(u"a").Get(), second, nullptr, joined.ReleaseAndGetAddressOf());
             return (Outcome(hr) << joined.Get()).Text();
         }, true},
        {"an empty BSTR in a VARIANT",
         [](ISampleCalculator* c) {
             VARIANT value{};
             value.vt = VT_BSTR;
             value.bstrVal = SysAllocStringLen(u"", 0);
             com::Bstr typeName;
             LONG type = 0;
             const HRESULT hr = c->Describe(value, typeName.ReleaseAndGetAddressOf(), &type);
             VariantClear(&value);
             return (Outcome(hr) << typeName.Get() << type).Text();
         }, true},
        {"[in, out] BSTR and long",
         [](ISampleCalculator* c) {
             BSTR first = SysAllocString(u"left");
             LONG second = 41;
             const HRESULT hr = c->Swap(&first, &second);
             const std::string outcome = (Outcome(hr) << first << second).Text();
             SysFreeString(first);
             return outcome;
         }, true},
        {"property put and get",
         [](ISampleCalculator* c) {
             com::Bstr value;
             const HRESULT put = c->put_Item(1, com::Bstr(u"x").Get());
             const HRESULT hr = c->get_Item(1, value.ReleaseAndGetAddressOf());
             return (Outcome(put) << static_cast<long long>(hr) << value.Get()).Text();
         }, true},
        {"SAFEARRAY with a lower bound",
         [](ISampleCalculator* c) {
             SAFEARRAYBOUND bound{3, 2};
             SAFEARRAY* values = SafeArrayCreate(VT_I4, 1, &bound);
             for (LONG i = 2; i < 5; ++i)
                 SafeArrayPutElement(values, &i, &i);
             SampleCount total = 0;
             const HRESULT hr = c->Sum(values, &total);
             SafeArrayDestroy(values);
             return (Outcome(hr) << static_cast<long long>(total)).Text();
         }, true},
        {"enumeration in and out",
         [](ISampleCalculator* c) {
             SampleColour previous = eSampleColour_Red;
             return (Outcome(c->Paint(eSampleColour_Blue, &previous)) << static_cast<long long>(previous)).Text();
         }, true},
        {"error information",
         [](ISampleCalculator* c) { return Outcome(c->Fail(7)).Text() + " " + ErrorDescription(); }, true},
        {"VARIANT_BOOL", [](ISampleCalculator* c) { VARIANT_BOOL was = 0; return (Outcome(c->Flag(VARIANT_TRUE, &was)) << static_cast<long long>(was)).Text(); }, true},
        {"null interface pointers in",
         [](ISampleCalculator* c) { return Outcome(c->Hold(nullptr, nullptr, 7)).Text(); }, true},
        {"interface pointer out",
         [](ISampleCalculator* c) {
             com::ComPtr<ISampleBase> peer;
             const HRESULT hr = c->get_Peer(peer.ReleaseAndGetAddressOf());
             return (Outcome(hr) << static_cast<long long>(peer != nullptr)).Text();
         }, false},
    };
}

std::vector<CallCase<IStream>> StreamCases()
{
    return {
        {"buffer in",
         [](IStream* s) {
             ULONG written = 0;
             return (Outcome(s->Write("hello, world", 12, &written)) << static_cast<long long>(written)).Text();
         }, true},
        {"64-bit structure values",
         [](IStream* s) {
             ULARGE_INTEGER position{99};
             return (Outcome(s->Seek(LARGE_INTEGER{2}, STREAM_SEEK_SET, &position)) << static_cast<long long>(position.QuadPart)).Text();
         }, true},
        {"buffer out, shorter than its capacity",
         [](IStream* s) {
             char buffer[32] = {};
             ULONG read = 0;
             const HRESULT hr = s->Read(buffer, sizeof buffer, &read);
             return (Outcome(hr) << read).Text() + " " + std::string(buffer, read);
         }, true},
        {"empty buffer", [](IStream* s) { ULONG written = 7; return (Outcome(s->Write("", 0, &written)) << static_cast<long long>(written)).Text(); }, true},
        {"structure out",
         [](IStream* s) {
             STATSTG stat{};
             const HRESULT hr = s->Stat(&stat, STATFLAG_NONAME);
             return (Outcome(hr) << static_cast<long long>(stat.type) << static_cast<long long>(stat.cbSize.QuadPart)).Text();
         }, true},
        {"interface out",
         [](IStream* s) {
             com::ComPtr<IStream> clone;
             const HRESULT hr = s->Clone(clone.ReleaseAndGetAddressOf());
             return (Outcome(hr) << static_cast<long long>(clone != nullptr)).Text();
         }, false},
    };
}

com::ComPtr<IUnknown> NewCalculator()
{
    return com::ComPtr<IUnknown>(static_cast<ISampleCalculator*>(SampleCalculator::Create().Get()));
}

com::ComPtr<IUnknown> NewStream()
{
    com::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    return com::ComPtr<IUnknown>(stream.Get());
}

class ProxyStubTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(SampleLib::Library);
    }

    // Each case through a run-time proxy of one object and a generated proxy of another
    // made alike: the same outcome and the same request bytes.
    template <class Interface>
    void ExpectSameRequests(const std::vector<CallCase<Interface>>& cases,
                            const std::function<com::ComPtr<IUnknown>()>& make)
    {
        StaHost host(make, Interface::InterfaceId, 2);
        const com::ComPtr<Interface> runtime = host.template Proxy<Interface>(0);
        const GeneratedFace<Interface> generated(host.template Proxy<Interface>(1));
        ServedCalls served;
        for (const auto& item : cases) {
            SCOPED_TRACE(item.name);
            const std::string expected = item.call(runtime.Get());
            const std::vector<ServedCall> expectedCalls = served.Take();
            EXPECT_EQ(item.call(generated.Get()), expected);
            const std::vector<ServedCall> calls = served.Take();
            EXPECT_FALSE(calls.empty());
            EXPECT_TRUE(calls == expectedCalls);
        }
    }

    // Each replayable request served by the run-time stub on one object and by the
    // generated stub on another made alike: the same result and the same reply bytes.
    template <class Interface>
    void ExpectSameReplies(const std::vector<CallCase<Interface>>& cases,
                           const std::function<com::ComPtr<IUnknown>()>& make)
    {
        std::vector<ServedCall> requests;
        {
            StaHost host(make, Interface::InterfaceId, 1);
            const com::ComPtr<Interface> proxy = host.template Proxy<Interface>(0);
            ServedCalls served;
            for (const auto& item : cases) {
                if (item.replayable)
                    item.call(proxy.Get());
                for (ServedCall& call : served.Take())
                    requests.push_back(std::move(call));
            }
        }
        com::ComPtr<Interface> runtimeObject, generatedObject;
        ASSERT_EQ(make()->QueryInterface(Interface::InterfaceId, runtimeObject.ReleaseAndGetVoidAddress()), S_OK);
        ASSERT_EQ(make()->QueryInterface(Interface::InterfaceId, generatedObject.ReleaseAndGetVoidAddress()), S_OK);
        com::detail::Connection& loopback = *com::detail::Loopback();
        for (const ServedCall& request : requests) {
            SCOPED_TRACE("slot " + std::to_string(request.slot));
            com::FrameReader runtimeIn(request.body), generatedIn(request.body);
            com::FrameWriter runtimeOut, generatedOut;
            const HRESULT expected = com::detail::ServeCall(runtimeObject.Get(), Interface::Description, request.slot,
                                                            runtimeIn, loopback, runtimeOut);
            const HRESULT hr = Interface::Description.proxyStub->serve(generatedObject.Get(), request.slot, generatedIn,
                                                                       loopback, generatedOut);
            EXPECT_EQ(hr, expected);
            EXPECT_TRUE(generatedOut.Data() == runtimeOut.Data());
        }
        const auto replayable = std::count_if(cases.begin(), cases.end(), [](const auto& item) { return item.replayable; });
        EXPECT_GE(requests.size(), static_cast<std::size_t>(replayable));
    }
};

TEST_F(ProxyStubTest, CalculatorRequestsMatchTheRunTimeProxys)
{
    ExpectSameRequests(CalculatorCases(), NewCalculator);
}

TEST_F(ProxyStubTest, StreamRequestsMatchTheRunTimeProxys)
{
    ExpectSameRequests(StreamCases(), NewStream);
}

TEST_F(ProxyStubTest, CalculatorRepliesMatchTheRunTimeStubs)
{
    ExpectSameReplies(CalculatorCases(), NewCalculator);
}

TEST_F(ProxyStubTest, StreamRepliesMatchTheRunTimeStubs)
{
    ExpectSameReplies(StreamCases(), NewStream);
}

TEST_F(ProxyStubTest, MalformedRequestsFailBothStubsAlike)
{
    const com::ComPtr<IUnknown> runtimeObject = NewStream(), generatedObject = NewStream();
    com::ComPtr<IStream> runtimeStream, generatedStream;
    ASSERT_EQ(runtimeObject.As(&runtimeStream), S_OK);
    ASSERT_EQ(generatedObject.As(&generatedStream), S_OK);
    com::detail::Connection& loopback = *com::detail::Loopback();
    const std::vector<com::detail::Frame> requests = {
        {},                                        // nothing at all
        {5, 0, 0, 0, 1},                           // the buffer's presence cut off
        {5, 0, 0, 0, 1, 1, 0xFF, 0xFF, 0xFF, 0x7F}, // a capacity the frame cannot hold
        {4, 0, 0, 0, 1, 1, 4, 0, 0, 0, 'a', 'b'},   // fewer bytes than the capacity
    };
    for (const auto& body : requests) {
        com::FrameReader runtimeIn(body), generatedIn(body);
        com::FrameWriter runtimeOut, generatedOut;
        const HRESULT expected = com::detail::ServeCall(runtimeStream.Get(), IStream::Description, 4, runtimeIn,
                                                        loopback, runtimeOut);
        EXPECT_EQ(IStream::Description.proxyStub->serve(generatedStream.Get(), 4, generatedIn, loopback, generatedOut),
                  expected);
        EXPECT_TRUE(generatedOut.Data() == runtimeOut.Data());
    }
}

} // namespace
