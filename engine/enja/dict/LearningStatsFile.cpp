/*
 * Keeps one shared, in-memory set of learned weights per file path and moves it between an XML
 * document and an ordered map. Attach finds or loads the object under the registry's lock, and the
 * last Detach saves, unlists and deletes it under the same lock. In between, holders on different
 * threads read and change the map under the object's own lock. Where both locks are needed, the
 * registry's is taken first. Trouble with the contents is logged and remembered in malformed_, so
 * that Attach still succeeds and Save knows to move the file away first.
 */
#include "engine/enja/dict/LearningStatsFile.h"

#include "common/services/FileException.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/text/Conversion.h"
#include "platform/xml/Document.h"

#include <charconv>
#include <cstring>
#include <ctime>
#include <iostream>
#include <vector>

namespace enja {

namespace {

constexpr std::uint64_t kLargestFile = 0x1FFFFFFF;
constexpr std::u16string_view kRoot = u"DictionaryUserWeightsData";
constexpr std::u16string_view kVersion = u"4.0";

// The live stats files of the process.
struct Registry {
    // Guards the list and the holder counts, and stays held while a file is loaded or saved.
    std::mutex lock;
    std::vector<LearningStatsFile*> live;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

void Log(const std::string& message) { std::cerr << "learning weights: " << message << std::endl; }

// Whether an element's name, without a namespace prefix up to its first colon, is name.
bool NodeNameMatches(const xml::Node& node, std::u16string_view name)
{
    // This test also turns away the empty node that LoadDocument passes after a failed parse.
    if (node.Type() != xml::NodeType::Element)
        return false;
    const std::u16string qualified = node.Name();
    const auto colon = qualified.find(u':');
    // Both "Entry" and "x:Entry" match "Entry"; the prefix is not compared.
    return std::u16string_view(qualified).substr(colon == std::u16string::npos ? 0 : colon + 1) == name;
}

std::u16string ChildText(const xml::Node& element, std::u16string_view name)
{
    for (const auto& child : element.ChildNodes()) {
        if (NodeNameMatches(child, name))
            return child.Text();
    }
    // A missing child and an empty one look the same to the caller.
    return {};
}

// The weight as a "%f" conversion reads it: leading white space skipped, then a number;
// 0 when no number begins there.
float ParseWeight(std::u16string_view text)
{
    // from_chars reads plain chars, so the text is narrowed first, up to the first unit outside
    // ASCII.
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit >= 0x80)
            break;
        ascii += static_cast<char>(unit);
    }
    std::size_t at = ascii.find_first_not_of(" \t\r\n\v\f");
    if (at == std::string::npos)
        return 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is stepped over here.
    if (ascii[at] == '+')
        ++at;
    float value = 0;
    const auto [end, error] = std::from_chars(ascii.data() + at, ascii.data() + ascii.size(), value);
    // Text after the number is ignored, so "0.25abc" gives 0.25. A number outside the range of
    // float is an error and gives 0.
    return error == std::errc() ? value : 0;
}

void AppendEscaped(std::u16string& out, std::u16string_view text)
{
    for (const char16_t unit : text) {
        switch (unit) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        default: out += unit;
        }
    }
}

void AppendElement(std::u16string& out, std::u16string_view name, std::u16string_view text)
{
    out += u"\t\t<";
    out += name;
    out += u'>';
    AppendEscaped(out, text);
    out += u"</";
    out += name;
    out += u">\r\n";
}

std::u16string FormatWeight(float weight)
{
    char buffer[64];
    // 0.25 is written as "0.250000", whatever the locale. The largest float takes 39 digits before
    // the point, so with a sign, the point and six decimals 47 characters are enough.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, weight, std::chars_format::fixed, 6);
    return error == std::errc() ? std::u16string(buffer, end) : u"0.000000";
}

// The document's bytes: the byte-order mark, then the text's UTF-16 units, little-endian.
std::string FileBytes(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * text.size());
    for (const char16_t unit : text) {
        // The low byte goes first: "A" (0x0041) becomes 41 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A name beside the file for keeping a malformed one: name.bad-YYYYMMDD-HHMMSS, with a
// number added when that is taken.
std::filesystem::path AsideName(const std::filesystem::path& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".bad-%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::filesystem::path aside = path;
    aside += stamp;
    // The first name tried has no number; if it exists, "-2" is added to the stamp, then "-3",
    // until a name is free.
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += std::string(stamp) + "-" + std::to_string(n);
    }
    return aside;
}

