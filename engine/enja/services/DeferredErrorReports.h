// Reports that engine stages make while the engine holds its locks, kept until the locks are
// released and then handed to the client's error object in the order they were made, so
// that no call into the client runs under an engine lock.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace enja {

class DeferredErrorReports final : public framework::ITranslationErrorHelper {
public:
    void LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument) override;
    // Hands every kept report to the error object (none when it is null or not an error
    // object) and forgets them; a failing report is dropped, the others are still made.
    void Deliver(IDispatch* errorInterface) noexcept;

private:
    struct Report {
        std::int32_t severity;
        std::int32_t code;
        std::u16string argument;
    };
    std::mutex lock_;
    std::vector<Report> reports_;
};

} // namespace enja
