// One user-dictionary entry in memory: its fields as the file's entry record holds them,
// reading and writing the record, bringing the texts into canonical form, the checks of a
// valid entry with a report of each problem, comparison, and the key text of each form.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <string>

namespace enja {

class MultiStreamFile;

class UDEntryInOSS_EX {
public:
    static constexpr int kMaxForms = 5;
    static constexpr std::size_t kFixedPartSize = 46;

    // Field codes of the reports.
    enum Field {
        kFieldPOS = 1, kFieldVerbSubtype = 2, kFieldPrepositionSubtype = 3, kFieldAdjectiveSubtype = 4,
        kFieldPreference = 5, kFieldForms = 8, kFieldSemanticSlots = 9, kFieldTranslation = 10,
        kFieldTranslationInflection = 11, kFieldPostpositions = 12
    };

    // Told of every problem that Validate finds: field code, error code, the index of the
    // form, slot or postposition (0 for a field of one element), and a text or null.
    class ErrorCallback {
    public:
        virtual ~ErrorCallback() = default;
        virtual void ReportError(int field, int error, int index, const char* text) = 0;
    };

    int partOfSpeech = 0;
    DWORD verbSubtype = 0;
    int prepositionSubtype = 0;
    int adjectiveSubtype = 0;
    DWORD preference = 0;
    std::array<LONG, kMaxForms> weight{};
    std::array<DWORD, kMaxForms> flags{};
    // Absent texts are empty texts.
    std::array<std::u16string, kMaxForms> form;
    std::array<std::u16string, 3> semanticSlot;
    std::u16string translation;
    std::u16string translationInflection;
    std::array<std::u16string, 2> postposition;

    // Fills the entry from the current stream; UDEntryBadFormatException for a record that
    // ends early, CorruptUDFile for a bad code in its fixed part.
    void Read(MultiStreamFile& file);
    void Write(MultiStreamFile& file) const;

    static int FormCountForPOS(int partOfSpeech);
    int FormCount() const { return FormCountForPOS(partOfSpeech); }
    int SemanticSlotCount() const;
    int PostpositionCount() const;
    // The number of trailing words that the index key of a form leaves out.
    int TrailingWordsOutOfKey() const;

    void Normalize();
    // Runs every check (unless the entry was found valid and has not changed since) and
    // reports each problem to the callback when there is one.
    bool Validate(ErrorCallback* callback) const;
    bool CheckPhraseWords(ErrorCallback* callback) const;

    // Equal parts of speech, subtypes and texts; learning data and preference aside.
    bool Equals(const UDEntryInOSS_EX& other) const;
    bool NotEquals(const UDEntryInOSS_EX& other) const { return !Equals(other); }

    std::u16string KeyTextOfForm(int index) const;
    // The first non-empty form (0 when all are empty), computed once.
    int LeaderIndex() const;
    const std::u16string& Leader() const { return form[LeaderIndex()]; }

    // Marks the entry changed: the next Validate runs every check again.
    void Touch() { validated_ = false; leaderKnown_ = false; }

private:
    mutable bool validated_ = false;
    mutable bool valid_ = false;
    mutable bool leaderKnown_ = false;
    mutable int leaderIndex_ = 0;
};

} // namespace enja
