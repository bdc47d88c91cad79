// How the engine's stages report errors and warnings of one translation to the client: a
// severity, the code of a message in the engine's message table, and the text that
// fills the message's "%s". The engine server implements it over the client's error
// object; a chain whose client gave none reports nowhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace framework {

class ITranslationErrorHelper {
public:
    virtual ~ITranslationErrorHelper() = default;
    virtual void LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument) = 0;
};

} // namespace framework
