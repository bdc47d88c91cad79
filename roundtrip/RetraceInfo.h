// The back-translation program's identity: its application information ("Retrace", titled
// "Quillmark rivo" in every interface language) and the identity its windows run under (its
// preference file, product title, tray tip and the dictionary browser's settings section).
#pragma once

#include "quick/ProgramIdentity.h"

#include "client/framework/ApplicationInfo.h"

#include <optional>
#include <string>

namespace roundtrip {

class RetraceInfo : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "Retrace"; }
    std::optional<std::u16string> GetProductDisplayName() override { return u"Quillmark rivo"; }
    std::optional<std::u16string> GetShortDisplayName() override { return std::nullopt; }
};

// The product title of the window caption, the saved page and the dictionary browser, in the
// interface language.
std::u16string RetraceProductTitle();
// The options sheet's caption in the interface language.
std::u16string RetraceOptionsSheetCaption();
quick::ProgramIdentity RetraceIdentity();

} // namespace roundtrip
