/*
 * Reads a tagged workspace file strictly forwards: options, then dictionaries, then sentences, and
 * within a sentence its dictionary sources before its part-of-speech settings. The public calls
 * first let MoveTo advance to their section, which enters and leaves the containers on the way, so
 * asking for a later section gives up what was left of the earlier ones. A list keeps one current
 * item, read ahead when the list is entered or stepped, and a count of the items left that
 * includes it. The Get calls answer 0 or a problem code, while a corrupt header is thrown by Open.
 */
#include "editor/document/OldWorkspaceFile.h"

#include "editor/document/WorkspaceOptionTable.h"

#include "common/services/BigEndian.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace editor {

namespace {

constexpr std::uint32_t kOptionsTag = 0x800003ED;
constexpr std::uint32_t kDictionariesTag = 0x800003EF;
constexpr std::uint32_t kSentencesTag = 0x800003F0;
// The tag tables end with 0 and stand in the order in which the code looks the tags up. In these
// tables the tags read as single values are plain numbers, while those read as containers, lists
// or byte strings have the top bit set.
constexpr std::uint32_t kRootItems[] = {1001, 1009, 1002, 1010, 1003, 1004, 0x800003F3, 1013, 1014,
                                        kOptionsTag, kDictionariesTag, kSentencesTag, 0};

constexpr std::uint32_t kDictionaryItems[] = {2001, 2002, 2003, 0x800007D4, 0x800007D5, 0x800007D6, 0};
constexpr std::uint32_t kMaxDictionaryData = 0xFFFF;

constexpr std::uint32_t kSourceTag = 0x80000BBA;
constexpr std::uint32_t kTranslationTag = 0x80000BBB;
constexpr std::uint32_t kDictSourcesTag = 0x80000BC1;
constexpr std::uint32_t kPOSSettingsTag = 0x80000BBE;
constexpr std::uint32_t kSentenceItems[] = {3001, kSourceTag, kTranslationTag, kDictSourcesTag, 0x80000BBD,
                                            kPOSSettingsTag, 0};
// Tested on the masked sentence state: a sentence with this bit has no texts, so neither
// dictionary sources nor part-of-speech settings are read for it.
constexpr std::uint32_t kNoTextsBit = 8;

constexpr std::uint32_t kPOSItems[] = {5001, 5002, 5003, 0};
// A larger word count in the header makes Open answer 1 and EnterDictSources pass over the
// dictionary sources, which also bounds the item size ReadDictSource computes.
constexpr std::uint32_t kMaxItemWords = 64;
constexpr std::uint32_t kDefaultItemWords = 9;
constexpr std::uint32_t kMaxCharacters = 0xFFFF;

// Nullopt means the tag was not found, which lets callers tell a missing item from a stored 0.
std::optional<std::uint32_t> FindValue(client::TaggedFile* file, std::uint32_t tag)
{
    if (!client::TaggedFileFindTag(file, tag))
        return std::nullopt;
    return client::TaggedFileReadValue(file);
}

// The ASCII byte a code page 1252 byte folds to.
char FoldedByte(unsigned char byte)
{
    if (byte < 0x80)
        return static_cast<char>(byte);
    struct Range {
        unsigned char first, last;
        char folded;
    };
    // Bytes from 0x80 up that no range covers, such as 0x80, 0xA9 or 0xDE, become '^'. For example
    // 0xE9 lies in 0xE8 to 0xEB and gives 'e'. One byte always gives one byte, so byte offsets
    // into the text stay valid after folding.
    static constexpr Range kRanges[] = {
        {0x91, 0x92, '\''}, {0xA0, 0xA0, ' '}, {0xA1, 0xA1, '!'}, {0xA2, 0xA2, 'c'}, {0xA6, 0xA6, '|'},
        {0xA8, 0xA8, '"'},  {0xAB, 0xAB, '<'}, {0xAC, 0xAD, '-'}, {0xAF, 0xAF, '-'}, {0xB1, 0xB1, '+'},
        {0xB2, 0xB2, '2'},  {0xB3, 0xB3, '3'}, {0xB4, 0xB4, '`'}, {0xB7, 0xB7, '.'}, {0xB8, 0xB8, ','},
        {0xB9, 0xB9, '1'},  {0xBB, 0xBB, '>'}, {0xBF, 0xBF, '?'}, {0xC0, 0xC6, 'A'}, {0xC7, 0xC7, 'C'},
        {0xC8, 0xCB, 'E'},  {0xCC, 0xCF, 'I'}, {0xD0, 0xD0, 'D'}, {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'},
        {0xD7, 0xD7, 'x'},  {0xD8, 0xD8, '0'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xDF, 0xDF, 'B'},
        {0xE0, 0xE6, 'a'},  {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF0, 0xF0, 'o'},
        {0xF1, 0xF1, 'n'},  {0xF2, 0xF6, 'o'}, {0xF7, 0xF7, '/'}, {0xF8, 0xF8, '0'}, {0xF9, 0xFC, 'u'},
        {0xFD, 0xFD, 'y'},  {0xFF, 0xFF, 'y'}};
    for (const Range& range : kRanges) {
        if (byte >= range.first && byte <= range.last)
            return range.folded;
    }
    return '^';
}

// Folds the text in place; true when a byte changed.
bool FoldToASCII(std::string& text)
{
    bool changed = false;
    for (char& c : text) {
        const char folded = FoldedByte(static_cast<unsigned char>(c));
        changed = changed || folded != c;
        c = folded;
    }
    return changed;
}

// The lead bytes of two-byte Shift-JIS characters. The gap from 0xA0 to 0xDF holds the single-byte
// half-width katakana, which must count as one byte.
bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The characters of Shift-JIS text in `bytes` bytes from `from`; none when the walk meets the
// text's end or a two-byte character reaching past those bytes.
std::optional<std::uint32_t> CountCharacters(const std::string& text, std::uint64_t from, std::uint64_t bytes)
{
    // The sum is made in 64 bits, so a start and length near the 32-bit limit cannot wrap round to
    // a small end.
    const std::uint64_t end = from + bytes;
    std::uint64_t at = from;
    std::uint32_t count = 0;
    while (at < end) {
        if (at >= text.size() || text[at] == '\0')
            return std::nullopt;
        const std::uint64_t width = IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        // A range may not split a character: for the bytes 82 A0 41, three bytes count as 2
        // characters, but one byte gives none because the pair begun by 82 reaches past the range.
        if (at + width > end || at + width > text.size())
            return std::nullopt;
        at += width;
        if (++count > kMaxCharacters)
            return std::nullopt;
    }
    return count;
}

// Byte range [start, start + length) as a character start and length.
bool ToCharacters(const std::string& text, std::uint32_t& start, std::uint32_t& length)
{
    // Both counts are taken while `start` is still a byte offset, and the arguments change only
    // when both succeed. With the bytes 82 A0 41 42, start 2 and length 2 become start 1 and
    // length 2.
    const std::optional<std::uint32_t> characterStart = CountCharacters(text, 0, start);
    if (!characterStart)
        return false;
    const std::optional<std::uint32_t> characterLength = CountCharacters(text, start, length);
    if (!characterLength || *characterStart + std::uint64_t(*characterLength) > kMaxCharacters)
        return false;
    start = *characterStart;
    length = *characterLength;
    return true;
}

// Only the low byte decides, so 0x0141 passes through its low byte 65. The callers' 16-bit limit
// on the whole type is checked separately.
bool IsPOSType(std::uint32_t type)
{
    const std::uint32_t low = type & 0xFF;
    return (low >= 1 && low <= 6) || (low >= 65 && low <= 69) || low == 129;
}

void CutAtZero(std::string& text)
{
    // Without a zero byte find gives npos, the largest size, and the minimum keeps the text as it
    // is.
    text.resize(std::min(text.size(), text.find('\0')));
}

} // namespace

// Checks the header and leaves the reader at the root, with no section read yet. Codes 2 and 4
// close the file again; code 1 reports an oddity but leaves it open for reading, so a caller must
// not treat every nonzero result as a closed file.
int OldWorkspaceFile::Open(client::FileStream& file)
{
    Close();
    file_ = client::TaggedFileOpenReader(file);
    if (client::TaggedFileCurrentTag(file_.get()) != kRootTag) {
        Close();
        throw WorkspaceError(6);
    }
    client::TaggedFileEnterContainer(file_.get(), kRootItems);
    position_ = Position::root;
    int result = 0;
    if (FindValue(file_.get(), 1001).value_or(0) >= 0x10000)
        result = 1;
    const std::uint32_t revision = FindValue(file_.get(), 1009).value_or(0);
    if (revision > 1) {
        Close();
        return 2;
    }
    const std::optional<std::uint32_t> format = FindValue(file_.get(), 1002);
    if (!format)
        throw client::CorruptFile();
    if (*format != 2) {
        Close();
        return 4;
    }
    const std::optional<std::uint32_t> type = FindValue(file_.get(), 1010);
    // Item 1010 must be 2 when present, and revision 1 requires it. A file of revision 0 without
    // it becomes file type 3, whose source texts ReadSentence folds to ASCII.
    if ((type && *type != 2) || (!type && revision == 1))
        throw client::CorruptFile();
    fileType_ = type ? 2 : 3;
    const std::optional<std::uint32_t> sourceTotal = FindValue(file_.get(), 1003);
    const std::optional<std::uint32_t> translationTotal = FindValue(file_.get(), 1004);
    // -1 marks a missing total and switches off the comparison in GetSentence; it cannot clash
    // with a stored 32-bit value because the fields are wider.
    sourceTotal_ = sourceTotal ? std::int64_t(*sourceTotal) : -1;
    translationTotal_ = translationTotal ? std::int64_t(*translationTotal) : -1;
    if (!sourceTotal || !translationTotal)
        result = 1;
    itemWords_ = FindValue(file_.get(), 1013).value_or(kDefaultItemWords);
    if (itemWords_ > kMaxItemWords)
        result = 1;
    FindValue(file_.get(), 1014);
    return result;
}

// Releases the reader and resets the lists and running totals, so that a following Open counts
// from zero. The lists are cleared directly, without LeaveList, because the tagged file they
// belong to is already gone.
int OldWorkspaceFile::Close()
{
    file_.reset();
    position_ = Position::closed;
    dictionaries_ = {};
    sentences_ = {};
    dictSources_ = {};
    posSettings_ = {};
    sentenceOpen_ = false;
    sourceRead_ = translationRead_ = 0;
    return 0;
}

// Advances to the wanted section one step at a time and does nothing when already past it, except
// for the return from a sentence's inner lists to the sentence itself. Callers compare position_
// afterwards, since a closed or finished reader, or one further on, stays where it is.
void OldWorkspaceFile::MoveTo(Position wanted)
{
    if (position_ == Position::closed || position_ == Position::finished)
        return;
    // Going back to the sentence closes its inner lists for good. The passed flags make a later
    // request for them find empty lists, because the Enter methods then skip their tag lookup.
    if (wanted == Position::sentences && position_ > Position::sentences) {
        LeaveList(dictSources_);
        LeaveList(posSettings_);
        dictSourcesPassed_ = posSettingsPassed_ = true;
        position_ = Position::sentences;
        return;
    }
    while (position_ < wanted) {
        switch (position_) {
        case Position::root:
            ReadOptions();
            position_ = Position::options;
            break;
        case Position::options:
            EnterDictionaries();
            position_ = Position::dictionaries;
            break;
        // The dictionaries are left before the sentences are entered, which also sorts the ids
        // that the dictionary sources are checked against. A missing or empty sentence list ends
        // the reading here.
        case Position::dictionaries:
            LeaveDictionaries();
            EnterSentences();
            position_ = sentences_.open ? Position::sentences : Position::finished;
            if (position_ == Position::finished)
                return;
            break;
        case Position::sentences:
            EnterDictSources();
            position_ = Position::dictSources;
            break;
        // Asking for the part-of-speech settings first therefore drops the dictionary sources of
        // the same sentence.
        case Position::dictSources:
            LeaveList(dictSources_);
            EnterPOSSettings();
            position_ = Position::posSettings;
            break;
        default:
            return;
        }
    }
}

// Can be called on a list that is not open, for which it only resets the state; the container is
// left once per opened list.
void OldWorkspaceFile::LeaveList(ListState& list)
{
    if (list.open)
        client::TaggedFileLeaveContainer(file_.get());
    list = {};
}

std::string OldWorkspaceFile::ReadBytes()
{
    std::string bytes(client::TaggedFileReadLength(file_.get()), '\0');
    if (!bytes.empty())
        client::TaggedFileReadBytes(file_.get(), bytes.data());
    return bytes;
}

// ---- options ----

void OldWorkspaceFile::ReadOptions()
{
    optionStates_.fill(OptionState::absent);
    if (!client::TaggedFileFindTag(file_.get(), kOptionsTag))
        return;
    std::vector<std::uint32_t> expected(WorkspaceOptionItems().begin(), WorkspaceOptionItems().end());
    expected.push_back(0);
    client::TaggedFileEnterContainer(file_.get(), expected.data());
    for (const std::uint32_t item : WorkspaceOptionItems()) {
        // A value that the option table refuses is kept all the same and marked invalid, so
        // GetOption can hand out both the state and the value.
        if (const std::optional<std::uint32_t> value = FindValue(file_.get(), item)) {
            optionValues_[item] = *value;
            optionStates_[item] = WorkspaceOptionAccepts(item, *value) ? OptionState::valid : OptionState::invalid;
        }
    }
    client::TaggedFileLeaveContainer(file_.get());
}

int OldWorkspaceFile::GetOption(std::uint32_t item, OptionState& state, std::uint32_t& value)
{
    // Going past the options does not lose them: they are all read in one step and kept in arrays,
    // so this works at any later position too.
    MoveTo(Position::options);
    state = item < optionStates_.size() ? optionStates_[item] : OptionState::absent;
    value = item < optionValues_.size() ? optionValues_[item] : 0;
    return 0;
}

// ---- dictionaries ----

void OldWorkspaceFile::EnterDictionaries()
{
    dictionaryIds_.clear();
    if (!client::TaggedFileFindTag(file_.get(), kDictionariesTag))
        return;
    client::TaggedFileOpenList(file_.get());
    dictionaries_ = {true, client::TaggedFileItemsLeft(file_.get())};
    if (dictionaries_.left == 0)
        LeaveList(dictionaries_);
    else
        ReadDictionary();
}

// Ids are collected in file order and sorted only here, as KnownDictionaryId needs for its binary
// search. Only dictionaries that were read have an id in the list, so a caller must step through
// them with NextDictionary before moving on if references to later ones are to be recognised.
void OldWorkspaceFile::LeaveDictionaries()
{
    LeaveList(dictionaries_);
    std::sort(dictionaryIds_.begin(), dictionaryIds_.end());
}

void OldWorkspaceFile::ReadDictionary()
{
    client::TaggedFileEnterContainer(file_.get(), kDictionaryItems);
    dictionary_ = {};
    dictionary_.type = FindValue(file_.get(), 2001).value_or(0);
    // A missing use counts as 1, and so does one above 2.
    dictionary_.use = FindValue(file_.get(), 2002).value_or(1);
    if (dictionary_.use > 2)
        dictionary_.use = 1;
    dictionary_.id = FindValue(file_.get(), 2003).value_or(0);
    const bool hasName = client::TaggedFileFindTag(file_.get(), 0x800007D4);
    if (hasName)
        dictionary_.name = ReadBytes();
    const bool hasJapaneseName = client::TaggedFileFindTag(file_.get(), 0x800007D5);
    if (hasJapaneseName)
        dictionary_.japaneseName = ReadBytes();
    if (client::TaggedFileFindTag(file_.get(), 0x800007D6)) {
        const std::uint32_t length = client::TaggedFileReadLength(file_.get());
        // Data longer than 65535 bytes is not kept; the dictionary then has empty data but is not
        // invalid for that reason.
        dictionary_.data.resize(length <= kMaxDictionaryData ? length : 0);
        if (length != 0)
            client::TaggedFileReadBytes(file_.get(), dictionary_.data.empty() ? nullptr : dictionary_.data.data());
    }
    client::TaggedFileLeaveContainer(file_.get());

    const bool typeValid = dictionary_.type >= 1 && dictionary_.type <= 4;
    const bool idValid = dictionary_.id <= 0xFFFF;
    const auto id = static_cast<std::uint16_t>(dictionary_.id);
    // Id 0 may occur more than once; another id counts only for the first dictionary with it. The
    // search is linear because the ids are not sorted yet.
    const bool repeat =
        dictionary_.id != 0 && std::find(dictionaryIds_.begin(), dictionaryIds_.end(), id) != dictionaryIds_.end();
    // Type 3 can do without the plain name, and only type 2 requires the Japanese one.
    const bool namesPresent =
        (dictionary_.type == 3 || hasName) && (dictionary_.type != 2 || hasJapaneseName);
    // Missing names make the dictionary invalid but still record its id, so dictionary sources
    // that refer to it stay valid.
    if (typeValid && idValid && !repeat)
        dictionaryIds_.push_back(id);
    dictionaryValid_ = typeValid && idValid && !repeat && namesPresent;
}

int OldWorkspaceFile::DictionaryCount(std::uint32_t& count)
{
    MoveTo(Position::dictionaries);
    // Counts the current dictionary and those after it, so the number shrinks with NextDictionary;
    // it is the full count only before the first step.
    count = position_ == Position::dictionaries ? dictionaries_.left : 0;
    return 0;
}

int OldWorkspaceFile::GetDictionary(OldWorkspaceDictionary& dictionary)
{
    MoveTo(Position::dictionaries);
    if (position_ != Position::dictionaries || !dictionaries_.open)
        return 1;
    // An invalid dictionary is copied out as well and reported with 1, the same code that an
    // exhausted list gives without touching the argument.
    dictionary = dictionary_;
    return dictionaryValid_ ? 0 : 1;
}

int OldWorkspaceFile::NextDictionary()
{
    MoveTo(Position::dictionaries);
    if (position_ != Position::dictionaries || !dictionaries_.open)
        return 0;
    if (--dictionaries_.left == 0)
        LeaveList(dictionaries_);
    else
        ReadDictionary();
    return 0;
}

bool OldWorkspaceFile::KnownDictionaryId(std::int32_t id) const
{
    // The cast restores the 16 bits stored in the file: an entry's id read as -5 is looked up as
    // 65531, the form in which ReadDictionary recorded it.
    return std::binary_search(dictionaryIds_.begin(), dictionaryIds_.end(), static_cast<std::uint16_t>(id));
}

// ---- sentences ----

void OldWorkspaceFile::EnterSentences()
{
    if (!client::TaggedFileFindTag(file_.get(), kSentencesTag))
        return;
    client::TaggedFileOpenList(file_.get());
    sentences_ = {true, client::TaggedFileItemsLeft(file_.get())};
    if (sentences_.left == 0)
        LeaveList(sentences_);
    else
        ReadSentence();
}

void OldWorkspaceFile::ReadSentence()
{
    client::TaggedFileEnterContainer(file_.get(), kSentenceItems);
    // Set before the early returns below, so that LeaveSentence closes the container even for a
    // sentence without state or texts.
    sentenceOpen_ = true;
    hasTexts_ = false;
    folded_ = false;
    dictSourcesPassed_ = posSettingsPassed_ = false;
    state_ = 0;
    source_.clear();
    translation_.clear();
    const std::optional<std::uint32_t> state = FindValue(file_.get(), 3001);
    if (!state)
        return;
    // Only the low four bits are kept: 0x1A becomes 0xA, which contains the no-texts bit 8.
    state_ = *state & 0xF;
    if ((state_ & kNoTextsBit) != 0 || !client::TaggedFileFindTag(file_.get(), kSourceTag))
        return;
    source_ = ReadBytes();
    // A source without a translation is dropped, so that hasTexts_ stands for both texts being
    // present.
    if (!client::TaggedFileFindTag(file_.get(), kTranslationTag)) {
        source_.clear();
        return;
    }
    translation_ = ReadBytes();
    hasTexts_ = true;
    CutAtZero(source_);
    CutAtZero(translation_);
    // Running totals over the sentences read so far, taken after the cut at the zero byte, in the
    // same measure GetSentence compares with the header's totals.
    sourceRead_ += source_.size();
    translationRead_ += translation_.size();
    if (fileType_ == 3)
        folded_ = FoldToASCII(source_);
}

// Closes from the inside out: the inner lists lie within the sentence's container and have to be
// left before it.
void OldWorkspaceFile::LeaveSentence()
{
    LeaveList(dictSources_);
    LeaveList(posSettings_);
    if (sentenceOpen_)
        client::TaggedFileLeaveContainer(file_.get());
    sentenceOpen_ = false;
}

int OldWorkspaceFile::SentenceCount(std::uint32_t& count)
{
    MoveTo(Position::sentences);
    count = position_ == Position::sentences ? sentences_.left : 0;
    return 0;
}

int OldWorkspaceFile::GetSentence(std::uint32_t& state, std::string& source, std::string& translation)
{
    MoveTo(Position::sentences);
    // The state is given out even when the sentence has no texts and the answer is 1.
    state = state_;
    if (position_ != Position::sentences || !hasTexts_)
        return 1;
    source = source_;
    translation = translation_;
    // Codes 7 and 3 come with both texts filled in. Folding is reported first, so a folded
    // sentence that also exceeds the totals answers 7.
    if (folded_)
        return 7;
    if (sourceTotal_ >= 0 && translationTotal_ >= 0 &&
        (std::int64_t(sourceRead_) > sourceTotal_ || std::int64_t(translationRead_) > translationTotal_))
        return 3;
    return 0;
}

int OldWorkspaceFile::NextSentence()
{
    // When an inner list is still being read, this first returns to the sentence, so that the next
    // step counts sentences and closes the containers in order.
    MoveTo(Position::sentences);
    if (position_ != Position::sentences)
        return 0;
    LeaveSentence();
    if (--sentences_.left > 0) {
        ReadSentence();
        return 0;
    }
    LeaveList(sentences_);
    // Finished is final until the next Open: MoveTo no longer moves, and the count calls give 0.
    position_ = Position::finished;
    return 0;
}

// ---- dictionary sources ----

void OldWorkspaceFile::EnterDictSources()
{
    const bool passed = dictSourcesPassed_;
    // Set even when nothing is found, so the list is looked up at most once for a sentence.
    dictSourcesPassed_ = true;
    if (passed || !hasTexts_ || itemWords_ > kMaxItemWords || !client::TaggedFileFindTag(file_.get(), kDictSourcesTag))
        return;
    client::TaggedFileOpenList(file_.get());
    dictSources_ = {true, client::TaggedFileItemsLeft(file_.get())};
    if (dictSources_.left == 0)
        LeaveList(dictSources_);
    else
        ReadDictSource();
}

void OldWorkspaceFile::ReadDictSource()
{
    const std::uint32_t length = client::TaggedFileReadLength(file_.get());
    dictSourceValid_ = false;
    // An item must have exactly the size the header announces, two bytes a word: 18 bytes for 9
    // words. Another size makes only this item invalid, and the list goes on.
    if (length != 2 * itemWords_) {
        if (length != 0)
            client::TaggedFileReadBytes(file_.get(), nullptr);
        return;
    }
    std::string bytes(length, '\0');
    if (length != 0)
        client::TaggedFileReadBytes(file_.get(), bytes.data());
    // Words the file does not store keep these defaults: with 4 words an item has 8 bytes and word
    // 4 stays the default dictionary. Of longer items only the first 9 words are used.
    std::uint16_t words[kDefaultItemWords] = {0, 0, 0, 0, kDefaultDictionaryId, 0, 0, 0, 0};
    for (std::uint32_t i = 0; i < std::min(itemWords_, kDefaultItemWords); ++i)
        words[i] = client::ReadUInt16BE(bytes.data() + 2 * i);
    // The sign of the stored word is kept, since the id may be negative. Ids 2 and 3 are replaced
    // by the default dictionary with the same sign, so -3 becomes minus the default id.
    std::int32_t id = static_cast<std::int16_t>(words[4]);
    if (std::abs(id) == 2 || std::abs(id) == 3)
        id = id < 0 ? -std::int32_t(kDefaultDictionaryId) : std::int32_t(kDefaultDictionaryId);
    const std::int32_t magnitude = std::abs(id);
    // These magnitudes are valid without a matching dictionary in the file; other ids must be
    // among those collected from the dictionary list.
    dictSourceValid_ = magnitude == 1 || magnitude == 998 || magnitude == 999 ||
                       magnitude == std::int32_t(kDefaultDictionaryId) || KnownDictionaryId(id);
    dictSource_ = {words[0], words[1], words[2], words[3], id, words[5], words[6], words[7], words[8]};
}

int OldWorkspaceFile::DictSourceCount(std::uint32_t& count)
{
    MoveTo(Position::dictSources);
    count = position_ == Position::dictSources ? dictSources_.left : 0;
    return 0;
}

int OldWorkspaceFile::GetDictSource(bool characterOffsets, OldWorkspaceDictSource& entry)
{
    MoveTo(Position::dictSources);
    if (position_ != Position::dictSources || !dictSources_.open || !dictSourceValid_)
        return 1;
    entry = dictSource_;
    // Converts the source range, then the translation range, from bytes to characters. After a 5
    // the entry must not be used, as the source pair may already be in characters while the
    // translation pair is still in bytes.
    if (characterOffsets && (!ToCharacters(source_, entry.sourceStart, entry.sourceLength) ||
                             !ToCharacters(translation_, entry.translationStart, entry.translationLength)))
        return 5;
    return 0;
}

int OldWorkspaceFile::NextDictSource()
{
    MoveTo(Position::dictSources);
    if (position_ != Position::dictSources || !dictSources_.open)
        return 0;
    if (--dictSources_.left == 0)
        LeaveList(dictSources_);
    else
        ReadDictSource();
    return 0;
}

// ---- part-of-speech settings ----

void OldWorkspaceFile::EnterPOSSettings()
{
    const bool passed = posSettingsPassed_;
    posSettingsPassed_ = true;
    // Unlike the dictionary sources, these do not depend on the header's word count, so they are
    // read even when that is too large.
    if (passed || !hasTexts_ || !client::TaggedFileFindTag(file_.get(), kPOSSettingsTag))
        return;
    client::TaggedFileOpenList(file_.get());
    posSettings_ = {true, client::TaggedFileItemsLeft(file_.get())};
    if (posSettings_.left == 0)
        LeaveList(posSettings_);
    else
        ReadPOSSetting();
}

void OldWorkspaceFile::ReadPOSSetting()
{
    client::TaggedFileEnterContainer(file_.get(), kPOSItems);
    const std::optional<std::uint32_t> type = FindValue(file_.get(), 5001);
    const std::optional<std::uint32_t> start = FindValue(file_.get(), 5002);
    const std::optional<std::uint32_t> end = FindValue(file_.get(), 5003);
    client::TaggedFileLeaveContainer(file_.get());
    // The range is in bytes of the source text after its cut at a zero byte, so an end beyond the
    // cut is invalid.
    posSettingValid_ = type && start && end && *type <= 0xFFFF && *start <= 0xFFFF && *end <= 0xFFFF &&
                       IsPOSType(*type) && *end >= *start && *end <= source_.size();
    posSetting_ = {type.value_or(0), start.value_or(0), end.value_or(0)};
}

int OldWorkspaceFile::POSSettingCount(std::uint32_t& count)
{
    MoveTo(Position::posSettings);
    count = position_ == Position::posSettings ? posSettings_.left : 0;
    return 0;
}

int OldWorkspaceFile::GetPOSSetting(bool characterOffsets, OldWorkspacePOSSetting& setting)
{
    MoveTo(Position::posSettings);
    // An empty range passes the check in ReadPOSSetting but is refused here with 1, so a setting
    // handed out covers at least one byte.
    if (position_ != Position::posSettings || !posSettings_.open || !posSettingValid_ ||
        posSetting_.start >= posSetting_.end)
        return 1;
    setting = posSetting_;
    if (!characterOffsets)
        return 0;
    // ToCharacters works on a start and a length, so the end is rebuilt afterwards: for the bytes
    // 82 A0 41, start 2 and end 3 give length 1, then start 1 and end 2. After a 5 the setting
    // still holds byte offsets.
    std::uint32_t length = setting.end - setting.start;
    if (!ToCharacters(source_, setting.start, length))
        return 5;
    setting.end = setting.start + length;
    return 0;
}

int OldWorkspaceFile::NextPOSSetting()
{
    MoveTo(Position::posSettings);
    if (position_ != Position::posSettings || !posSettings_.open)
        return 0;
    // Stepping past the last setting closes the list but leaves the position, so further calls
    // find no setting until NextSentence moves on.
    if (--posSettings_.left == 0)
        LeaveList(posSettings_);
    else
        ReadPOSSetting();
    return 0;
}

} // namespace editor
