// The editor's identity: its internal and key name "DeroveravozEzuzezeve", its display names
// in the interface language, and the report of a failed call's code, one at a time.
#pragma once

#include "client/framework/ApplicationInfo.h"

namespace editor {

class TAAppInfo : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "DeroveravozEzuzezeve"; }
    std::string GetAppKeyName() override { return "DeroveravozEzuzezeve"; }
    // "An exception occurred in processing that command. 0x…" in alert 304, unless a report
    // is being shown already.
    void ReportHResult(HRESULT hr) override;
    std::optional<std::u16string> GetProductDisplayName() override;
    std::optional<std::u16string> GetShortDisplayName() override { return u"対訳翻訳"; }
};

// The text ReportHResult shows for the code, in the interface language.
std::u16string CommandFailureText(HRESULT hr);

} // namespace editor
