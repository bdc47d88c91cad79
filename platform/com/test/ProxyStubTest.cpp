// Generated proxies and stubs against recorded frames: a table of calls over every
// parameter kind sends the recorded request bytes and gives the caller the recorded
// results, and the stubs answer each recorded request, and malformed ones, with the
// recorded reply bytes.
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/ProxyStub.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Objects made alike on an STA thread of their own and served there, each reached from
// the test's thread through a proxy.
class StaHost {
public:
    // The constructor returns only once the STA thread has made and marshalled its objects, so
    // Proxy can be called straight after it. Each stream gets an object of its own, since make
    // runs once per stream, and it runs on the STA thread so that the objects belong to that
    // apartment.
    StaHost(std::function<com::ComPtr<IUnknown>()> make, REFIID iid, int count)
    {
        std::promise<std::vector<IStream*>> made;
        auto future = made.get_future();
        // The iid parameter is a reference, but the capture copies the IID itself, so the thread
        // does not depend on the caller's variable. The promise is captured by reference and is a
        // local of the constructor, which therefore has to wait for the value below.
        thread_ = std::thread([&made, make = std::move(make), iid, count] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            std::vector<IStream*> streams(count, nullptr);
            // The pointer make returns is a temporary that ends with the statement. From then on
            // the host holds the object only through the reference marshalled into the stream.
            for (IStream*& stream : streams)
                CoMarshalInterThreadInterfaceInStream(iid, make().Get(), &stream);
            // The streams are handed over before the loop starts, because the loop runs until the
            // destructor ends it. The other order would leave the constructor waiting forever.
            made.set_value(streams);
            com::RunMainLoop();
            CoUninitialize();
        });
        streams_ = future.get();
    }
    // Teardown goes from the streams to the loop to the thread. References still marshalled are
    // given up while the STA thread can serve their release, then the loop is told to quit, and
    // the join comes before thread_ is destroyed, as destroying a joinable std::thread ends the
    // program.
    ~StaHost()
    {
        for (IStream* stream : streams_) {
            // A null entry is a stream that Proxy has already consumed.
            if (stream != nullptr) {
                CoReleaseMarshalData(stream);
                stream->Release();
            }
        }
        com::PostQuitMainLoop();
        thread_.join();
    }
    // The host owns a running thread and the streams' references, which a copy would try to quit
    // and release a second time.
    StaHost(const StaHost&) = delete;
    StaHost& operator=(const StaHost&) = delete;

    // Unmarshals object `index`, from 0 to count - 1, on the calling thread. An index can be used
    // once: the stream is consumed by the call, so its entry is set to null and the destructor
    // passes over it.
    template <class Interface>
    com::ComPtr<Interface> Proxy(int index)
    {
        com::ComPtr<Interface> proxy;
        EXPECT_EQ(CoGetInterfaceAndReleaseStream(std::exchange(streams_[index], nullptr), Interface::InterfaceId,
                                                 proxy.ReleaseAndGetVoidAddress()),
                  S_OK);
        // A direct pointer would give right results too, but without a request being encoded, and
        // the recorded frames would go untested.
        EXPECT_TRUE(com::IsProxy(proxy.Get()));
        return proxy;
    }

private:
    std::thread thread_;
    // One stream for each object not yet fetched, null once Proxy has taken it.
    std::vector<IStream*> streams_;
};

// A frame as hexadecimal digits, two to a byte, and back.
std::string Hex(const com::detail::Frame& frame)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : frame) {
        // The high half of the byte comes first, so 0xfd gives "fd", and multi-byte values keep
        // the order they have in the frame: -3 as a 32-bit value reads fdffffff.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

com::detail::Frame FromHex(std::string_view text)
{
    com::detail::Frame frame;
    // Two digits are taken at a time, so "0c00" gives the bytes 12 and 0. An empty text gives an
    // empty frame, and a single digit left at the end is ignored.
    for (std::size_t at = 0; at + 1 < text.size(); at += 2)
        frame.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(at, 2)), nullptr, 16)));
    return frame;
}

