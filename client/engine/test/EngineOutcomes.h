// What a piece of engine-client work ended with, as a short text for test tables: "ok", the
// thrown HRESULT in hex, or the engine client's creation error by name (an applet error with
// the applet's name after a colon).
#pragma once

#include "common/services/EngineClientErrors.h"
#include "platform/base/HResult.h"

#include <cstdio>
#include <functional>
#include <string>

namespace client::testing {

inline std::string HexResult(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

inline std::string Outcome(const std::function<void()>& work)
{
    try {
        work();
    } catch (HRESULT hr) {
        return HexResult(hr);
    } catch (const TranslationEngineCreationError_CannotBeStarted&) {
        return "EngineCannotBeStarted";
    } catch (const TranslationPreferencesCreationError_NotSupported&) {
        return "PreferencesNotSupported";
    } catch (const TranslationPreferencesCreationError_CannotBeFound&) {
        return "PreferencesCannotBeFound";
    } catch (const TranslationPreferencesCreationError_CannotBeStarted&) {
        return "PreferencesCannotBeStarted";
    } catch (const AppletCreationError_CannotBeFound& error) {
        return "AppletCannotBeFound:" + error.AppletName();
    } catch (const AppletCreationError_CannotBeStarted& error) {
        return "AppletCannotBeStarted:" + error.AppletName();
    }
    return "ok";
}

} // namespace client::testing