base::File OpenExclusive(const std::filesystem::path& path)
{
    try {
        // OpenAlways creates a file that does not exist yet, which Load then sees as an empty one.
        return base::File(path, base::FileAccess::ReadWrite, base::FileShareNone, base::FileDisposition::OpenAlways);
    } catch (const base::FileError& error) {
        client::RaiseFileError(path, client::RuntimeErrorOf(error.Win32Code()));
    }
}

bool InUserDictionaryRange(WORD id) { return id >= 100 && id <= 997; }

// Looks a record from a file of another version up in the dictionary and fills in the
// key text that version built differently; false when the record names no one pair.
bool Remap(LearningKey& key, const Dictionary_EX& dictionary)
{
    const std::string headword = text::FromUtf16(key.sourceText, CP_SHIFT_JIS);
    // The dictionary's id decides which part of the key is trusted to find the pair. For ids 100
    // to 997 the features must match and the translation key is replaced; for other ids the
    // translation key must match and the features are replaced.
    const bool byFeatures = InUserDictionaryRange(dictionary.GetId());
    int matches = 0;
    for (auto entries = dictionary.LookupByText(headword); !entries.AtEnd(); entries.Advance()) {
        const Entry_EX entry = entries.Current();
        // The look-up's results are narrowed to entries whose headword is exactly the source text.
        if (entry.GetHeadword() != headword)
            continue;
        for (auto finePOSes = entry.GetFinePOSes(); !finePOSes.AtEnd(); finePOSes.Advance()) {
            const FinePOS_EX finePOS = finePOSes.Current();
            for (auto paraphrases = finePOS.GetParaphrases(); !paraphrases.AtEnd(); paraphrases.Advance()) {
                const LearningKey candidate = MakeLearningKey(finePOS, paraphrases.Current());
                if (byFeatures && candidate.sourceFeatures == key.sourceFeatures) {
                    // Two pairs with the same features cannot be told apart, so the record is
                    // given up. The key may already hold the first pair's translation key by then,
                    // and the caller must drop it.
                    if (++matches > 1)
                        return false;
                    key.translationKey = candidate.translationKey;
                } else if (!byFeatures && candidate.translationKey == key.translationKey) {
                    // The first match settles it here, with no search for a second one.
                    key.sourceFeatures = candidate.sourceFeatures;
                    return true;
                }
            }
        }
    }
    // Reached with one match when a single pair had the features. In the other mode the count
    // stays 0, so arriving here means that nothing matched.
    return matches == 1;
}

} // namespace

LearningStatsFile* LearningStatsFile::Attach(const std::filesystem::path& path, const Dictionary_EX* remap)
{
    Registry& registry = TheRegistry();
    // Held through the load as well, so two threads attaching the same path cannot both try to
    // open the file, which admits a single opener.
    std::lock_guard lock(registry.lock);
    for (LearningStatsFile* file : registry.live) {
        if (file->path_ == path) {
            // The weights are already in memory, so remap is not used for a later holder.
            ++file->holders_;
            return file;
        }
    }
    // Until release, the unique_ptr destroys the object and closes the file if a later step
    // throws.
    auto file = std::unique_ptr<LearningStatsFile>(new LearningStatsFile(path));
    file->Load(remap);
    registry.live.push_back(file.get());
    file->holders_ = 1;
    // From here the holder count owns the object: each Attach must be paired with one Detach.
    return file.release();
}

// The registry keeps the file listed until its last save has finished, so a new holder
// of the same path waits and then reads what was saved.
void LearningStatsFile::Detach()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.lock);
    if (--holders_ > 0)
        return;
    // Runs whether or not a weight has changed.
    Save();
    std::erase(registry.live, this);
    // Must stay the last use of the object. Save has let go of lock_ by now, and the registry's
    // lock lives outside the object.
    delete this;
}

// path_ is declared before file_ and so is set first; opening through path_ relies on that order,
// since the parameter has been moved from.
LearningStatsFile::LearningStatsFile(std::filesystem::path path) : path_(std::move(path)), file_(OpenExclusive(path_))
{
}

