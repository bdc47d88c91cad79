// The end of the GUI thread's apartment while another thread still holds one of its objects:
// the object, which owns Qt timers as the windows' objects do, is destroyed on the GUI thread
// as the apartment ends, never on a thread of the object layer when the holder lets go, where
// Qt would refuse to stop its timers.
#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/RemoteTestInterfaces.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quick {
namespace {

// The warnings Qt gives while the object lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }

    static std::vector<std::string> Taken()
    {
        std::lock_guard hold(lock_);
        return std::exchange(messages_, {});
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        std::lock_guard hold(lock_);
        messages_.push_back(message.toStdString());
    }

    QtMessageHandler previous_ = nullptr;
    static inline std::mutex lock_;
    static inline std::vector<std::string> messages_;
};

// A sink with a running timer, destroyed on whichever thread lets go of it last.
class TimedSink final : public com::ComObject<TimedSink, ITestSink> {
public:
    explicit TimedSink(std::atomic<std::thread::id>& destroyedOn) : destroyedOn_(destroyedOn) { timer_.start(60000); }
    ~TimedSink() override { destroyedOn_ = std::this_thread::get_id(); }

    HRESULT Ping(ITestService*, LONG, LONG* result) override
    {
        *result = 1;
        return S_OK;
    }

private:
    std::atomic<std::thread::id>& destroyedOn_;
    QTimer timer_;
};

TEST(ApartmentEnd, AnObjectHeldFromAnotherThreadIsDestroyedOnTheGuiThreadWhenItsApartmentEnds)
{
    com::RegisterInterfaceDescription(ITestService::Description);
    com::RegisterInterfaceDescription(ITestSink::Description);
    QtWarnings warnings;
    std::atomic<std::thread::id> destroyedOn;
    std::promise<void> held;
    std::promise<void> apartmentEnded;
    std::promise<HRESULT> pingAfterTheEnd;
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    com::ComPtr<TimedSink> sink = TimedSink::Create(destroyedOn);
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestSink, static_cast<ITestSink*>(sink.Get()), &stream), S_OK);
    std::thread holder([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com::ComPtr<ITestSink> proxy;
        CoGetInterfaceAndReleaseStream(stream, IID_ITestSink, proxy.ReleaseAndGetVoidAddress());
        held.set_value();
        apartmentEnded.get_future().wait();
        LONG result = 0;
        pingAfterTheEnd.set_value(proxy ? proxy->Ping(nullptr, 0, &result) : E_POINTER);
        proxy.Reset(); // the holder's release, after the apartment's end
        CoUninitialize();
    });
    held.get_future().wait();
    sink.Reset();
    CoUninitialize();
    apartmentEnded.set_value();
    holder.join();
    EXPECT_EQ(destroyedOn.load(), std::this_thread::get_id());
    EXPECT_EQ(pingAfterTheEnd.get_future().get(), RPC_E_DISCONNECTED);
    EXPECT_EQ(QtWarnings::Taken(), std::vector<std::string>{});
}

} // namespace
} // namespace quick
