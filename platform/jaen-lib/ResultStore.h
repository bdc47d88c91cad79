// Keeps the code page 932 strings and the C records the library hands out alive until the
// caller may no longer use them, and builds the records of a translation.
#pragma once

#include "platform/jaen-lib/RerurivApi.h"
#include "platform/jaen-lib/Translation.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

class ResultStore {
public:
    void Clear();

    // A stable code page 932 copy of UTF-8 text.
    const char* Text(std::string_view utf8);
    // A stable copy of bytes as they are.
    const char* Raw(std::string_view bytes);

    // Fills `record` from a translation; its arrays live in this store.
    void Fill(const Translation& translation, int resultIndex, MtSentenceResult& record);

    const char* const* TextArray(const std::vector<std::string>& utf8);
    const MtWordCandidate* Candidates(const std::vector<Candidate>& candidates, int resultIndex);
    const MtDicRecord* DicRecords(const std::vector<std::pair<std::string, std::string>>& heads,
                                  const std::vector<std::vector<std::pair<std::string, std::string>>>& translations);

private:
    std::deque<std::string> strings_;
    std::deque<std::vector<MtSourceWord>> sourceWords_;
    std::deque<std::vector<MtTargetWord>> targetWords_;
    std::deque<std::vector<MtTag>> tags_;
    std::deque<std::vector<const char*>> textArrays_;
    std::deque<std::vector<MtWordCandidate>> candidates_;
    std::deque<std::vector<MtDicTranslation>> dicTranslations_;
    std::deque<std::vector<MtDicRecord>> dicRecords_;
};

// The value the library ends source word lists with.
inline constexpr std::int32_t kEndOfWords = -81;

} // namespace jaenlib
