/*
 * Writes a compiled dictionary back as indented source text. A first pass over the entries gives
 * labels to the FinePOSes that others name as their leader; the second writes the dictionary-wide
 * statements and then each entry with its FinePOSes and paraphrases. Values that are zero or empty
 * are mostly left out, so a missing line stands for them. Output collects in one string that Run
 * hands over at the end, which makes a Dumper good for a single run.
 */
#include "tools/dictc/DictionaryDumper.h"

#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/WordLists.h"
#include "platform/text/Conversion.h"

#include <map>
#include <stdexcept>

namespace dictc {

namespace {

using enja::AttributeBits;
using enja::Locator;

constexpr int kAttributeWordBits = 32;

std::string Quoted(std::string_view shiftJis)
{
    std::string quoted = "\"";
    // Escaping follows the conversion on purpose: in Shift-JIS the second byte of a character can
    // equal a backslash, while in UTF-8 the bytes of multi-byte characters never look like ASCII.
    // The text a"b becomes "a\"b".
    for (const char c : text::ToUtf8(text::ToUtf16(shiftJis, CP_SHIFT_JIS))) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Lists the set bits of three 32-bit words by number, each with a space in front, so callers can
// append the list straight to a keyword. Words 5, 2 and 0 give 0, 2 and 33; no set bits give an
// empty string.
std::string AttributeList(const AttributeBits& bits)
{
    std::string list;
    for (int bit = 0; bit < 3 * kAttributeWordBits; ++bit) {
        if ((bits.words[bit / kAttributeWordBits] >> (bit % kAttributeWordBits)) & 1)
            list += " " + std::to_string(bit);
    }
    return list;
}

class Dumper {
public:
    explicit Dumper(const enja::Dictionary_EX& dictionary) : dictionary_(dictionary)
    {
        // The cast also yields null when there is no representation, so that case ends in the same
        // exception.
        rep_ = dynamic_cast<const enja::DictionaryRep_EX_Compiled*>(dictionary.GetRep());
        if (!rep_)
            throw std::invalid_argument("only compiled dictionaries can be dumped");
    }

    std::string Run()
    {
        // Has to come first: a FinePOS may name a leader that is dumped later, and its label must
        // be known by then.
        LabelLeaders();
        DumpDictionaryStatements();
        for (auto it = dictionary_.Begin(); !it.AtEnd(); it.Next())
            DumpEntry(it.Current());
        // A member is not moved implicitly on return, so the move is spelled out to avoid a copy.
        return std::move(out_);
    }

private:
    void Line(int indent, const std::string& text) { out_ += std::string(2 * indent, ' ') + text + "\n"; }

    // Leaders that other FinePOSes name get labels, numbered in the order of the dump.
    void LabelLeaders()
    {
        // Keeps the dump order, which the sorted map of leaders would lose. With FinePOSes a, b,
        // c, d where b names a and c names d, a becomes f1 and d becomes f2.
        std::vector<Locator> order;
        std::map<Locator, bool> led;
        for (auto it = dictionary_.Begin(); !it.AtEnd(); it.Next()) {
            for (auto f = it.Current().GetFinePOSes(); !f.AtEnd(); f.Advance()) {
                const enja::FinePOS_EX finePOS = f.Current();
                order.push_back(finePOS.GetLocator());
                const Locator leader = finePOS.GetCFLeader().GetLocator();
                if (leader != finePOS.GetLocator())
                    led[leader] = true;
            }
        }
        for (const Locator locator : order) {
            if (led.contains(locator) && !labels_.contains(locator))
                labels_[locator] = "f" + std::to_string(labels_.size() + 1);
        }
    }

    void DumpDictionaryStatements()
    {
        const auto& image = rep_->Image();
        Line(0, "id " + std::to_string(dictionary_.GetId()));
        if (const std::string bits = AttributeList(dictionary_.GetAttributeBits()); !bits.empty())
            Line(0, "attributes" + bits);
        // A dictionary may have no idiom interface; its dump then has no idiom lines.
        if (auto* idioms = dictionary_.GetAlmightyIdiomInterface()) {
            for (int c = 0; c < enja::compiled::kIdiomClasses; ++c) {
                for (const auto& item : *idioms->GetIdiomItems(c))
                    Line(0, "idiom " + std::to_string(c) + " " + Quoted(item.text) + " " + std::to_string(item.value));
            }
        }
        const auto& header = image.GetHeader();
        for (DWORD i = 0; i < header.formsCount; ++i)
            Line(0, "form " + Quoted(image.Text(image.Word(header.formsList + 4 * std::size_t{i}))));
    }

    void DumpEntry(const enja::Entry_EX& entry)
    {
        Line(0, "entry " + Quoted(entry.GetHeadword()));
        for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance())
            DumpFinePOS(it.Current());
    }

    void DumpFinePOS(const enja::FinePOS_EX& finePOS)
    {
        const auto label = labels_.find(finePOS.GetLocator());
        Line(1, label == labels_.end() ? "finepos" : "finepos " + label->second);
        Field(2, "pos", finePOS.GetSourcePOS());
        Field(2, "class", finePOS.GetFinePOSClass());
        DumpFlags(finePOS);
        Field(2, "grade", finePOS.GetReadingGrade());
        Field(2, "weight", finePOS.GetFinePOSWeight());
        DumpSubPOS(finePOS.GetSourceSubPOS());
        const Locator leader = finePOS.GetCFLeader().GetLocator();
        // A FinePOS led by another gets a cf line in place of items and paraphrases, and the early
        // return skips those. One without a separate leader is its own leader.
        if (leader != finePOS.GetLocator()) {
            Line(2, "cf " + labels_.at(leader));
            return;
        }
        for (const auto& item : finePOS.GetFinePOSItems())
            Line(2, "item " + std::to_string(item.value) + " " + std::to_string(item.score));
        for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
            DumpParaphrase(it.Current());
    }

    // Leaves out zero, but writes negative values.
    void Field(int indent, const std::string& name, long long value)
    {
        if (value != 0)
            Line(indent, name + " " + std::to_string(value));
    }

    void DumpFlags(const enja::FinePOS_EX& finePOS)
    {
        // The position in this array decides the letter: index 0 is A, index 6 is G. Reordering
        // the calls would change the dumped flags.
        const bool flags[] = {finePOS.GetFinePOSFlagA(), finePOS.GetFinePOSFlagB(), finePOS.GetFinePOSFlagC(),
                              finePOS.GetFinePOSFlagD(), finePOS.GetFinePOSFlagE(), finePOS.GetFinePOSFlagF(),
                              finePOS.GetFinePOSFlagG()};
        std::string letters;
        for (int i = 0; i < 7; ++i) {
            if (flags[i])
                letters += std::string(" ") + static_cast<char>('A' + i);
        }
        if (!letters.empty())
            Line(2, "flags" + letters);
    }

    void DumpSubPOS(const enja::SourceSubPOS& subPOS)
    {
        // Only trailing empty texts are dropped. An empty one before a filled one is written as ""
        // to keep the positions: with only the second text x set, the line is subpos "" "x".
        int last = 2;
        while (last >= 0 && subPOS.Text(last).empty())
            --last;
        if (last < 0)
            return;
        std::string line = "subpos";
        for (int i = 0; i <= last; ++i)
            line += " " + Quoted(subPOS.Text(i));
        Line(2, line);
    }

    void DumpParaphrase(const enja::Paraphrase_EX& paraphrase)
    {
        Line(2, "paraphrase " + Quoted(paraphrase.GetTranslation()));
        Field(3, "pattern", paraphrase.GetTranslationInflectionPattern());
        Field(3, "weight", paraphrase.GetParaphraseWeight());
        Field(3, "class", paraphrase.GetParaphraseClass());
        if (paraphrase.GetParaphraseFlagA())
            Line(3, "flags A");
        Field(3, "word", paraphrase.GetParaphraseWord());
        const enja::SemanticSlots slots = paraphrase.GetSemanticSlots();
        // Slots are numbered from 1. An empty slot writes no line but still uses up its number, so
        // the slots after it keep theirs.
        for (std::size_t i = 0; i < slots.size(); ++i)
            DumpSlot(static_cast<int>(i) + 1, slots[i]);
        if (const std::string note = paraphrase.GetParaphraseNote(); !note.empty())
            Line(3, "note " + Quoted(note));
        if (const std::string bits = AttributeList(paraphrase.GetParaphraseAttributeBits()); !bits.empty())
            Line(3, "attributes" + bits);
    }

    void DumpSlot(int number, const enja::FeatureSet& set)
    {
        std::string line;
        if (set.SlotFlags() != 0)
            line += " flags " + std::to_string(set.SlotFlags());
        if (set.CodeCount() > 0) {
            line += " codes";
            for (int i = 0; i < set.CodeCount(); ++i)
                line += " " + std::to_string(set.codes[i]);
        }
        const auto first = enja::FeatureSet::NameText(set.firstName);
        if (!first.empty()) {
            line += " names " + Quoted(first);
            // A second name is written only behind a first one, since the two are told apart by
            // their order alone.
            if (const auto second = enja::FeatureSet::NameText(set.secondName); !second.empty())
                line += " " + Quoted(second);
        }
        if (!line.empty())
            Line(3, "slot " + std::to_string(number) + line);
    }

    const enja::Dictionary_EX& dictionary_;
    const enja::DictionaryRep_EX_Compiled* rep_;
    std::map<Locator, std::string> labels_;
    std::string out_;
};

} // namespace

// The Dumper keeps only a reference to the dictionary, and both are needed just for this one
// expression. Throws std::invalid_argument for a dictionary that is not compiled.
std::string DumpDictionary(const enja::Dictionary_EX& dictionary) { return Dumper(dictionary).Run(); }

} // namespace dictc
