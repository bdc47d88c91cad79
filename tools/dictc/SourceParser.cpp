/*
 * Turns the text of a dictionary source into a DictionarySource, one line at a time. Run splits
 * the text, Tokenize cuts a line into tokens, and Statement hands them to the handler of the
 * innermost open record: the last entry, its last FinePOS or that one's last paraphrase. What
 * depends on the whole source, the CF labels and the sub-POS texts, is checked after the last
 * line. The steps share line_, from which Fail places an error, so the late checks first set it
 * back to the line they object to. The first refusal ends the parse with a SourceError.
 */
#include "tools/dictc/SourceParser.h"

#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace dictc {

namespace {

// The parser is not told the format, so this is the wider limit of the two: bits 58 to 79 pass
// here even for a 4.0 dictionary.
constexpr int kMaxAttributeBit = 79;
constexpr int kMaxSourcePOS = 32767;
constexpr int kMaxPattern = 511;

// The text has its quotes removed and its escapes resolved but is still UTF-8. Only quoted tells
// "12" in quotes, a text, from a bare 12, a number.
struct Token {
    bool quoted = false;
    std::string text;
};

class Parser {
public:
    // Keeps a view of the text and the bare symbols pointer, so both must outlive Run. A null
    // symbols turns off name lookup and the sub-POS check.
    Parser(std::string_view text, const std::string& file, const GrammarSymbols* symbols)
        : text_(text), symbols_(symbols)
    {
        source_.file = file;
    }

    // Moves source_ out at the end, so a Parser serves one Run.
    DictionarySource Run()
    {
        std::size_t start = 0;
        // The bound is inclusive so that text without a final newline and empty text both end
        // cleanly. For "id 9\n", of size 5, the first round ends at 4, the second reads an empty
        // line at 5, and start becomes 6.
        while (start <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', start), text_.size());
            ++line_;
            Statement(Tokenize(text_.substr(start, end - start)));
            start = end + 1;
        }
        // Both checks wait for the last line because a cf may name a FinePOS further down, and a
        // pos may follow its subpos.
        ResolveGroups();
        CheckSubPOSTexts();
        return std::move(source_);
    }

private:
    // Being noreturn, it can end a branch of a function that returns a value, as in Text.
    [[noreturn]] void Fail(const std::string& message) const { throw SourceError(source_.file, line_, message); }