// A request as the tables hold it: "<slot>:<body in hex>".
std::string RequestText(std::uint32_t slot, const com::detail::Frame& body)
{
    // The slot is decimal while the body is hexadecimal: Add(2, -3, &sum) is
    // "9:02000000fdffffff01", that is slot 9, the two numbers with their low bytes first, and 01
    // for an [out] pointer that is present.
    return std::to_string(slot) + ":" + Hex(body);
}

// A stub's answer as the tables hold it: "<HRESULT>:<reply body in hex>".
std::string ReplyText(HRESULT hr, const com::detail::Frame& body)
{
    // HRESULT is signed, so failures print as negative decimals: 0x80070057 (E_INVALIDARG) becomes
    // -2147024809. In the recorded replies of served calls the body starts with a byte telling
    // whether error information follows, then come the [out] values.
    return std::to_string(hr) + ":" + Hex(body);
}

// The requests to interface `iid` that stubs of this process serve while it lives.
class ServedCalls {
public:
    explicit ServedCalls(const IID& iid)
    {
        // The observer captures this object, so it must not outlive it; the destructor takes it
        // out before the list and the lock go.
        com::detail::ObserveServedCalls(
            [this, iid](const IID& served, std::uint32_t slot, const com::detail::Frame& body) {
                // With a StaHost the observer runs on the host's thread while Take is called on
                // the test's, hence the lock on both sides.
                std::lock_guard hold(lock_);
                // A call to a different interface is recorded as a fixed text instead of being
                // dropped, so an unexpected request makes the comparison fail.
                calls_.push_back(served == iid ? RequestText(slot, body) : "another interface");
            });
    }
    ~ServedCalls() { com::detail::ObserveServedCalls(nullptr); }

    // Hands over what was recorded since the last Take and leaves the list empty, so that each
    // case is compared with its own requests alone.
    std::vector<std::string> Take()
    {
        std::lock_guard hold(lock_);
        return std::exchange(calls_, {});
    }

private:
    std::mutex lock_;
    std::vector<std::string> calls_;
};

// A BSTR written out unit by unit, told apart from a null one.
std::string Units(BSTR text)
{
    // A null BSTR and an empty one behave alike in much code, but they have different frames; here
    // they give "null" and "[]".
    if (text == nullptr)
        return "null";
    std::string units = "[";
    // The length comes from the BSTR and not from a terminator, so zero units inside the text are
    // shown as well. The text "x" gives "[120.]".
    for (const char16_t unit : std::u16string_view(text, SysStringLen(text)))
        units += std::to_string(unit) + ".";
    return units + "]";
}

// What a caller sees of a call: its result and [out] values, written out.
class Outcome {
public:
    explicit Outcome(HRESULT hr) { text_ = "hr " + std::to_string(hr); }
    // Floating-point values print with the six decimals of std::to_string, 19.25 as "19.250000".
    // Enumerations are not arithmetic types, so the cases cast them to long long first.
    template <class Number>
        requires std::is_arithmetic_v<Number>
    Outcome& operator<<(Number value)
    {
        return Add(std::to_string(value));
    }
    Outcome& operator<<(BSTR text) { return Add(Units(text)); }
    // The reference points into this Outcome, which is often a temporary. The case lambdas return
    // the text by value, so it is copied before the temporary ends.
    const std::string& Text() const { return text_; }

private:
    // Puts one space before each value, which gives lines such as "hr 0 -1", and returns the
    // object so that values can be chained.
    Outcome& Add(const std::string& part)
    {
        text_ += " " + part;
        return *this;
    }
    std::string text_;
};

// The error information a failed call left on the calling thread: its source and
// description (plain ASCII in these tables).
std::string ErrorInformation()
{
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo answers S_FALSE when the thread has no error information. When there is some,
    // the call also takes it off the thread, so a second call in a row would give "none".
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info)
        return "none";
    com::Bstr source, description;
    info->GetSource(source.ReleaseAndGetAddressOf());
    info->GetDescription(description.ReleaseAndGetAddressOf());
    const std::u16string sourceText = source.String(), descriptionText = description.String();
    return "source=" + std::string(sourceText.begin(), sourceText.end()) + " description=" +
           std::string(descriptionText.begin(), descriptionText.end());
}

// A failure of the interface's own (FACILITY_ITF), which Fail returns with error information.
constexpr LONG kAskedFailure = static_cast<LONG>(0x80040201);

