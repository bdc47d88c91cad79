// The locator's description of one installed engine, made from its registry entry and
// unchanged for its life: names, family, version, language pair, the ProgIDs of the engine
// and its companion editors, and the creation of a new engine object on a helper thread.
// Each object keeps the locator server running while it lives.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "locator/TranslationEngineEntry.h"
#include "platform/com/ComObject.h"

#include <string>

namespace locator {

// The full name before its last blank, and after it (see the two properties below).
std::u16string VersionIndependentFullNameOf(std::u16string_view fullName);
std::u16string MajorVersionNameOf(std::u16string_view fullName);

class TranslationEngineSpecification final
    : public com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification> {
public:
    // The text every description gives as its family name.
    static constexpr const char16_t* kFamilyName = u"K MAX V4";

    ITranslationEngineSpecification_METHODS

    const TranslationEngineEntry& Entry() const { return entry_; }

private:
    friend class com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification>;
    explicit TranslationEngineSpecification(TranslationEngineEntry entry);

    std::u16string FullName() const;

    server::ServerLockHolder serverLock_;
    const TranslationEngineEntry entry_;
};

} // namespace locator
