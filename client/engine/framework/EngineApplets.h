// The engines' companion programs opened from a client: the dictionary browser, the
// user-dictionary editor of one dictionary (a running editor of that file is reused) and, as
// an operation of the engine suite, the translation-memory browser of one archive (a running
// one is brought to the front). Each failure to find or start a program throws the applet
// errors with the applet's name.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <string>

namespace client {

// A new dictionary browser object; no running one is looked for.
com::ComPtr<IUnknown> OpenDictionaryBrowserApplet(const std::string& progId);
// The editor already running on the dictionary, as it is; else a new one told the path and
// shown. E_NOINTERFACE when a new one is no user-dictionary editor; failing calls thrown.
com::ComPtr<IUnknown> OpenUserDictionaryEditor(const std::string& progId, const std::u16string& dictionaryPath);

} // namespace client
