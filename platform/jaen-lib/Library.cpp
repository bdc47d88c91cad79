/*
 * Holds the state behind the library's C-style calls: folders, options, source text, open
 * dictionaries and memories, and the strings handed back to the caller. DllInitialize must come
 * first, then Initialize, which creates the translator that the working calls check for. SetSource
 * stores a text and a cursor; each translation call cuts the next sentence at that cursor, selects
 * the dictionaries the options name, and either answers from a translation memory or runs the
 * translator. Dictionaries and memories are opened once per file and shared through raw pointers,
 * so they must outlive the selections, the batch and the import that refer to them. Arguments
 * arrive in Shift_JIS and are handled as UTF-8 inside, and failures leave as LibraryError
 * exceptions.
 */
#include "platform/jaen-lib/Library.h"

#include "platform/base/AtomicFileWriter.h"
#include "platform/base/PlainName.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/jaen-lib/SjisText.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <dlfcn.h>

#include <algorithm>

namespace jaenlib {
namespace {

// Pairs an import step collects before it writes them; refused and empty lines do not count
// towards it.
constexpr int kImportStep = 1000;
const std::string kLearnedAttribute = "英品詞";

// Marked noreturn so that functions with a result may end in Fail without a return statement.
[[noreturn]] void Fail(ErrorCode code) { throw LibraryError(code); }

void Require(const void* pointer)
{
    if (!pointer)
        Fail(kBadArgument);
}

// The program folder's SYS/, beside the DLLs/ folder this library was loaded from.
std::filesystem::path DefaultSysFolder()
{
    // The address of this very function makes the loader name the library file, not the host
    // program. A failed lookup gives an empty path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DefaultSysFolder), &info) == 0 || !info.dli_fname)
        return {};
    // The first parent_path drops the file name and the second drops DLLs, so prog/DLLs/x.so gives
    // prog/SYS.
    return std::filesystem::path(info.dli_fname).parent_path().parent_path() / "SYS";
}

// Null and the empty string both mean that the caller set no folder.
std::filesystem::path FolderOr(const char* folder, const std::filesystem::path& fallback)
{
    return folder && *folder ? std::filesystem::path(folder) : fallback;
}

std::string Lower(std::string_view s) { return text::AsciiToLower(s); }

// Escapes a memory sentence for one line of an export file.
std::string EscapeLine(std::string_view s)
{
    // Works on bytes, after the text has been turned into Shift_JIS. A two-byte character may have
    // the backslash byte as its second byte, which is doubled here too; UnescapeLine undoes that
    // before the text is decoded, so the round trip holds. Tabs and line ends must be escaped
    // because they separate fields and records.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The reverse of EscapeLine, to be run before Shift_JIS decoding.
std::string UnescapeLine(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        // Any character other than t, n or r stands for itself after a backslash, which is how a
        // doubled backslash becomes one.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// The files are read in binary, where getline removes only the line feed, so a CR LF file leaves a
// carriage return at the end of each line.
std::string ChompCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

// The one instance of the process, built at the first call; the language makes that construction
// happen once even with several threads.
Library& Library::Instance()
{
    static Library library;
    return library;
}

void Library::DllInitialize(const MtInitBlock* block)
{
    Require(block);
    // An absent SYS folder setting falls back to the place derived from the library's own
    // location.
    sysFolder_ = FolderOr(block->sysFolder, DefaultSysFolder());
    if (!block->userFolder || !*block->userFolder)
        Fail(kBadArgument);
    // Must be set before the next two lines, which use it as the fallback for the temporary and
    // technical folders. It has no fallback of its own, hence the check above.
    userFolder_ = block->userFolder;
    tempFolder_ = FolderOr(block->tempFolder, userFolder_);
    techFolder_ = FolderOr(block->techFolder, userFolder_);
    dllReady_ = true;
}

void Library::DllTerminate()
{
    // Drops the translator first, so that CheckReady fails from here on, too.
    Terminate();
    dllReady_ = false;
}

void Library::Initialize()
{
    if (!dllReady_)
        Fail(kNotInitialised);
    // A repeated call keeps the existing translator along with the current options and source.
    if (!translator_)
        translator_ = std::make_unique<Translator>(sysFolder_);
}

// Returns to the state before Initialize but keeps the folders, so Initialize may follow directly.
// It checks nothing and may be called at any time.
void Library::Terminate()
{
    // The translator goes before dictionaries_ because its selection holds raw pointers to them.
    // The batch and the import also point into the caches, so they cannot outlive this call
    // either.
    translator_.reset();
    options_ = Options();
    source_.clear();
    cursor_ = 0;
    results_.Clear();
    candidates_.Clear();
    answers_.Clear();
    hits_.Clear();
    alternatives_.clear();
    memoryHits_.clear();
    dictionaries_.clear();
    memories_.clear();
    batch_.reset();
    import_.reset();
}

// The weaker of the two checks: it passes after DllInitialize, while CheckReady needs Initialize
// as well.
void Library::CheckDllReady() const
{
    if (!dllReady_)
        Fail(kNotInitialised);
}

void Library::CheckReady() const
{
    // The translator exists only between Initialize and Terminate, and Initialize itself demands
    // DllInitialize, so this one test covers both steps.
    if (!translator_)
        Fail(kNotInitialised);
}

std::string Library::Utf8(const char* sjis) const
{
    // Every string argument that goes through here is refused with kBadArgument when null, so
    // callers need no Require of their own for it.
    Require(sjis);
    return SjisToUtf8(sjis);
}

// A dictionary or memory base name: one plain file name.
std::string Library::BaseName(const char* sjis) const
{
    std::string name = Utf8(sjis);
    if (!base::IsPlainName(name))
        Fail(kBadBaseName);
    return name;
}

// The file "<base><suffix>" in the folder, its name compared ignoring ASCII case.
std::optional<std::filesystem::path> Library::FindFile(const std::filesystem::path& folder, const std::string& base,
                                                       std::string_view suffix) const
{
    // With an error code, a folder that does not exist gives an empty iteration, so the answer is
    // "not found" and no exception. CreateDictionary and CreateMemory rely on this when their
    // folder is yet to be made.
    std::error_code error;
    std::string wanted = Lower(base + std::string(suffix));
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // If two files differ only in case, the first in directory order wins, and that order is
        // unspecified.
        if (item.is_regular_file(error) && Lower(item.path().filename().string()) == wanted)
            return item.path();
    }
    return std::nullopt;
}

UserDictionary& Library::OpenDictionary(const std::filesystem::path& file)
{
    // One object per path, held by pointer so that references given out stay valid while the map
    // grows. If the constructor throws, the slot stays null and the next call tries again. An
    // object already present is refreshed on each opening.
    auto& slot = dictionaries_[file.string()];
    if (!slot)
        slot = std::make_unique<UserDictionary>(file);
    else
        slot->Refresh();
    return *slot;
}

TranslationMemory& Library::OpenMemory(const std::filesystem::path& file)
{
    auto& slot = memories_[file.string()];
    if (!slot)
        slot = std::make_unique<TranslationMemory>(file);
    else
        slot->Refresh();
    return *slot;
}

// Rebuilt from the options and folders at each call, so changed options and new files count at
// once. The entries point to objects owned by dictionaries_.
std::vector<SelectedDictionary> Library::SelectedDictionaries()
{
    std::vector<SelectedDictionary> selected;
    auto add = [&](std::string_view option, const std::filesystem::path& folder, std::string_view suffix, char key) {
        int number = 0;
        for (const std::string& raw : options_.DictionaryNames(option)) {
            std::string name;
            try {
                name = BaseName(raw.c_str());
            } catch (const LibraryError&) {
                continue; // a name that is no plain file name is skipped
            }
            auto file = FindFile(folder, name, suffix);
            if (!file)
                continue; // a missing dictionary is skipped
            // The number counts only dictionaries that were found: with names a, b and c and no
            // file for b, a gets "u1" and c gets "u2".
            selected.push_back({std::string(1, key) + std::to_string(++number), name, &OpenDictionary(*file)});
        }
    };
    // User dictionaries come before technical ones, and this order decides which is asked first.
    add("DICT_USER", userFolder_, ".jud", 'u');
    add("DICT_TECH", techFolder_, ".jtd", 't');
    return selected;
}

UserDictionary& Library::SelectedUserDictionary()
{
    for (const SelectedDictionary& d : SelectedDictionaries()) {
        // The cast is allowed because OpenDictionary created the object non-const; only the
        // selection's pointer is const.
        if (d.key[0] == 'u')
            return *const_cast<UserDictionary*>(d.dictionary);
    }
    // Reached when DICT_USER names no dictionary that exists.
    Fail(kDictionaryMissing);
}

// Memories in the order of DICT_TM; names without a file are left out.
std::vector<std::pair<std::string, TranslationMemory*>> Library::SelectedMemories()
{
    std::vector<std::pair<std::string, TranslationMemory*>> selected;
    for (const std::string& raw : options_.DictionaryNames("DICT_TM")) {
        try {
            std::string name = BaseName(raw.c_str());
            if (auto file = FindFile(MemoryFolder(), name, ".tmd"))
                selected.emplace_back(name, &OpenMemory(*file));
        } catch (const LibraryError& error) {
            // Only a bad name is skipped. Errors from opening the memory itself go on to the
            // caller.
            if (error.Code() != kBadBaseName)
                throw;
        }
    }
    return selected;
}

void Library::SetSource(const char* text)
{
    CheckReady();
    // Converted before anything is cleared, so a text that fails to convert leaves the previous
    // source and its results as they were.
    std::string utf8 = ToFullWidthText(Utf8(text));
    results_.Clear();
    alternatives_.clear();
    source_ = std::move(utf8);
    cursor_ = 0;
}

// Looks for the best pair in all selected memories and, if there is one, fills the translation
// from it and returns true; the caller then skips the translator.
bool Library::ApplyMemory(Translation& t, int strength)
{
    std::optional<MemoryHit> best;
    for (auto& [name, memory] : SelectedMemories()) {
        for (const MemoryHit& hit : memory->Find(t.source, std::max(strength, 1))) {
            // The strict comparison keeps the first of equal hits: with similarities 80, 100 and
            // 100, the first 100 wins, so the order of DICT_TM settles ties.
            if (!best || hit.similarity > best->similarity)
                best = hit;
        }
    }
    if (!best)
        return false;
    t.words.clear();
    t.targets.clear();
    t.tags.clear();
    t.memoryTranslation = best->pair.target;
    // Only a similarity of 100 counts as found. A lower hit still supplies its target as the
    // translation, but with its score and the similar pair, so that the caller can tell the two
    // apart.
    if (best->similarity == 100) {
        t.foundInMemory = true;
    } else {
        t.fuzzyScore = best->similarity;
        t.similarSource = best->pair.source;
        t.similarTarget = best->pair.target;
    }
    return true;
}

// Translates the sentence at the cursor and moves past it. At the end of the source it returns an
// empty Translation, and goes on doing so until SetSource resets the cursor.
Translation Library::TranslateNext(const int* memoryStrength)
{
    auto span = NextSentence(source_, cursor_);
    if (!span) {
        cursor_ = source_.size();
        return Translation{};
    }
    // Must be read before the cursor moves, otherwise the first sentence would count as a later
    // one.
    const bool afterAnother = cursor_ > 0;
    cursor_ = span->end;
    std::string sentence = source_.substr(span->start, span->end - span->start);
    // Selected anew for each sentence, since options and dictionary files may have changed since
    // the last call.
    translator_->Select(SelectedDictionaries(), options_);
    if (memoryStrength) {
        Translation t;
        t.source = sentence;
        // A null strength turns memories off altogether. A memory answer returns here, before the
        // leading blank is added.
        if (ApplyMemory(t, *memoryStrength))
            return t;
    }
    Translation t = translator_->Translate(sentence, options_);
    // A sentence after another gets a blank in front, so that joined sentences read apart.
    if (afterAnother && !t.targets.empty())
        t.targets.front().text.insert(0, 1, ' ');
    return t;
}

void Library::Translate(MtSentenceResult* result, const int* memoryStrength)
{
    CheckReady();
    Require(result);
    results_.Fill(TranslateNext(memoryStrength), 0, *result);
}

// Translates one sentence in up to four variants and keeps those with distinct English. The result
// array needs room for the smaller of maximum and 4. The translations stay in alternatives_, which
// WordCandidates and Memorize index afterwards.
void Library::TranslateAlternatives(MtSentenceResult* results, int maximum, int* count)
{
    CheckReady();
    Require(results);
    Require(count);
    alternatives_.clear();
    auto span = NextSentence(source_, cursor_);
    *count = 0;
    // With no sentence left or no room for results, the count is 0 and the cursor stays.
    if (!span || maximum <= 0)
        return;
    cursor_ = span->end;
    std::string sentence = source_.substr(span->start, span->end - span->start);
    translator_->Select(SelectedDictionaries(), options_);
    // Duplicates do not use up the maximum: with a maximum of 3 and variants 0 and 1 reading the
    // same, variants 2 and 3 are still tried and may fill the places.
    for (int variant = 0; variant < 4 && static_cast<int>(alternatives_.size()) < std::min(maximum, 4); ++variant) {
        Translation t = translator_->Translate(sentence, options_, variant);
        bool seen = std::any_of(alternatives_.begin(), alternatives_.end(),
                                [&](const Translation& other) { return other.English() == t.English(); });
        if (!seen)
            alternatives_.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < alternatives_.size(); ++i)
        results_.Fill(alternatives_[i], static_cast<int>(i), results[i]);
    *count = static_cast<int>(alternatives_.size());
}

// Only looks ahead: the cursor does not move, so the next translation call gets this same
// sentence. At the end of the source the text is empty.
void Library::FirstSentence(MtSentenceResult* result)
{
    CheckReady();
    Require(result);
    *result = MtSentenceResult{};
    auto span = NextSentence(source_, cursor_);
    result->source = results_.Text(span ? source_.substr(span->start, span->end - span->start) : std::string());
}

void Library::WordCandidates(int resultIndex, int wordId, const MtWordCandidate** candidates)
{
    CheckReady();
    Require(candidates);
    // The index refers to the last TranslateAlternatives; results of Translate are not kept in
    // alternatives_.
    if (resultIndex < 0 || static_cast<std::size_t>(resultIndex) >= alternatives_.size())
        Fail(kNoTranslation);
    const Translation& t = alternatives_[static_cast<std::size_t>(resultIndex)];
    // Word ids start at 1, so id 1 is words[0].
    if (wordId < 1 || static_cast<std::size_t>(wordId) > t.words.size())
        Fail(kBadArgument);
    candidates_.Clear();
    *candidates = candidates_.Candidates(t.words[static_cast<std::size_t>(wordId) - 1].candidates, resultIndex);
}

// Stores the chosen candidate in the learning dictionary (the first DICT_USER name that
// ends in "_"), replacing what was learned for the word before.
void Library::Memorize(std::int32_t sourceKey, std::int32_t candidateResult, std::int32_t candidateNumber)
{
    CheckReady();
    if (candidateResult < 0 || static_cast<std::size_t>(candidateResult) >= alternatives_.size())
        Fail(kNoTranslation);
    const Translation& t = alternatives_[static_cast<std::size_t>(candidateResult)];
    if (sourceKey < 1 || static_cast<std::size_t>(sourceKey) > t.words.size())
        Fail(kBadArgument);
    const TranslatedWord& word = t.words[static_cast<std::size_t>(sourceKey) - 1];
    // Candidate numbers start at 1 like word ids.
    if (candidateNumber < 1 || static_cast<std::size_t>(candidateNumber) > word.candidates.size())
        Fail(kBadArgument);
    for (const SelectedDictionary& d : SelectedDictionaries()) {
        // Technical dictionaries and user dictionaries without the closing underscore are never
        // written to here.
        if (d.key[0] != 'u' || !d.baseName.ends_with('_'))
            continue;
        auto& learning = *const_cast<UserDictionary*>(d.dictionary);
        for (const DictEntry* old : learning.FindHeadword(word.headword)) {
            if (old->partOfSpeech == word.userPartOfSpeech) {
                // Deletes by a copy, since `old` points into the dictionary being changed. The
                // loop must stop right after, because the other pointers in the list may no longer
                // be valid.
                learning.Delete(DictEntry(*old));
                break;
            }
        }
        const std::string& chosen = word.candidates[static_cast<std::size_t>(candidateNumber) - 1].text;
        learning.Add(DictEntry{word.headword, word.userPartOfSpeech, {}, {{chosen, {}}}, {}});
        return;
    }
    Fail(kDictionaryMissing);
}

void Library::SetOption(const MtEnvOption* option)
{
    CheckReady();
    Require(option);
    Require(option->name);
    // A null value is stored as an empty string.
    options_.Set(option->name, option->value ? option->value : "");
}

void Library::GetOption(const char* name, MtEnvValue* value)
{
    CheckReady();
    Require(name);
    Require(value);
    const std::string* current = options_.Get(name);
    // answers_ holds the strings of the latest answer and is shared by the query calls, so a
    // pointer from one of them is good only until the next. The functions read their arguments
    // before clearing it, so an earlier answer may be passed in as an argument.
    answers_.Clear();
    value->value = current ? answers_.Raw(*current) : nullptr;
}

void Library::PossibleValues(const char* name, MtEnvValue* value)
{
    CheckReady();
    Require(name);
    Require(value);
    std::vector<std::string> values{std::string(kDoNotUse)};
    std::string option = name;
    if (!Options::IsDictionaryList(option)) {
        options_.Get(option);
        // An option that is no dictionary list offers a single value, the one that a freshly built
        // Options has in effect.
        values = {std::string(Options().Effective(option))};
    } else {
        auto folder = option == "DICT_USER" ? userFolder_ : option == "DICT_TECH" ? techFolder_ : MemoryFolder();
        std::string suffix = option == "DICT_USER" ? ".jud" : option == "DICT_TECH" ? ".jtd" : ".tmd";
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
            std::string file = item.path().filename().string();
            // The suffix is compared in lower case but cut by length, so the name keeps the
            // spelling it has on disk.
            if (item.is_regular_file(error) && Lower(file).ends_with(suffix))
                names.push_back(file.substr(0, file.size() - suffix.size()));
        }
        // Sorted because directory order is unspecified; the kDoNotUse value stays in front.
        std::sort(names.begin(), names.end());
        values.insert(values.end(), names.begin(), names.end());
    }
    answers_.Clear();
    value->values = answers_.TextArray(values);
}

void Library::CreateDictionary(const char* baseName)
{
    CheckReady();
    std::string name = BaseName(baseName);
    // The comparison ignores case, so a name differing only in case from an existing dictionary is
    // refused as well.
    if (FindFile(userFolder_, name, ".jud"))
        Fail(kDictionaryExists);
    try {
        std::filesystem::create_directories(userFolder_);
    } catch (const std::filesystem::filesystem_error&) {
        Fail(kFileError);
    }
    UserDictionary::Create(userFolder_, name);
}

void Library::DumpDictionary(const char* baseName, const char* outputPath, int* count)
{
    CheckReady();
    Require(outputPath);
    Require(count);
    auto file = FindFile(userFolder_, BaseName(baseName), ".jud");
    if (!file)
        Fail(kDictionaryMissing);
    UserDictionary& dictionary = OpenDictionary(*file);
    std::string listing;
    for (const DictEntry& entry : dictionary.Entries())
        listing += WriteListingForm(entry);
    try {
        // The conversion to Shift_JIS is inside the try, so its exceptions also come out as
        // kFileError. The count is set only after the file has been written.
        base::WriteFileAtomically(outputPath, Utf8ToSjis(listing));
    } catch (const std::exception&) {
        Fail(kFileError);
    }
    *count = static_cast<int>(dictionary.Entries().size());
}

void Library::ShowFullEntries(const char* headword, const char** listing)
{
    CheckReady();
    Require(listing);
    std::string word = Utf8(headword);
    std::string text;
    // Looks only in the first selected user dictionary; no entry gives a null listing.
    for (const DictEntry* entry : SelectedUserDictionary().FindHeadword(word))
        text += WriteListingForm(*entry);
    answers_.Clear();
    *listing = text.empty() ? nullptr : answers_.Text(text);
}

void Library::AddEntry(const char* entry)
{
    CheckReady();
    DictEntry parsed = ParseInputForm(Utf8(entry));
    // Parsed and checked before the dictionary is looked up, so a malformed entry changes nothing.
    CheckStorable(parsed);
    SelectedUserDictionary().Add(parsed);
}

void Library::DeleteEntry(const char* entry)
{
    CheckReady();
    DictEntry parsed = ParseInputForm(Utf8(entry));
    CheckStorable(parsed);
    SelectedUserDictionary().Delete(parsed);
}

// Lists a word's entries from every selected dictionary, then its noun glosses from the built-in
// ones. Each translation carries a letter for its origin: u, t or c.
void Library::ShowEntries(const char* word, const MtDicRecord** records)
{
    CheckReady();
    Require(records);
    std::string key = Utf8(word);
    // Runs in parallel with `translations`: the element at an index describes the same entry in
    // both.
    std::vector<std::pair<std::string, std::string>> heads;
    std::vector<std::vector<std::pair<std::string, std::string>>> translations;
    for (const SelectedDictionary& d : SelectedDictionaries()) {
        for (const DictEntry* entry : d.dictionary->FindHeadword(key)) {
            if (entry->headword == kCountHeadword)
                continue;
            heads.emplace_back(entry->headword, entry->partOfSpeech);
            auto& list = translations.emplace_back();
            for (const DictTranslation& t : entry->translations)
                list.emplace_back(t.text, std::string(1, d.key[0]));
        }
    }
    SourceWord probe;
    probe.text = key;
    probe.m.base = key;
    probe.cls = WordClass::Noun;
    // A copy, so that emptying its selection leaves the translator's own selection alone. With
    // nothing selected, the candidates come from the core lexicon or the system dictionary.
    Lexicon system = translator_->Words();
    system.Select({});
    system.Choose(probe);
    if (!probe.candidates.empty()) {
        heads.emplace_back(key, "名詞");
        auto& list = translations.emplace_back();
        for (const Candidate& c : probe.candidates)
            list.emplace_back(c.text, "c");
    }
    answers_.Clear();
    *records = heads.empty() ? nullptr : answers_.DicRecords(heads, translations);
}

// Offers the parts of speech under which a headword could be entered. Noun is always offered; the
// others need the built-in dictionaries to know the word in that class.
void Library::PartOfSpeechCandidates(const char* headword, const char* const** candidates)
{
    CheckReady();
    Require(candidates);
    std::string word = Utf8(headword);
    std::vector<std::string> names{"名詞"};
    SourceWord probe;
    probe.text = word;
    probe.m.base = word;
    for (WordClass cls : {WordClass::Verb, WordClass::Adjective, WordClass::NaAdjective, WordClass::Adverb}) {
        probe.cls = cls;
        // The probe is reused, and candidates left from the previous class would make this one
        // seem to fit.
        probe.candidates.clear();
        Lexicon system = translator_->Words();
        system.Select({});
        system.Choose(probe);
        // Choose may change the class, so candidates alone do not prove that the word exists in
        // the class asked for.
        bool fits = !probe.candidates.empty() && probe.cls == cls;
        if (!fits)
            continue;
        if (cls == WordClass::Verb) {
            // る takes three bytes in UTF-8, so the size test demands something in front of it. 食べる
            // (nine bytes) passes and gets both the 一段 and the 五段 name, because the ending alone
            // cannot tell the two apart; 書く gets only 五段, and 勉強する only さ行変格.
            bool ichidan = word.ends_with("る") && (word.size() > 3);
            names.push_back(word.ends_with("する") ? "さ行変格活用動詞" : word == "来る" || word == "くる" ? "か行変格活用動詞"
                                                                   : ichidan ? "一段活用動詞" : "五段活用動詞");
            if (ichidan && !word.ends_with("する"))
                names.push_back("五段活用動詞");
        }
        if (cls == WordClass::Adjective && word.ends_with("い"))
            names.push_back("形容詞");
        if (cls == WordClass::NaAdjective)
            names.push_back("形容動詞");
        if (cls == WordClass::Adverb)
            names.push_back("副詞");
    }
    answers_.Clear();
    *candidates = answers_.TextArray(names);
}

void Library::BeginBatch(const char* workFile, const char* baseName, const char* logFile)
{
    CheckReady();
    Require(workFile);
    auto file = FindFile(userFolder_, BaseName(baseName), ".jud");
    if (!file)
        Fail(kDictionaryMissing);
    // The work file is not opened until ProcessBatch, so a missing one is reported there. The
    // dictionary pointer stays good until Terminate, and a null log name means no log.
    batch_ = Batch{workFile, logFile ? logFile : "", &OpenDictionary(*file)};
}

// Imports every line of the work file with one write; lines that are no storable entry
// are reported in the log file and left out.
void Library::ProcessBatch(int* status)
{
    CheckReady();
    if (!batch_)
        Fail(kNoBatch);
    std::ifstream in(batch_->workFile, std::ios::binary);
    if (!in)
        Fail(kFileError);
    std::vector<DictEntry> entries;
    std::string refused;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before empty lines are skipped, so the numbers in the log match the file.
        ++number;
        line = ChompCr(line);
        if (line.empty())
            continue;
        try {
            DictEntry entry = ParseInputForm(SjisToUtf8(line));
            CheckStorable(entry);
            entries.push_back(std::move(entry));
        } catch (const LibraryError& error) {
            refused += "line " + std::to_string(number) + ": " + ErrorMessage(error.Code()) + "\n";
        }
    }
    batch_->dictionary->AddAll(entries);
    // Appended, so earlier reports in the same log file remain.
    if (!batch_->logFile.empty() && !refused.empty())
        std::ofstream(batch_->logFile, std::ios::binary | std::ios::app) << refused;
    // The number of lines accepted. The batch stays open, and another call would read the work
    // file from its start again.
    if (status)
        *status = static_cast<int>(entries.size());
}

void Library::EndBatch() { batch_.reset(); }

void Library::CreateMemory(const char* baseName)
{
    CheckReady();
    std::string name = BaseName(baseName);
    if (FindFile(MemoryFolder(), name, ".tmd"))
        Fail(kMemoryExists);
    try {
        std::filesystem::create_directories(MemoryFolder());
    } catch (const std::filesystem::filesystem_error&) {
        Fail(kFileError);
    }
    TranslationMemory::Create(MemoryFolder(), name);
}

void Library::AddMemoryPair(const char* source, const char* target, bool add)
{
    CheckReady();
    // The source gets the same full-width form that SetSource gives its text, so that lookups
    // compare like with like; the target is only decoded.
    MemoryPair pair{ToFullWidthText(Utf8(source)), Utf8(target)};
    auto memories = SelectedMemories();
    if (memories.empty())
        Fail(kMemoryMissing);
    // Both adding and deleting touch only the first memory of DICT_TM.
    if (add)
        memories.front().second->Add({pair});
    else
        memories.front().second->Delete(pair);
}

void Library::BeginMemoryImport(const char* importFile, const char* baseName, const char* logFile)
{
    CheckReady();
    Require(importFile);
    auto file = FindFile(MemoryFolder(), BaseName(baseName), ".tmd");
    if (!file)
        Fail(kMemoryMissing);
    // Built in a local and moved into place last, so a failure on the way leaves an import already
    // under way untouched. The open stream keeps the read position between steps.
    MemoryImport import;
    import.in.open(importFile, std::ios::binary);
    if (!import.in)
        Fail(kFileError);
    import.memory = &OpenMemory(*file);
    if (logFile && *logFile)
        import.log.open(logFile, std::ios::binary | std::ios::trunc);
    import_ = std::move(import);
}

// One step of an import: up to a thousand lines, written with one commit.
void Library::ProcessMemoryImport(int* done)
{
    CheckReady();
    Require(done);
    if (!import_)
        Fail(kNoBatch);
    std::vector<MemoryPair> pairs;
    std::string line;
    // The size is tested before getline, so a full step does not read a line and lose it. With
    // 2500 good lines the steps store 1000, 1000 and 500 pairs, and the third reports done. If a
    // file ends exactly at a full step, an extra step may be needed to meet its end.
    while (static_cast<int>(pairs.size()) < kImportStep && std::getline(import_->in, line)) {
        ++import_->line;
        line = ChompCr(line);
        std::size_t tab = line.find('\t');
        try {
            if (line.empty())
                continue;
            // Exactly one real tab is allowed. This is tested before unescaping, so escaped tabs
            // inside a sentence do not count as separators. Fail throws into the handler below,
            // which logs the line and goes on.
            if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos)
                Fail(kInvalidText);
            MemoryPair pair{ToFullWidthText(SjisToUtf8(UnescapeLine(line.substr(0, tab)))),
                            SjisToUtf8(UnescapeLine(line.substr(tab + 1)))};
            if (pair.source.empty())
                Fail(kInvalidText);
            pairs.push_back(std::move(pair));
        } catch (const LibraryError& error) {
            if (import_->log.is_open())
                import_->log << "line " << import_->line << ": " << ErrorMessage(error.Code()) << "\n";
        }
    }
    if (!pairs.empty())
        import_->memory->Add(pairs);
    *done = import_->in.eof() ? 1 : 0;
}

