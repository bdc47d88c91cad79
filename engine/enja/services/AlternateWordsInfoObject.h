// The alternatives of one word of a translated sentence, as a client reads and uses them:
// the other dictionary translations of the word's English source, the current one first,
// with the inflection of a chosen translation into the sentence (its alignment and the
// particle before it kept right) and the learning of the user's choices. The object keeps
// the server running while a client holds it; its methods are serialised by its own lock.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/DictSourceArrays.h"
#include "engine/enja/core/alternates/AlternateTranslationSet.h"
#include "engine/enja/core/alternates/TranslationChoice.h"
#include "engine/enja/front/DictSourceStore.h"
#include "engine/framework/RunSettings.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// What a list is built over: the client's preferences, the run settings made from them,
// the engine's dictionary names and the client's dictionary list (the list's positions are
// the client's dictionary ids), and readers of the preferences' values as text and as
// their leading number.
struct AlternateWordsContext {
    com::ComPtr<IDispatch> preferences;
    framework::RunSettings settings;
    std::shared_ptr<const DictionaryNameSource> registry;
    std::vector<std::u16string> clientDictionaries;
    std::function<std::string(std::string_view)> preferenceText;
    std::function<std::int32_t(std::string_view)> preferenceNumber;
};

// One alternative of the list.
struct AlternateWord {
    std::u16string srcText;
    std::u16string trgText;
    std::uint32_t srcPOS = 0; // the five descriptor fields packed
    std::uint32_t trgPOS = 0; // the Japanese POS number the core reports
    std::uint32_t dictWordLen = 0;
    WORD dictCode = 0; // the engine's id of the dictionary holding the translation
    bool enabled = true;
    float learningWeight = 0.0f;
    std::optional<TranslationChoice> learningKey;
};

// The packed source part of speech a client is given for a descriptor.
std::uint32_t PackSourcePOS(const SourcePOSDescriptor& descriptor);

// Whether a grammar category name sorts before another: compared from the first ASCII
// letter of each, a prefix first; a name without a letter (or none) sorts with everything.
bool CategoryNameSortsBefore(const char* name, const char* other);

// Which alternative an inflection of alternative `idx` uses: the last one, in list order,
// with the same translation entry whose grammar category name sorts before idx's.
std::size_t RepresentativeAlternate(const std::vector<AlternateWord>& alternates, std::size_t idx);

class AlternateWordsInfoObject final
    : public com::ComObject<AlternateWordsInfoObject, IAlternateWordsInfo3, IAlternateWordsInfo2> {
public:
    // The alternatives of `word` (its current translation `targetWord`, its facts in
    // `record`) over the context's dictionaries; throws what fails.
    static com::ComPtr<AlternateWordsInfoObject> Build(AlternateWordsContext context, const std::u16string& word,
                                                       const std::u16string& targetWord,
                                                       const WordInfoRecord& record);

    IAlternateWordsInfo3_METHODS

private:
    friend class com::ComObject<AlternateWordsInfoObject, IAlternateWordsInfo3, IAlternateWordsInfo2>;
    AlternateWordsInfoObject(AlternateWordsContext context, const std::u16string& word, const std::u16string& targetWord,
                             const WordInfoRecord& record);
    ~AlternateWordsInfoObject() override;
    AlternateWordsInfoObject(const AlternateWordsInfoObject&) = delete;
    AlternateWordsInfoObject& operator=(const AlternateWordsInfoObject&) = delete;

    // The inflected text of alternative `idx` for a word as it stands, with its record.
    struct Inflection {
        std::u16string text;
        WordInfoRecord record;
    };
    Inflection Inflect(std::u16string_view targetWord, const WordInfoRecord& record, std::size_t idx) const;
    void Fancy(const std::u16string& sentence, int start, int end, const client::DictSourceArrays& arrays, int idx,
               BSTR* translation);
    const AlternateWord& At(int idx) const;
    AlternateWord& At(int idx);
    TranslationChoicePtr KeyOf(const AlternateWord& alternate) const;
    std::uint32_t ClientDictionaryId(WORD code) const;
    void ReadBackWeight(AlternateWord& alternate) const;

    mutable std::mutex lock_;
    AlternateWordsContext context_;
    DictionaryIdMapper mapper_;
    std::vector<AlternateWord> alternates_;
    AlternateTranslationSet* set_ = nullptr;
    server::ServerLockHolder serverLock_;
};

} // namespace enja