// One table drives two tests. Through a proxy, call is run and checked against outcome and
// requests; on the stub side, requests are fed in as they stand and checked against replies. Both
// run the rows in order on a single object, so a row may depend on what earlier rows did to it.
template <class Interface>
struct CallCase {
    const char* name;
    // Makes the call or calls on the given pointer and writes out what came back; it frees what it
    // allocated.
    std::function<std::string(Interface*)> call;
    bool replayable; // no interface pointer crosses, so the request may be served again
    std::string outcome;               // what the caller sees
    // In the order sent, with the entries of replies matching by position: a case that makes two
    // calls has two of each.
    std::vector<std::string> requests; // what the proxy sends
    std::vector<std::string> replies;  // what a stub answers to those, when they may be served again
};

// The rows share one calculator, so a new row that changes its state belongs after the rows that
// would notice.
std::vector<CallCase<ISampleCalculator>> CalculatorCases()
{
    return {
        {"scalars in, one out", [](ISampleCalculator* c) { LONG sum = 0; return (Outcome(c->Add(2, -3, &sum)) << sum).Text(); }, true,
         "hr 0 -1",
         {"9:02000000fdffffff01"},
         {"0:00ffffffff"}},
        {"an absent [out] pointer", [](ISampleCalculator* c) { return Outcome(c->Add(2, 3, nullptr)).Text(); }, true,
         "hr -2147467261",
         {"9:020000000300000000"},
         {"-2147467261:00"}},
        {"every register class, [in, out] double",
         [](ISampleCalculator* c) {
             // The values follow each other without padding: 3 and 2 in four bytes each, 0.5 in
             // eight, 1.5f in four, -4 in two (fcff), then 01 for the pointer and 10.0 in eight.
             // An [in, out] value travels in the request, unlike an [out] one, for which only the
             // presence byte is sent.
             DOUBLE value = 10.0;
             return (Outcome(c->Scale(3, 2, 0.5, 1.5f, -4, &value)) << value).Text();
         }, true,
         "hr 0 19.250000",
         {"10:0300000002000000000000000000e03f0000c03ffcff010000000000002440"},
         {"0:000000000000403340"}},
        {"BSTR, VARIANT and a null BSTR",
         [](ISampleCalculator* c) {
             // In the request the text "a" is its length in bytes, 02000000, and the unit 6100;
             // the VARIANT is its type 0300 and the value 05000000. The null BSTR is the length
             // ffffffff, which keeps it apart from an empty text.
             VARIANT second{};
             second.vt = VT_I4;
             second.lVal = 5;
             com::Bstr joined;
             const HRESULT hr = c->Concat(com::Bstr(u"a").Get(), second, nullptr, joined.ReleaseAndGetAddressOf());
             return (Outcome(hr) << joined.Get()).Text();
         }, true,
         "hr -2147024809 null",
         {"11:020000006100030005000000ffffffff01"},
         {"-2147024809:00ffffffff"}},
        {"an empty BSTR in a VARIANT",
         [](ISampleCalculator* c) {
             VARIANT value{};
             value.vt = VT_BSTR;
             value.bstrVal = SysAllocStringLen(u"", 0);
             com::Bstr typeName;
             LONG type = 0;
             const HRESULT hr = c->Describe(value, typeName.ReleaseAndGetAddressOf(), &type);
             // The VARIANT is passed by value and its string still belongs to the caller, which
             // frees it here.
             VariantClear(&value);
             return (Outcome(hr) << typeName.Get() << type).Text();
         }, true,
         "hr 0 [118.97.108.117.101.] 8",
         {"12:0800000000000101"},
         {"0:000a000000760061006c007500650008000000"}},
        {"[in, out] BSTR and long",
         [](ISampleCalculator* c) {
             // A plain BSTR is used because the call replaces an [in, out] string: the pointer
             // that comes back is another one, and the caller owns it.
             BSTR first = SysAllocString(u"left");
             LONG second = 41;
             const HRESULT hr = c->Swap(&first, &second);
             // The text is written out before the string is freed, since Outcome reads the units
             // through the pointer.
             const std::string outcome = (Outcome(hr) << first << second).Text();
             SysFreeString(first);
             return outcome;
         }, true,
         "hr 0 [35.49.] 4",
         {"13:01080000006c006500660074000129000000"},
         {"0:00040000002300310004000000"}},
        {"property put and get",
         [](ISampleCalculator* c) {
             // The get reads what the put stored, so the two requests have to be served in this
             // order and on the same object. The outcome shows both results and then the value.
             com::Bstr value;
             const HRESULT put = c->put_Item(1, com::Bstr(u"x").Get());
             const HRESULT hr = c->get_Item(1, value.ReleaseAndGetAddressOf());
             return (Outcome(put) << static_cast<long long>(hr) << value.Get()).Text();
         }, true,
         "hr 0 0 [120.]",
         {"15:01000000020000007800", "14:0100000001"},
         {"0:00", "0:00020000007800"}},
        {"SAFEARRAY with a lower bound",
         [](ISampleCalculator* c) {
             // SAFEARRAYBOUND takes the number of elements first and the lower bound second: three
             // elements at the indexes 2, 3 and 4. Each element holds its own index, so the sum is
             // 9, and the frame carries the bound (02000000) ahead of the elements.
             SAFEARRAYBOUND bound{3, 2};
             SAFEARRAY* values = SafeArrayCreate(VT_I4, 1, &bound);
             for (LONG i = 2; i < 5; ++i)
                 SafeArrayPutElement(values, &i, &i);
             SampleCount total = 0;
             const HRESULT hr = c->Sum(values, &total);
             SafeArrayDestroy(values);
             return (Outcome(hr) << static_cast<long long>(total)).Text();
         }, true,
         "hr 0 9",
         {"18:01030001030000000200000002000000030000000400000001"},
         {"0:0009000000"}},
        {"enumeration in and out",
         [](ISampleCalculator* c) {
             SampleColour previous = eSampleColour_Red;
             return (Outcome(c->Paint(eSampleColour_Blue, &previous)) << static_cast<long long>(previous)).Text();
         }, true,
         "hr 0 1",
         {"19:0400000001"},
         {"0:0001000000"}},
        {"a failure with error information",
         [](ISampleCalculator* c) {
             // The call is a statement of its own because the operands of + have no fixed order;
             // in one expression the error information might be read before the call has set it.
             const std::string outcome = Outcome(c->Fail(kAskedFailure)).Text();
             return outcome + " " + ErrorInformation();
         }, true,
         "hr -2147220991 source=Sample.Calculator description=asked to fail",
         {"20:01020480"},
         // Present, IID_ISampleCalculator, the source, the description, an empty help file, context 0.
         {"-2147220991:01203c1f6a7e5b114d9c3a0e2b6d8f4a0222000000530061006d0070006c0065002e00430061006c0063007500"
          "6c00610074006f0072001a000000610073006b0065006400200074006f0020006600610069006c000000000000000000"}},
        {"a success code carries no error information",
         [](ISampleCalculator* c) {
             // 7 is not negative and so counts as success. The reply is then the single byte 00,
             // no error information, and the caller finds none on its thread.
             const std::string outcome = Outcome(c->Fail(7)).Text();
             return outcome + " " + ErrorInformation();
         }, true,
         "hr 7 none",
         {"20:07000000"},
         {"7:00"}},
        {"VARIANT_BOOL", [](ISampleCalculator* c) { VARIANT_BOOL was = 0; return (Outcome(c->Flag(VARIANT_TRUE, &was)) << static_cast<long long>(was)).Text(); }, true,
         "hr 0 0",
         {"21:ffff01"},
         {"0:000000"}},
        {"null interface pointers in",
         [](ISampleCalculator* c) { return Outcome(c->Hold(nullptr, nullptr, 7)).Text(); }, true,
         "hr -2147024809",
         {"23:000007000000"},
         {"-2147024809:00"}},
        {"interface pointer out",
         [](ISampleCalculator* c) {
             com::ComPtr<ISampleBase> peer;
             const HRESULT hr = c->get_Peer(peer.ReleaseAndGetAddressOf());
             return (Outcome(hr) << static_cast<long long>(peer != nullptr)).Text();
         }, false,
         "hr 0 0",
         {"16:01"},
         {}},
    };
}