void LearningStatsFile::Load(const Dictionary_EX* remap)
{
    std::lock_guard lock(lock_);
    try {
        const std::uint64_t size = file_.Size();
        // A file just created by the open is empty; that means no weights yet, not a malformed
        // file.
        if (size == 0)
            return;
        if (size < 2 || size > kLargestFile) {
            malformed_ = true;
            return;
        }
        // The first two bytes, where the byte-order mark stands, are skipped without being
        // compared.
        std::vector<BYTE> bytes(size - 2);
        // Shrinks the buffer to what was really read, so that no zero bytes reach the parser after
        // a short read.
        bytes.resize(file_.ReadAt(2, bytes.data(), bytes.size()));
        // The halving drops an odd last byte.
        std::u16string text(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        LoadDocument(text, remap);
    } catch (const std::exception& error) {
        // A failed read counts as malformed too, so the next save moves the file aside instead of
        // overwriting contents that were not taken in.
        malformed_ = true;
        Log("cannot read " + path_.string() + ": " + error.what());
    }
    if (malformed_)
        Log(path_.string() + " is malformed; it will be kept aside when the weights are next saved");
}

void LearningStatsFile::LoadDocument(std::u16string_view text, const Dictionary_EX* remap)
{
    xml::Document document;
    const xml::Node root = document.Parse(text) ? document.DocumentElement() : xml::Node();
    if (!NodeNameMatches(root, kRoot)) {
        malformed_ = true;
        return;
    }
    // Keys of the current version are already in the form MakeLearningKey builds, so they are
    // taken as they stand.
    if (root.Attribute(u"version") == kVersion)
        remap = nullptr;
    for (const auto& child : root.ChildNodes()) {
        if (!NodeNameMatches(child, u"Entry"))
            continue;
        LearningKey key{ChildText(child, u"SourceText"), ChildText(child, u"SourceFeatures"),
                        ChildText(child, u"TranslationKey")};
        // All three texts are needed to name a pair; an entry lacking one is skipped, and the rest
        // of the file still loads.
        if (key.sourceText.empty() || key.sourceFeatures.empty() || key.translationKey.empty())
            continue;
        if (remap && !Remap(key, *remap))
            continue;
        // When two entries have the same key, the later one wins. A missing weight is stored as 0.
        Store(std::move(key), ParseWeight(ChildText(child, u"LearningWeight")));
    }
}

// The caller holds lock_, which is not recursive, so it must not be taken again here.
void LearningStatsFile::Store(LearningKey key, float weight)
{
    // Taken before the key is moved from on the next line.
    std::u16string order = key.OrderText();
    weights_.insert_or_assign(std::move(order), Weight{std::move(key), weight});
}

std::optional<float> LearningStatsFile::Find(const LearningKey& key)
{
    std::lock_guard lock(lock_);
    const auto it = weights_.find(key.OrderText());
    if (it == weights_.end())
        return std::nullopt;
    return it->second.value;
}

void LearningStatsFile::Set(const LearningKey& key, float weight)
{
    std::lock_guard lock(lock_);
    Store(key, weight);
}

void LearningStatsFile::Erase(const LearningKey& key)
{
    std::lock_guard lock(lock_);
    weights_.erase(key.OrderText());
}

void LearningStatsFile::Clear()
{
    std::lock_guard lock(lock_);
    weights_.clear();
}

std::u16string LearningStatsFile::DocumentText(const Weights& weights)
{
    std::u16string text;
    text.reserve(100 + 200 * weights.size());
    text += u"<?xml version=\"1.0\"?>\r\n";
    text += u"<DictionaryUserWeightsData version=\"4.0\">\r\n";
    // The map's order makes the output the same for the same weights.
    for (const auto& [order, weight] : weights) {
        text += u"\t<Entry>\r\n";
        AppendElement(text, u"SourceText", weight.key.sourceText);
        AppendElement(text, u"SourceFeatures", weight.key.sourceFeatures);
        AppendElement(text, u"TranslationKey", weight.key.translationKey);
        AppendElement(text, u"LearningWeight", FormatWeight(weight.value));
        text += u"\t</Entry>\r\n";
    }
    text += u"</DictionaryUserWeightsData>\r\n";
    return text;
}

void LearningStatsFile::Save()
{
    std::lock_guard lock(lock_);
    // If the malformed file cannot be renamed, nothing is written: replacing it would destroy the
    // one copy of its contents.
    if (malformed_ && !KeepMalformedFileAside())
        return;
    try {
        base::WriteFileAtomically(path_, FileBytes(DocumentText(weights_)));
    } catch (const std::exception& error) {
        Log("cannot save " + path_.string() + ", which keeps its earlier weights: " + error.what());
    }
}

bool LearningStatsFile::KeepMalformedFileAside() const
{
    const std::filesystem::path aside = AsideName(path_);
    std::error_code error;
    // The error_code form reports failure without throwing, so it can be logged and passed to Save
    // as false.
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Log("cannot keep " + path_.string() + " aside as " + aside.string() + ", so it is not replaced: " +
            error.message());
        return false;
    }
    Log("kept the malformed " + path_.string() + " as " + aside.string());
    return true;
}

} // namespace enja
