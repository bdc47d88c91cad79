// Entries of every part of speech and helpers for the user-dictionary tests.
#pragma once

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/text/Conversion.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace enja::test {

// The UTF-16 text of a UTF-8 literal.
inline std::u16string Japanese(const char* utf8) { return text::FromUtf8(utf8); }

inline UDEntryInOSS_EX MakeEntry(int pos, int subtype, std::initializer_list<const char16_t*> forms,
                                 const char* translation)
{
    UDEntryInOSS_EX entry;
    entry.partOfSpeech = pos;
    if (pos == kUDVerb)
        entry.verbSubtype = static_cast<DWORD>(subtype);
    else if (pos == kUDPreposition)
        entry.prepositionSubtype = subtype;
    else if (pos == kUDAdjective)
        entry.adjectiveSubtype = subtype;
    int i = 0;
    for (const char16_t* form : forms)
        entry.form[i++] = form;
    entry.translation = Japanese(translation);
    // An ambiguous translation names its inflection: the first past form offered.
    int translationClass = TranslationClassForPOS(pos, static_cast<int>(entry.verbSubtype), entry.prepositionSubtype,
                                                  entry.adjectiveSubtype);
    if (translationClass >= 0) {
        JapaneseFormsResult forms = JapaneseForms(translationClass, text::FromUtf16(entry.translation));
        if (forms.ambiguity != 0)
            entry.translationInflection = text::ToUtf16(forms.pastForms[0]);
    }
    return entry;
}

inline UDEntryInOSS_EX Noun(const char16_t* singular, const char16_t* plural = u"", const char* translation = "本")
{
    return MakeEntry(kUDNoun, 0, {singular, plural}, translation);
}

inline UDEntryInOSS_EX IntransitiveVerb(std::initializer_list<const char16_t*> forms, const char* translation = "走る")
{
    return MakeEntry(kUDVerb, 5, forms, translation);
}

// One valid entry of each part of speech.
inline std::vector<UDEntryInOSS_EX> EntriesOfEveryClass()
{
    UDEntryInOSS_EX adjective = MakeEntry(kUDAdjective, 1, {u"blue"}, "青い");
    UDEntryInOSS_EX adverb = MakeEntry(kUDAdverb, 0, {u"quickly"}, "速く");
    UDEntryInOSS_EX noun = Noun(u"book", u"books");
    UDEntryInOSS_EX verb = IntransitiveVerb({u"run", u"ran", u"run", u"runs", u"running"});
    UDEntryInOSS_EX conjunction = MakeEntry(kUDConjunction, 0, {u"whereas"}, "一方");
    UDEntryInOSS_EX preposition = MakeEntry(kUDPreposition, 1, {u"amid"}, "中");
    UDEntryInOSS_EX phrase = MakeEntry(kUDPrepPhrase, 0, {u"in fact"}, "実際");
    return {adjective, adverb, noun, verb, conjunction, preposition, phrase};
}

// Makes a file unwritable for as long as it lives: by its mode, and for a user whom modes do
// not stop (root) by the file system's immutable flag where that can be set.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path))
    {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
        if (::access(path_.c_str(), W_OK) == 0)
            immutable_ = SetImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (immutable_)
            SetImmutable(false);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Effective() const { return ::access(path_.c_str(), W_OK) != 0; }

private:
    bool SetImmutable(bool on) const
    {
        int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }

    std::filesystem::path path_;
    bool immutable_ = false;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace enja::test
