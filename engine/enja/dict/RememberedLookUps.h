// The finished look-ups of a rewriting dictionary, by text, so that a text looked up
// again gives the same entries, unchanged, without being rewritten and having its entries
// derived once more. They hold while the wrapped dictionary (its entries, learned values
// and id) and the installed grammar tables stay as they were when the look-ups were made,
// which a LookUpStamp tells. Like the rewriting dictionary, they belong to one thread at a
// time.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace enja {

// The state of what a look-up depends on besides the text.
struct LookUpStamp {
    std::uint64_t serial = 0; // the wrapped dictionary's change serial
    WORD id = 0;
    const void* tables = nullptr; // the installed grammar tables

    friend bool operator==(const LookUpStamp&, const LookUpStamp&) = default;
};

// The stamp of look-ups in a rewriting dictionary over the wrapped one now; nothing when
// the wrapped dictionary cannot tell its changes.
std::optional<LookUpStamp> StampOf(const Dictionary_EX& wrapped);

// What one finished look-up gave: every entry in order, with the wrapped dictionary's
// entry it came from (the entry itself when it was not derived), and whether the callback
// was told that longer entries may exist.
struct RememberedLookUp {
    std::vector<Entry_EX> entries;
    std::vector<Entry_EX> sources;
    bool maybeLonger = false;
};

class RememberedLookUps {
public:
    // Texts beyond this many are looked up as if nothing were remembered.
    static constexpr std::size_t kMostTexts = 16384;

    // Makes the stamp the current one; when another one was current, everything
    // remembered is forgotten and true is answered.
    bool Renew(const LookUpStamp& stamp);
    // The remembered look-up of the text; null when none.
    std::shared_ptr<const RememberedLookUp> Find(std::string_view text) const;
    // Keeps a look-up of the text finished under the stamp, unless the stamp is no longer
    // the current one, the text is kept already or kMostTexts are. A text of several words
    // that found nothing is not kept: such are most of the look-ups of a sentence's spans,
    // and they seldom come again. Single words that found nothing share two records kept
    // here.
    void Remember(std::string_view text, const LookUpStamp& stamp, std::shared_ptr<const RememberedLookUp> lookUp);
    // Whether a look-up of the text that gave lookUp is of the kind kept (room aside).
    static bool IsWorthKeeping(std::string_view text, const RememberedLookUp& lookUp);
    std::size_t Size() const { return lookUps_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::optional<LookUpStamp> stamp_;
    // The records of look-ups that found nothing, without and with longer entries told.
    std::shared_ptr<const RememberedLookUp> nothing_ = std::make_shared<const RememberedLookUp>();
    std::shared_ptr<const RememberedLookUp> nothingButLonger_ =
        std::make_shared<const RememberedLookUp>(RememberedLookUp{{}, {}, true});
    std::unordered_map<std::string, std::shared_ptr<const RememberedLookUp>, TextHash, std::equal_to<>> lookUps_;
};

} // namespace enja
