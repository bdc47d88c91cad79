/*
 * Makes one GenerateAlternates call on a thread of its own, so that the test goes on while the
 * engine is busy with it. Join waits for the thread and gives the call's result, which stays
 * E_PENDING if the engine could not be created. The destructor joins too, so it blocks until the
 * call has returned.
 */
#include "editor/commands/test/TranslationLockHeld.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <string>
#include <utility>

namespace editor::testing {
namespace {

// The text of an alternatives request, handed out once.
class OnceSource final : public com::ComObject<OnceSource, ITranslationSource> {
public:
    explicit OnceSource(std::u16string text) : text_(std::move(text)) {}
    HRESULT ReadCharacters(BSTR* data) override { return com::Bstr(std::exchange(text_, u"")).CopyTo(data); }

private:
    std::u16string text_;
};

class IgnoringSink final : public com::ComObject<IgnoringSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR) override { return S_OK; }
};

} // namespace

// result_ is declared before thread_, so it has its first value before the thread can write to it.
TranslationLockHeld::TranslationLockHeld()
    : thread_([this] {
          CoInitializeEx(nullptr, COINIT_MULTITHREADED);
          CLSID clsid{};
          com::ComPtr<IAlternateTranslation2> alternates;
          if (SUCCEEDED(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid)) &&
              SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IAlternateTranslation2,
                                         alternates.ReleaseAndGetVoidAddress()))) {
              const auto source = OnceSource::Create(u"Hold the lock.");
              const auto sink = IgnoringSink::Create();
              result_ = alternates->GenerateAlternates(source.Get(), sink.Get(), nullptr, 3, 0xFFFFFFFF, 0xFFFFFFFF,
                                                       nullptr);
          }
          // The proxy must be released while the thread is still in its apartment.
          alternates.Reset();
          CoUninitialize();
      })
{
}

HRESULT TranslationLockHeld::Join()
{
    // Joining a finished std::thread object again would throw, and the destructor calls this after
    // a test has done so.
    if (thread_.joinable())
        thread_.join();
    return result_;
}

} // namespace editor::testing
