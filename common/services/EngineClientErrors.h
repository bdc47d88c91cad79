// The exceptions the engine client throws when an engine, its preferences, the locator or
// an applet cannot be found or started, and the one of the Japanese code conversion for a
// code page this machine lacks. The application's guard catches each by type and reads
// the one field it carries.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace client {

class TranslationEngineCreationError : public std::runtime_error {
public:
    TranslationEngineCreationError() : std::runtime_error("the translation engine cannot be created") {}
};

class TranslationEngineCreationError_CannotBeStarted : public TranslationEngineCreationError {
public:
    explicit TranslationEngineCreationError_CannotBeStarted(std::int32_t errorCode = -1) : errorCode_(errorCode) {}
    // The reason, or -1 when there is none.
    std::int32_t ErrorCode() const noexcept { return errorCode_; }

private:
    std::int32_t errorCode_;
};

class TranslationPreferencesCreationError : public std::runtime_error {
public:
    TranslationPreferencesCreationError() : std::runtime_error("the translation options cannot be created") {}
};

class TranslationPreferencesCreationError_CannotBeFound : public TranslationPreferencesCreationError {};
class TranslationPreferencesCreationError_NotSupported : public TranslationPreferencesCreationError {};
class TranslationPreferencesCreationError_CannotBeStarted : public TranslationPreferencesCreationError {};

class TranslationEngineLocatorCreationError : public std::runtime_error {
public:
    TranslationEngineLocatorCreationError() : std::runtime_error("the translation engine locator cannot be created") {}
};

class AppletCreationError : public std::runtime_error {
public:
    explicit AppletCreationError(std::string appletName = {})
        : std::runtime_error("an applet cannot be created"), appletName_(std::move(appletName))
    {
    }
    // The applet's English name ("Dictionary Browser"), possibly empty.
    const std::string& AppletName() const noexcept { return appletName_; }

private:
    std::string appletName_;
};

class AppletCreationError_CannotBeFound : public AppletCreationError {
public:
    using AppletCreationError::AppletCreationError;
};

class AppletCreationError_CannotBeStarted : public AppletCreationError {
public:
    using AppletCreationError::AppletCreationError;
};

class CodePageNotInstalledException : public std::runtime_error {
public:
    explicit CodePageNotInstalledException(std::int32_t codePage)
        : std::runtime_error("a code page that is not installed"), codePage_(codePage)
    {
    }
    std::int32_t CodePage() const noexcept { return codePage_; }

private:
    std::int32_t codePage_;
};

} // namespace client