    // A "#" starts a comment only as the first thing on a line. In "id 9 # note" it becomes a
    // value like the others, and Count then refuses the statement.
    std::vector<Token> Tokenize(std::string_view line) const
    {
        std::vector<Token> tokens;
        std::size_t i = 0;
        while (true) {
            // Taking "\r" as a blank lets sources with CRLF line ends through.
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            if (i == line.size() || (tokens.empty() && line[i] == '#'))
                return tokens;
            Token token;
            // A quote opens a text only at the start of a token. Inside a bare word it is an
            // ordinary character.
            if (line[i] == '"') {
                token.quoted = true;
                for (++i;; ++i) {
                    if (i == line.size())
                        Fail("a text has no closing quote");
                    if (line[i] == '"')
                        break;
                    // Other backslashes stay in the text as they are: a backslash followed by n
                    // yields those two characters. One at the very end of the line escapes
                    // nothing, and the text is then refused as unclosed.
                    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                        ++i;
                    token.text += line[i];
                }
                ++i;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
    }

    // The order of the tests decides whose field a keyword is. "weight", "class" and "flags" go to
    // the FinePOS until its first paraphrase opens and to the paraphrase afterwards, so "pos" is
    // refused from then on until another finepos begins.
    void Statement(const std::vector<Token>& tokens)
    {
        if (tokens.empty())
            return;
        if (tokens[0].quoted)
            Fail("a statement begins with a keyword");
        const std::string& keyword = tokens[0].text;
        const std::vector<Token> values(tokens.begin() + 1, tokens.end());
        if (keyword == "entry")
            return Entry(values);
        // The first entry closes the dictionary's own statements for good: an "id" after it falls
        // through to the FinePOS and paraphrase handlers, which do not know it.
        if (source_.entries.empty())
            return DictionaryStatement(keyword, values);
        if (keyword == "finepos")
            return FinePOS(values);
        if (CurrentEntry().finePOSes.empty())
            Fail("\"" + keyword + "\" needs a finepos");
        if (keyword == "paraphrase")
            return Paraphrase(values);
        if (CurrentFinePOS().paraphrases.empty())
            return FinePOSStatement(keyword, values);
        ParaphraseStatement(keyword, values);
    }

    // A repeated id or attributes replaces the earlier one, while idiom and form add to their
    // lists.
    void DictionaryStatement(const std::string& keyword, const std::vector<Token>& values)
    {
        if (keyword == "id") {
            Count(values, 1);
            source_.id = static_cast<WORD>(Number(values[0], 0, 65535));
        } else if (keyword == "attributes") {
            source_.attributes = Attributes(values);
        } else if (keyword == "idiom") {
            Count(values, 3);
            // The range joins the signed and unsigned ones, so the 32-bit value can be written
            // either way: -1 and 4294967295 are stored as the same bits.
            source_.idioms.push_back({line_, static_cast<int>(Number(values[0], 0, 7)), Text(values[1]),
                                      static_cast<DWORD>(Number(values[2], std::numeric_limits<LONG>::min(),
                                                                std::numeric_limits<DWORD>::max()))});
        } else if (keyword == "form") {
            Count(values, 1);
            source_.forms.push_back(Text(values[0]));
        } else {
            Fail("\"" + keyword + "\" is no dictionary statement");
        }
    }

    void Entry(const std::vector<Token>& values)
    {
        Count(values, 1);
        source_.entries.push_back({line_, Text(values[0]), {}});
    }

    // A label must be unique in the whole source, not just in its entry, because cf can refer to a
    // FinePOS of another entry.
    void FinePOS(const std::vector<Token>& values)
    {
        if (values.size() > 1)
            Fail("a finepos takes at most a label");
        FinePOSSource finePOS;
        finePOS.line = line_;
        if (!values.empty()) {
            finePOS.label = Label(values[0]);
            if (!labels_.emplace(finePOS.label, line_).second)
                Fail("the label " + finePOS.label + " is given twice");
        }
        CurrentEntry().finePOSes.push_back(std::move(finePOS));
    }

    // Each field overwrites its earlier value, except item, which appends.
    void FinePOSStatement(const std::string& keyword, const std::vector<Token>& values)
    {
        FinePOSSource& finePOS = CurrentFinePOS();
        if (keyword == "pos") {
            Count(values, 1);
            finePOS.sourcePOS = static_cast<WORD>(NumberOrName(values[0], 0, kMaxSourcePOS, &GrammarSymbols::Category,
                                                               "category"));
        } else if (keyword == "class") {
            Count(values, 1);
            finePOS.finePOSClass = static_cast<int>(Number(values[0], 0, 7));
        } else if (keyword == "flags") {
            // The line is kept because the flags can still be refused after parsing: G passes here
            // as bit 6, but the 4.0 layout has no such flag.
            finePOS.flags = Flags(values, 'G');
            finePOS.flagsLine = line_;
        } else if (keyword == "grade") {
            Count(values, 1);
            finePOS.readingGrade = static_cast<int>(Number(values[0], 0, 3));
        } else if (keyword == "weight") {
            finePOS.weight = Weight(values);
        } else if (keyword == "subpos") {
            if (values.empty() || values.size() > 3)
                Fail("subpos takes one to three texts");
            // The position of a text is its slot, so an unused slot before a used one needs an
            // empty text. Slots beyond the last text given are left untouched.
            for (std::size_t i = 0; i < values.size(); ++i)
                finePOS.subPOS[i] = Text(values[i]);
            finePOS.subPOSLine = line_;
        } else if (keyword == "item") {
            Count(values, 2);
            finePOS.items.push_back({static_cast<DWORD>(NumberOrName(values[0], 0, std::numeric_limits<DWORD>::max(),
                                                                     &GrammarSymbols::Domain, "domain")),
                                     static_cast<WORD>(Number(values[1], 0, 65535))});
        } else if (keyword == "cf") {
            Count(values, 1);
            // Only the label is stored. ResolveGroups looks the leader up later, and cfLine lets
            // it report this line.
            finePOS.leaderLabel = Label(values[0]);
            finePOS.cfLine = line_;
        } else {
            Fail("\"" + keyword + "\" is no finepos statement");
        }
    }

    void Paraphrase(const std::vector<Token>& values)
    {
        Count(values, 1);
        ParaphraseSource paraphrase;
        paraphrase.line = line_;
        paraphrase.translation = Text(values[0]);
        // From here on this paraphrase receives the fields, until another paraphrase, finepos or
        // entry opens.
        CurrentFinePOS().paraphrases.push_back(std::move(paraphrase));
    }

    void ParaphraseStatement(const std::string& keyword, const std::vector<Token>& values)
    {
        ParaphraseSource& paraphrase = CurrentFinePOS().paraphrases.back();
        if (keyword == "pattern") {
            Count(values, 1);
            paraphrase.pattern = static_cast<int>(
                NumberOrName(values[0], 0, kMaxPattern, &GrammarSymbols::JapaneseCategory, "Japanese category"));
        } else if (keyword == "weight") {
            paraphrase.weight = Weight(values);
        } else if (keyword == "class") {
            Count(values, 1);
            paraphrase.paraphraseClass = static_cast<int>(Number(values[0], 0, 3));
        } else if (keyword == "flags") {
            // With A as the last letter allowed, the mask is 0 or 1. A bare "flags" clears the
            // flag.
            paraphrase.flagA = Flags(values, 'A') != 0;
        } else if (keyword == "word") {
            Count(values, 1);
            paraphrase.word = static_cast<DWORD>(Number(values[0], 0, std::numeric_limits<DWORD>::max()));
        } else if (keyword == "slot") {
            Slot(values, paraphrase.slots);
        } else if (keyword == "sets") {
            Count(values, 1);
            // Replaces all three slots. A slot statement after it changes one of them, while one
            // before it is lost.
            Sets(Text(values[0]), paraphrase.slots);
        } else if (keyword == "note") {
            Count(values, 1);
            paraphrase.note = Text(values[0]);
        } else if (keyword == "attributes") {
            paraphrase.attributes = Attributes(values);
        } else {
            Fail("\"" + keyword + "\" is no paraphrase statement");
        }
    }

    // slot N [flags F] [codes C...] [names "first" ["second"]]
    void Slot(const std::vector<Token>& values, enja::SemanticSlots& slots)
    {
        if (values.empty())
            Fail("slot needs its number");
        // Slots are numbered from 1 in the source and from 0 in the array. The range check inside
        // Number runs before the index is used.
        enja::FeatureSet& set = slots[Number(values[0], 1, 3) - 1];
        // A repeated slot statement replaces the slot as a whole rather than adding to it.
        set = {};
        std::size_t i = 1;
        while (i < values.size()) {
            const std::string& part = values[i++].text;
            // "flags" as the last word has no value to read, so it drops through to the refusal
            // below.
            if (part == "flags" && i < values.size()) {
                set.SetSlotFlags(static_cast<BYTE>(Number(values[i++], 0, 7)));
            } else if (part == "codes") {
                int count = 0;
                // The list of codes carries no count, so it runs to the next keyword, a quoted
                // text or the end of the line. In "codes 12 -49 names" it stops at "names" with
                // count 2.
                for (; i < values.size() && !values[i].quoted && values[i].text != "flags" && values[i].text != "names"; ++i) {
                    // Tested before the code is stored, so an eleventh code never reaches the
                    // array.
                    if (count == enja::kFeatureSetCodes)
                        Fail("a semantic slot holds at most ten codes");
                    const auto code = Number(values[i], std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max());
                    if (code == 0)
                        Fail("a semantic code is not 0");
                    set.codes[count++] = static_cast<SHORT>(code);
                }
            } else if (part == "names") {
                // SlotName moves i past the text it takes, so the test below looks at the
                // following token. The second name is optional.
                SlotName(values, i, set.firstName);
                if (i < values.size() && values[i].quoted)
                    SlotName(values, i, set.secondName);
            } else {
                Fail("a slot has flags, codes and names");
            }
        }
    }

    // Feature set text; every word that is no marker and no quoted name must be a semantic
    // category, which the text would otherwise drop without a word.
    void Sets(const std::string& text, enja::SemanticSlots& slots) const
    {
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            if (word == "N" || word == "SUBJ" || word == "OBJ1" || word == "OBJ2" || word.starts_with('"'))
                continue;
            // The sign is no part of the name: "+human" is looked up as "human". A word read by >>
            // has at least one character, so word[0] exists.
            const std::string_view name = std::string_view(word).substr(word[0] == '+' || word[0] == '-' ? 1 : 0);
            if (!enja::SemanticCategoryCode(name))
                Fail("unknown semantic category \"" + std::string(name) + "\"");
        }
        enja::FeatureSets sets;
        enja::FeatureSetsFromText(sets, text);
        // Copies just as many leading sets as the paraphrase has slots.
        std::copy_n(sets.begin(), slots.size(), slots.begin());
    }

    void SlotName(const std::vector<Token>& values, std::size_t& i, std::array<char, enja::kFeatureSetNameBytes>& name)
    {
        if (i == values.size() || !values[i].quoted)
            Fail("names takes one or two texts");
        const std::string text = Text(values[i++]);
        // Text has already converted the name, so the limit counts Shift-JIS bytes: six kanji at
        // two bytes each fill the 12, and a seventh is refused.
        if (text.size() > enja::kFeatureSetNameBytes)
            Fail("a semantic name holds at most 12 bytes");
        if (text.empty())
            Fail("a semantic name is not empty");
        enja::FeatureSet::SetName(name, text);
    }

    // The line is kept for refusals that depend on the format: "attributes 3 58" passes here and
    // is refused for 4.0.
    AttributeSource Attributes(const std::vector<Token>& values)
    {
        AttributeSource attributes;
        attributes.line = line_;
        for (const auto& value : values)
            attributes.bits.insert(static_cast<int>(Number(value, 0, kMaxAttributeBit)));
        return attributes;
    }

    // A is bit 0, so "A B D" gives 1 + 2 + 8 = 11. A repeated letter sets the same bit again, and
    // no letters give 0.
    unsigned Flags(const std::vector<Token>& values, char last)
    {
        unsigned flags = 0;
        for (const auto& value : values) {
            if (value.quoted || value.text.size() != 1 || value.text[0] < 'A' || value.text[0] > last)
                Fail(std::string("flags are letters A to ") + last);
            flags |= 1u << (value.text[0] - 'A');
        }
        return flags;
    }

    SHORT Weight(const std::vector<Token>& values)
    {
        Count(values, 1);
        return static_cast<SHORT>(Number(values[0], std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max()));
    }

    // Callers run this before they index values, which keeps values[0] and its neighbours within
    // the vector.
    void Count(const std::vector<Token>& values, std::size_t count) const
    {
        if (values.size() != count)
            Fail("the statement takes " + std::to_string(count) + (count == 1 ? " value" : " values"));
    }

    // Both bounds are inclusive. long long holds negative values and the full unsigned 32-bit
    // range alike, so callers can narrow the result once it has passed.
    long long Number(const Token& token, long long least, long long most) const
    {
        std::string_view text = token.text;
        int base = 10;
        // std::from_chars does not take a "0x" prefix itself, so it is cut off here. "0x1F" is
        // read as 1F in base 16, which is 31.
        if (text.starts_with("0x") || text.starts_with("0X")) {
            base = 16;
            text.remove_prefix(2);
        }
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        // The end test refuses a number with something after it, such as "12abc". A value too
        // large even for long long sets error and is also reported as no number.
        if (token.quoted || text.empty() || error != std::errc() || end != text.data() + text.size())
            Fail("\"" + token.text + "\" is no number");
        if (value < least || value > most)
            Fail(token.text + " lies outside " + std::to_string(least) + " to " + std::to_string(most));
        return value;
    }

    // A number, or with a symbol map the code of a name of the kind that find looks up.
    long long NumberOrName(const Token& token, long long least, long long most,
                           std::optional<int> (GrammarSymbols::*find)(std::string_view) const, const char* kind) const
    {
        // Without a symbol map a name reaches Number too, and is refused there as no number.
        if (!symbols_ || token.quoted || IsNumber(token.text))
            return Number(token, least, most);
        const auto code = (symbols_->*find)(token.text);
        if (!code)
            Fail(std::string("unknown ") + kind + " \"" + token.text + "\"");
        // A code from the map is held to the same bounds as a written number, because callers cast
        // the result to a narrower type.
        if (*code < least || *code > most)
            Fail(token.text + " has code " + std::to_string(*code) + ", outside " + std::to_string(least) + " to " +
                 std::to_string(most));
        return *code;
    }

    // Looks at the first character after an optional "-" only. "12abc" therefore counts as a
    // number and is refused as a bad one, not as an unknown name.
    static bool IsNumber(std::string_view text)
    {
        if (text.starts_with('-'))
            text.remove_prefix(1);
        return !text.empty() && text[0] >= '0' && text[0] <= '9';
    }

    std::string Text(const Token& token) const
    {
        if (!token.quoted)
            Fail("a text is written in double quotes");
        if (token.text.find('\0') != std::string::npos)
            Fail("a text cannot hold a NUL");
        try {
            // Goes through UTF-16 to Shift-JIS, so every length measured on the result is in the
            // bytes of the target encoding.
            return text::FromUtf16Strict(text::FromUtf8(token.text), CP_SHIFT_JIS);
        } catch (const text::ConversionError&) {
            // Replaces the conversion error with a SourceError, which carries the file and line.
            Fail("the text \"" + token.text + "\" cannot be written in Shift-JIS");
        }
    }

    // An empty label stands for none in ResolveGroups. The label is kept as written, without
    // conversion to Shift-JIS.
    std::string Label(const Token& token) const
    {
        if (token.quoted || token.text.empty())
            Fail("a label is a bare word");
        return token.text;
    }

    // Needs at least one entry, which Statement makes sure of before it calls a handler that uses
    // this.
    EntrySource& CurrentEntry() { return source_.entries.back(); }
    // Needs an open FinePOS in the last entry. The reference must not be held across a push_back
    // to either vector, which may move the element.
    FinePOSSource& CurrentFinePOS() { return CurrentEntry().finePOSes.back(); }

    // Every member names a labelled FinePOS that is not itself a member, and takes its
    // paraphrases and items from it.
    void ResolveGroups()
    {
        // The pointers stay valid because parsing is over and the vectors no longer grow. All
        // labels are gathered before any member is checked, so a leader may stand after its
        // members.
        std::map<std::string, const FinePOSSource*> byLabel;
        for (const auto& entry : source_.entries) {
            for (const auto& finePOS : entry.finePOSes) {
                if (!finePOS.label.empty())
                    byLabel[finePOS.label] = &finePOS;
            }
        }
        for (const auto& entry : source_.entries) {
            for (const auto& finePOS : entry.finePOSes) {
                if (!finePOS.IsMember())
                    continue;
                line_ = finePOS.cfLine;
                const auto leader = byLabel.find(finePOS.leaderLabel);
                if (leader == byLabel.end())
                    Fail("no finepos is labelled " + finePOS.leaderLabel);
                // Must come before the next test: a FinePOS that names itself is also a member and
                // would otherwise get the less exact message.
                if (leader->second == &finePOS)
                    Fail("a finepos cannot lead its own CF group");
                // Keeps groups one level deep, which also rules out circles: if b1 follows a1, a
                // third FinePOS cannot follow b1.
                if (leader->second->IsMember())
                    Fail("the CF leader " + finePOS.leaderLabel + " is itself a member of a group");
                // Checked here rather than while parsing, since the cf may come before or after
                // the items.
                if (!finePOS.paraphrases.empty() || !finePOS.items.empty())
                    Fail("a CF member takes its paraphrases and items from its leader");
            }
        }
    }

    // With a symbol map, each FinePOS's sub-POS texts must suit its category.
    void CheckSubPOSTexts()
    {
        if (!symbols_)
            return;
        for (const auto& entry : source_.entries) {
            for (const auto& finePOS : entry.finePOSes) {
                for (int k = 0; k < 3; ++k) {
                    // k stays within the 0 to 2 that CheckSubPOSText accepts. The text it gets is
                    // already Shift-JIS.
                    const std::string refusal = symbols_->CheckSubPOSText(finePOS.sourcePOS, k, finePOS.subPOS[k]);
                    if (!refusal.empty()) {
                        line_ = finePOS.subPOSLine;
                        Fail(refusal);
                    }
                }
            }
        }
    }

    std::string_view text_;
    const GrammarSymbols* symbols_;
    DictionarySource source_;
    std::map<std::string, int> labels_;
    int line_ = 0;
};

} // namespace

// The position goes into the message as "file:line: " and is also kept separately, so callers need
// not parse it back.
SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line)
{
}

DictionarySource ParseSource(std::string_view text, const std::string& file, const GrammarSymbols* symbols)
{
    return Parser(text, file, symbols).Run();
}

} // namespace dictc
