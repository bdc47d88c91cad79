/*
 * Turns the entries in a style's lists into the files they stand for. Both entry points run the
 * same Collector and differ in how a path is found, through the engine or through the version 3
 * locations, and in the choices they pass. The learning settings are read first, because the
 * system and technical entries depend on them. Each entry is then sorted by the helper's kind
 * tests and may add several files or none. A failure part way keeps what was gathered.
 */
#include "styles/StyleFileCollection.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/TranslationPreference.h"
#include "client/engine/XQDictionaryInformationHelper.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "styles/StyleFilePaths.h"
#include "styles/UserDataKinds.h"
#include "styles/V3Locations.h"

#include <functional>
#include <memory>
#include <optional>

namespace styles {

namespace {

constexpr std::string_view kEnglishToJapanese = "English to Japanese";
constexpr std::string_view kJapaneseToEnglish = "Japanese to English";

// Whether the text, read as the C library reads a decimal integer, gives a number other than
// 0: blanks, a sign and the digits up to the first other character.
bool NumberIsNotZero(std::u16string_view text)
{
    // For " -10" the blank and the sign are skipped and the 1 gives true; "0x5" stops at the x and
    // gives false, as does an empty text. No value is built up, so a long number cannot overflow.
    std::size_t at = text.find_first_not_of(u" \t");
    if (at != std::u16string_view::npos && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        if (text[at] != u'0')
            return true;
    }
    return false;
}

// Where a kind's file of a style's name is.
using PlaceOf = std::function<std::filesystem::path(DWORD kind, const std::u16string& entry)>;

// Good for one Collect call, which moves the list out. The preferences are held as a plain
// pointer, so the caller must keep them alive until then.
class Collector {
public:
    Collector(std::string_view pair, PlaceOf pathOf, IUnknown* preferences, StyleFileChoice choice)
        : japaneseToEnglish_(pair == kJapaneseToEnglish), pathOf_(std::move(pathOf)), preferences_(preferences),
          helper_(preferences), choice_(choice), englishToJapanese_(pair == kEnglishToJapanese)
    {
    }

    std::vector<StyleFile> Collect()
    {
        try {
            // Must come before the entries: AddSystemWeights and AddTechnical add weight files
            // only if learning_ is already set.
            FindLearning();
            for (const std::u16string& entry : Entries())
                AddEntry(entry);
        } catch (...) {
            // A failing engine ends the list where it failed.
        }
        return std::move(files_);
    }

private:
    void FindLearning()
    {
        // Learning needs both a UseLearning other than 0 and a learning name. This read is outside
        // the inner try, so if it throws, Collect ends with an empty list.
        if (englishToJapanese_ && NumberIsNotZero(helper_.GetPreference(u"UseLearning"))) {
            // A learning name that cannot be read is none: learning stays off.
            try {
                learningName_ = client::GetTranslationPreference(preferences_, u"LearningDirectory");
            } catch (HRESULT) {
                learningName_.clear();
            }
            learning_ = !learningName_.empty();
        }
    }

    std::vector<std::u16string> Entries() const
    {
        // The order here is the order of the result. An entry found in two lists is kept twice,
        // since nothing here removes duplicates.
        std::vector<std::u16string> entries = helper_.GetDictionaries();
        for (std::string_view list : {"UserSEFFile_", "PreEditFile_", "PostEditFile_"}) {
            const std::vector<std::u16string> more = helper_.ReadNumberedList(list);
            entries.insert(entries.end(), more.begin(), more.end());
        }
        if (japaneseToEnglish_) {
            const std::vector<std::u16string> learning = helper_.ReadNumberedList("LearningFile_");
            entries.insert(entries.end(), learning.begin(), learning.end());
        }
        return entries;
    }

    std::filesystem::path PathOf(DWORD kind, const std::u16string& entry) const { return pathOf_(kind, entry); }

    void AddEntry(const std::u16string& entry)
    {
        // The first test that accepts the entry decides its kind, so the order of the tests
        // matters; an entry that none accepts adds nothing.
        if (helper_.IsSystemDictionaryName(entry))
            return AddSystemWeights();
        if (helper_.IsTechnicalDictionaryName(entry))
            return AddTechnical(entry);
        if (helper_.IsUserDictionaryName(entry))
            return AddUserDictionary(entry);
        if (helper_.IsTMADictionaryName(entry))
            return AddTranslationMemory(entry);
        if (helper_.IsSEFDictionaryName(entry))
            return (void)Add(kSentenceEndFiles, PathOf(kSentenceEndFiles, entry), entry);
        if (helper_.IsPreEditDictionaryName(entry))
            return (void)Add(kPreEditFiles, PathOf(kPreEditFiles, entry), entry);
        if (helper_.IsPostEditDictionaryName(entry))
            (void)Add(kPostEditFiles, PathOf(kPostEditFiles, entry), entry);
    }