// These rows work on one stream in sequence: 12 bytes are written, the position is set to 2, the
// read gets the remaining 10, and Stat still reports a size of 12. Moving a row changes the
// recorded values of others.
std::vector<CallCase<IStream>> StreamCases()
{
    return {
        {"buffer in",
         [](IStream* s) {
             // The buffer goes after the other parameters: the count 0c000000, 01 for the written
             // pointer, 01 for the buffer, its capacity 0c000000, and then the 12 bytes.
             ULONG written = 0;
             return (Outcome(s->Write("hello, world", 12, &written)) << static_cast<long long>(written)).Text();
         }, true,
         "hr 0 12",
         {"4:0c00000001010c00000068656c6c6f2c20776f726c64"},
         {"0:000c000000"}},
        {"64-bit structure values",
         [](IStream* s) {
             // The position starts at 99 so that the 2 in the outcome can only come from the
             // reply.
             ULARGE_INTEGER position{99};
             return (Outcome(s->Seek(LARGE_INTEGER{2}, STREAM_SEEK_SET, &position)) << static_cast<long long>(position.QuadPart)).Text();
         }, true,
         "hr 0 2",
         {"5:02000000000000000000000001"},
         {"0:000200000000000000"}},
        {"buffer out, shorter than its capacity",
         [](IStream* s) {
             // The request carries the capacity, 32 (20000000), and no contents. The reply carries
             // the count read and just the 10 bytes that were filled, not all 32.
             char buffer[32] = {};
             ULONG read = 0;
             const HRESULT hr = s->Read(buffer, sizeof buffer, &read);
             // The text is built from the count, as the stream's bytes bring no terminator.
             return (Outcome(hr) << read).Text() + " " + std::string(buffer, read);
         }, true,
         "hr 0 10 llo, world",
         {"3:20000000010120000000"},
         {"0:000a0000000a0000006c6c6f2c20776f726c64"}},
        {"empty buffer", [](IStream* s) { ULONG written = 7; return (Outcome(s->Write("", 0, &written)) << static_cast<long long>(written)).Text(); }, true,
         "hr 0 0",
         {"4:00000000010100000000"},
         {"0:0000000000"}},
        {"structure out",
         [](IStream* s) {
             // With STATFLAG_NONAME no name is returned, so the caller has no string to free.
             STATSTG stat{};
             const HRESULT hr = s->Stat(&stat, STATFLAG_NONAME);
             return (Outcome(hr) << static_cast<long long>(stat.type) << static_cast<long long>(stat.cbSize.QuadPart)).Text();
         }, true,
         "hr 0 2 12",
         {"12:0101000000"},
         {"0:0000020000000c000000000000000000000000000000000000000000000000000000000000000200000000000000000000000000000000000000000000000000000000000000"}},
        {"interface out",
         [](IStream* s) {
             com::ComPtr<IStream> clone;
             const HRESULT hr = s->Clone(clone.ReleaseAndGetAddressOf());
             return (Outcome(hr) << static_cast<long long>(clone != nullptr)).Text();
         }, false,
         "hr 0 1",
         {"13:01"},
         {}},
    };
}