void Library::EndMemoryImport() { import_.reset(); }

void Library::DumpMemory(const char* baseName, const char* exportFile, int* count)
{
    CheckReady();
    Require(exportFile);
    Require(count);
    auto file = FindFile(MemoryFolder(), BaseName(baseName), ".tmd");
    if (!file)
        Fail(kMemoryMissing);
    TranslationMemory& memory = OpenMemory(*file);
    std::string out;
    // Escaped after conversion to Shift_JIS, the order that ProcessMemoryImport undoes, so an
    // exported file can be imported again.
    for (const MemoryPair& pair : memory.Pairs())
        out += EscapeLine(Utf8ToSjis(pair.source)) + "\t" + EscapeLine(Utf8ToSjis(pair.target)) + "\r\n";
    try {
        base::WriteFileAtomically(exportFile, out);
    } catch (const std::exception&) {
        Fail(kFileError);
    }
    *count = static_cast<int>(memory.Pairs().size());
}

// Returns one hit per call, best first. A call with continueSearch 0 searches and stores all hits;
// further calls with a non-zero value step through them and read neither source nor minimum.
void Library::FindInMemories(int continueSearch, int minimum, const char* source, MtTmHit* hit)
{
    CheckReady();
    Require(hit);
    if (!continueSearch) {
        std::string wanted = ToFullWidthText(Utf8(source));
        memoryHits_.clear();
        memoryHitNames_.clear();
        std::vector<std::pair<int, std::size_t>> order;
        for (auto& [name, memory] : SelectedMemories()) {
            for (MemoryHit& found : memory->Find(wanted, std::max(minimum, 1))) {
                memoryHits_.push_back(std::move(found));
                memoryHitNames_.push_back(name);
            }
        }
        // Sorts positions and not the hits, because hits and memory names lie in two vectors that
        // must be reordered alike. Similarities 70, 100, 70 give the order 1, 0, 2; the stable
        // sort keeps equal hits in the order of their memories.
        std::vector<std::size_t> index(memoryHits_.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
            return memoryHits_[a].similarity > memoryHits_[b].similarity;
        });
        std::vector<MemoryHit> hits;
        std::vector<std::string> names;
        for (std::size_t i : index) {
            hits.push_back(memoryHits_[i]);
            names.push_back(memoryHitNames_[i]);
        }
        memoryHits_ = std::move(hits);
        memoryHitNames_ = std::move(names);
        nextHit_ = 0;
    }
    *hit = MtTmHit{};
    hits_.Clear();
    // After the last hit the caller gets the cleared structure, which is the sign to stop.
    if (nextHit_ >= memoryHits_.size())
        return;
    const MemoryHit& found = memoryHits_[nextHit_];
    hit->memoryName = hits_.Text(memoryHitNames_[nextHit_]);
    hit->similarity = found.similarity;
    hit->source = hits_.Text(found.pair.source);
    hit->target = hits_.Text(found.pair.target);
    ++nextHit_;
}