    std::filesystem::path LearningFolder()
    {
        // Looked up on first use and then kept, so a style without system or technical entries
        // never asks for it. The lookup also sets learningDisplay_, which AddLearning reads, so
        // this must run before AddLearning.
        if (!learningFolder_) {
            learningFolder_ = PathOf(kLearningFiles, learningName_);
            learningDisplay_ = client::GetDictionaryDisplayName(preferences_, learningName_);
        }
        return *learningFolder_;
    }

    void AddSystemWeights()
    {
        // The system dictionary itself is never listed, only its weight files, and those only with
        // learning on.
        if (!learning_)
            return;
        const std::filesystem::path folder = LearningFolder();
        AddLearning(folder / kDictionaryWeights);
        if (!choice_.version3)
            AddLearning(folder / kProperNounWeights);
    }

    void AddTechnical(const std::u16string& entry)
    {
        const std::filesystem::path path = PathOf(kTechnicalDictionaries, entry);
        // With a base name of Law, the file is "Law- Weights.xml" in the learning folder, not
        // beside the dictionary. It is added even when the choice leaves out the dictionary
        // itself.
        if (learning_)
            AddLearning(LearningFolder() / (NameBase(path.u16string()) + std::u16string(kWeightsEnding)));
        if (choice_.technical)
            Add(kTechnicalDictionaries, path, entry);
    }

    void AddUserDictionary(const std::u16string& entry)
    {
        const std::filesystem::path path = PathOf(kUserDictionaries, entry);
        const std::u16string base = NameBase(path.u16string());
        // From Japanese to English, a base name ending in an underscore marks a learning file:
        // user_ is listed as kLearningFiles, and so are its companions. For the other pair it
        // stays a user dictionary.
        const DWORD kind = japaneseToEnglish_ && base.ends_with(u'_') ? kLearningFiles : kUserDictionaries;
        // If the main file is left out as missing, its companions are not looked for.
        if (!Add(kind, path, entry) || !japaneseToEnglish_)
            return;
        for (std::u16string_view companion : {u".pri", u".tem"})
            Add(kind, path.parent_path() / (base + std::u16string(companion)), entry);
    }

    void AddTranslationMemory(const std::u16string& entry)
    {
        const std::filesystem::path path = PathOf(kTranslationMemories, entry);
        if (!Add(kTranslationMemories, path, entry) || !japaneseToEnglish_)
            return;
        // The digit goes after the whole path, extension included: memo.tma leads to memo.tma2,
        // memo.tma3 and memo.tma4.
        for (char16_t number : {u'2', u'3', u'4'})
            Add(kTranslationMemories, std::filesystem::path(path.u16string() + number), entry);
    }

    void AddLearning(const std::filesystem::path& path)
    {
        // Weight files carry the name of the learning dictionary, not of the entry that led to
        // them.
        AddFile({kLearningFiles, path, learningDisplay_, learningName_});
    }

    bool Add(DWORD kind, const std::filesystem::path& path, const std::u16string& entry)
    {
        return AddFile({kind, path, client::GetDictionaryDisplayName(preferences_, entry), entry});
    }

    bool AddFile(StyleFile file)
    {
        // The one place where onlyExisting is applied, so companions and weight files are each
        // tested too. False means the file was left out.
        if (choice_.onlyExisting && !FileExists(file.path))
            return false;
        files_.push_back(std::move(file));
        return true;
    }

    bool japaneseToEnglish_;
    PlaceOf pathOf_;
    IUnknown* preferences_;
    client::ITranslationPreferences2Helper helper_;
    StyleFileChoice choice_;
    bool englishToJapanese_;
    bool learning_ = false;
    std::u16string learningName_;
    // No value means not looked up yet, which an empty path could not tell apart from a lookup
    // that gave an empty path.
    std::optional<std::filesystem::path> learningFolder_;
    std::u16string learningDisplay_;
    std::vector<StyleFile> files_;
};

} // namespace

std::vector<StyleFile> CollectStyleFiles(std::string_view pair, IUnknown* engine, IUnknown* preferences,
                                         StyleFileChoice choice)
{
    // Shared, so that the copies std::function makes of the lambda below use one helper and keep
    // it alive.
    const auto information = std::make_shared<client::XQDictionaryInformationHelper>(engine);
    if (!information->HasInterface())
        return {};
    // Changes only this function's copy; the single weight file is kept for CollectV3StyleFiles.
    choice.version3 = false;
    const PlaceOf pathOf = [information](DWORD kind, const std::u16string& entry) {
        return std::filesystem::path(information->GetDictionaryFilePath(kind, entry));
    };
    return Collector(pair, pathOf, preferences, choice).Collect();
}

std::vector<StyleFile> CollectV3StyleFiles(std::string_view pair, IUnknown* preferences)
{
    const std::shared_ptr<V3DictionaryInformationHelper> places = V3DictionaryInformationHelper::ForPair(pair);
    if (!places)
        return {};
    const PlaceOf pathOf = [places](DWORD kind, const std::u16string& entry) {
        return places->GetDictionaryFilePath(kind, entry);
    };
    // The choice reads: only existing files, no technical dictionaries, version 3 weights.
    return Collector(pair, pathOf, preferences, {true, false, true}).Collect();
}

} // namespace styles