// The cast picks one interface of the calculator as the way to IUnknown. The result is IUnknown
// because both users of these functions ask for the interface they need themselves.
com::ComPtr<IUnknown> NewCalculator()
{
    return com::ComPtr<IUnknown>(static_cast<ISampleCalculator*>(SampleCalculator::Create().Get()));
}

com::ComPtr<IUnknown> NewStream()
{
    com::ComPtr<IStream> stream;
    // With no memory handle given, the stream allocates its own memory, and TRUE makes it free
    // that memory with its last release.
    CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    return com::ComPtr<IUnknown>(stream.Get());
}

class ProxyStubTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // The sample library's descriptions have to be known before a StaHost marshals a
        // calculator.
        com::RegisterInterfaceDescriptions(SampleLib::Library);
    }

    // Each case through a proxy of one object: the recorded outcome and requests.
    template <class Interface>
    void ExpectRecordedRequests(const std::vector<CallCase<Interface>>& cases,
                                const std::function<com::ComPtr<IUnknown>()>& make)
    {
        // The order of these three matters at both ends. The observer is set after the proxy
        // exists, so only the cases' own calls are recorded; on the way out the observer goes
        // first, then the proxy is released while the host's thread still serves, and the host
        // stops last.
        StaHost host(make, Interface::InterfaceId, 1);
        const com::ComPtr<Interface> proxy = host.template Proxy<Interface>(0);
        ServedCalls served(Interface::InterfaceId);
        for (const auto& item : cases) {
            SCOPED_TRACE(item.name);
            EXPECT_EQ(item.call(proxy.Get()), item.outcome);
            EXPECT_EQ(served.Take(), item.requests);
        }
    }

    // The recorded requests of the replayable cases served in turn on one object: the
    // recorded replies.
    template <class Interface>
    void ExpectRecordedReplies(const std::vector<CallCase<Interface>>& cases,
                               const std::function<com::ComPtr<IUnknown>()>& make)
    {
        // The stub is given the object itself on the test's thread, with no proxy between. The
        // requests come from the table and not from a proxy, so an error in the sending side
        // cannot hide one in the stub.
        com::ComPtr<Interface> object;
        ASSERT_EQ(make()->QueryInterface(Interface::InterfaceId, object.ReleaseAndGetVoidAddress()), S_OK);
        for (const auto& item : cases) {
            // A skipped case leaves the object as it was, so later rows must not count on its
            // effects; in both tables these cases stand last.
            if (!item.replayable)
                continue;
            SCOPED_TRACE(item.name);
            EXPECT_EQ(Serve(object.Get(), Interface::Description, item.requests), item.replies);
        }
    }

    // What a stub answers to each request in turn.
    static std::vector<std::string> Serve(IUnknown* object, const com::InterfaceDescription& description,
                                          const std::vector<std::string>& requests)
    {
        std::vector<std::string> replies;
        for (const std::string& request : requests) {
            // The text before the colon is the decimal slot and the rest is the body, which may be
            // empty, as in "4:".
            const std::size_t colon = request.find(':');
            const com::detail::Frame body = FromHex(std::string_view(request).substr(colon + 1));
            com::FrameReader in(body);
            com::FrameWriter out;
            const HRESULT hr = com::detail::ServeCall(object, description, std::stoul(request.substr(0, colon)), in,
                                                      *com::detail::Loopback(), out);
            // The reply is written out whatever the result, so failures have their bodies compared
            // too.
            replies.push_back(ReplyText(hr, out.Data()));
        }
        return replies;
    }
};