// A translation of `source` from a similar pair: where the two sources differ in one
// stretch whose English appears in the similar target, that English is replaced.
void Library::MakeTarget(const char* source, const char** target, const char* similarSource,
                         const char* similarTarget)
{
    CheckReady();
    Require(target);
    // Compared as UTF-16 units, so that a difference does not start in the middle of a multi-byte
    // kana or kanji.
    std::u16string now = text::FromUtf8(ToFullWidthText(Utf8(source)));
    std::u16string before = text::FromUtf8(ToFullWidthText(Utf8(similarSource)));
    std::string english = Utf8(similarTarget);
    std::size_t prefix = 0;
    while (prefix < now.size() && prefix < before.size() && now[prefix] == before[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The prefix is taken off both lengths so that the two matches cannot overlap. For ABXD and
    // ABYD the prefix is 2 and the suffix 1, leaving X and Y; for AA and AAA the prefix is 2, the
    // suffix 0 and the new part empty, so nothing is made.
    while (suffix < now.size() - prefix && suffix < before.size() - prefix &&
           now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    std::string made;
    std::u16string oldPart = before.substr(prefix, before.size() - prefix - suffix);
    std::u16string newPart = now.substr(prefix, now.size() - prefix - suffix);
    if (!oldPart.empty() && !newPart.empty()) {
        auto englishOf = [&](const std::u16string& part) {
            Translation t = translator_->Translate(text::ToUtf8(part), options_);
            for (const TargetWord& w : t.targets) {
                // Takes the first target word that stems from a source word, without its leading
                // blank; words with no source are passed over.
                if (w.sourceId > 0)
                    return std::string(w.text.starts_with(' ') ? w.text.substr(1) : w.text);
            }
            return std::string();
        };
        std::string oldEnglish = englishOf(oldPart);
        std::string newEnglish = englishOf(newPart);
        // Searched in lower case, because a word may be capitalised in the sentence. The position
        // is then used in the original string, which relies on the folding keeping every byte in
        // place.
        std::size_t at = oldEnglish.empty() ? std::string::npos : Lower(english).find(Lower(oldEnglish));
        if (at != std::string::npos && !newEnglish.empty())
            made = english.substr(0, at) + newEnglish + english.substr(at + oldEnglish.size());
    }
    answers_.Clear();
    *target = made.empty() ? nullptr : answers_.Text(made);
}

} // namespace jaenlib
