// A compiled dictionary as its readable source describes it, with the line of every
// statement so that refusals can name it. Texts are held in Shift-JIS, as the file holds
// them.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "engine/enja/dict/Handles.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace dictc {

// A statement the format cannot hold, or that cannot be read: where, and why.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

private:
    std::string file_;
    int line_;
};

// A set of attribute bits and the line that gave it.
struct AttributeSource {
    std::set<int> bits;
    int line = 0;
    bool Empty() const { return bits.empty(); }
};

struct ParaphraseSource {
    int line = 0;
    std::string translation;
    int pattern = 0;
    SHORT weight = 0;
    int paraphraseClass = 0;
    bool flagA = false;
    DWORD word = 0;
    enja::SemanticSlots slots{};
    std::string note;
    AttributeSource attributes;
};

// FinePOS flags A to G as bits 0 to 6.
inline constexpr int kFlagCount = 7;

struct FinePOSSource {
    int line = 0;
    std::string label;        // empty when none is given
    WORD sourcePOS = 0;
    int finePOSClass = 0;
    unsigned flags = 0;       // bit i: flag 'A' + i
    int flagsLine = 0;
    int readingGrade = 0;
    SHORT weight = 0;
    std::array<std::string, 3> subPOS;
    int subPOSLine = 0;
    enja::FinePOSItems items;
    std::string leaderLabel;  // the CF leader when this is a member
    int cfLine = 0;
    std::vector<ParaphraseSource> paraphrases;

    bool Flag(char letter) const { return (flags >> (letter - 'A')) & 1; }
    bool IsMember() const { return !leaderLabel.empty(); }
};

struct EntrySource {
    int line = 0;
    std::string headword;
    std::vector<FinePOSSource> finePOSes;
};

struct IdiomSource {
    int line = 0;
    int punctuationClass = 0;
    std::string text;
    DWORD value = 0;
};

struct DictionarySource {
    std::string file;
    WORD id = 0;
    AttributeSource attributes;
    std::vector<IdiomSource> idioms;
    std::vector<std::string> forms;
    std::vector<EntrySource> entries;
};

} // namespace dictc