TEST_F(ProxyStubTest, CalculatorCallsSendTheRecordedRequests)
{
    ExpectRecordedRequests(CalculatorCases(), NewCalculator);
}

TEST_F(ProxyStubTest, StreamCallsSendTheRecordedRequests)
{
    ExpectRecordedRequests(StreamCases(), NewStream);
}

TEST_F(ProxyStubTest, CalculatorStubAnswersTheRecordedReplies)
{
    ExpectRecordedReplies(CalculatorCases(), NewCalculator);
}

TEST_F(ProxyStubTest, StreamStubAnswersTheRecordedReplies)
{
    ExpectRecordedReplies(StreamCases(), NewStream);
}

TEST_F(ProxyStubTest, MalformedRequestsGetTheRecordedReplies)
{
    com::ComPtr<IStream> stream;
    ASSERT_EQ(NewStream().As(&stream), S_OK);
    // Each request aims at Write, slot 4, and breaks off at a later point than the one before or
    // lies about a length: ffffff7f claims 2147483647 bytes where none follow, and the last one
    // claims 4 bytes and brings 2.
    const std::vector<std::string> requests = {
        "4:",                             // nothing at all
        "4:0500000001",                   // the buffer's presence cut off
        "4:050000000101ffffff7f",         // a capacity the frame cannot hold
        "4:040000000101040000006162",     // fewer bytes than the capacity
    };
    // A rejected request has an empty reply body, without even the byte for error information that
    // a failed call has.
    EXPECT_EQ(Serve(stream.Get(), IStream::Description, requests), (std::vector<std::string>{
        std::to_string(RPC_E_INVALID_DATAPACKET) + ":",
        std::to_string(RPC_E_INVALID_DATAPACKET) + ":",
        std::to_string(RPC_E_INVALID_DATAPACKET) + ":",
        std::to_string(RPC_E_INVALID_DATAPACKET) + ":",
    }));
}

} // namespace
