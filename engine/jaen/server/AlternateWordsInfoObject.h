// The alternatives of one word of a translated sentence that GenerateAlternateWords hands a
// client: the word's current translation (entry 0) and the library's candidates, a chosen
// one put into the translated sentence with its alignment repaired, and the choice learned
// by the library when the preferences it was made with switch learning on. A failure to
// learn is reported through the error object the engine had when the object was made.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/jaen/RerurivEngineWrapper.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <vector>

namespace jaen {

class AlternateWordsInfoObject final : public com::ComObject<AlternateWordsInfoObject, IAlternateWordsInfo2> {
public:
    // An index outside the list gives E_INVALIDARG.
    IAlternateWordsInfo2_METHODS

    // Asks the library for the alternatives of the word at `wordStart` of the sentence in its
    // translation `resultIndex`, in a session of the preferences; the object keeps them and
    // the error object (which may be null).
    void Generate(IDispatch* preferences, IDispatch* errors, std::u16string sentence, std::int32_t wordStart,
                  std::int32_t resultIndex);

private:
    friend class com::ComObject<AlternateWordsInfoObject, IAlternateWordsInfo2>;
    AlternateWordsInfoObject() = default;
    ~AlternateWordsInfoObject() override = default;

    const RerurivEngineWrapper::WordAlternative* At(INT idx) const;

    server::ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> errors_;
    std::vector<RerurivEngineWrapper::WordAlternative> alternatives_;
    std::u16string sentence_;
    std::int32_t wordStart_ = 0;
};

} // namespace jaen
