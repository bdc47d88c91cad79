/*
 * Turns a language name or a code page number, both given as text, into the name shown to the user
 * in English, Japanese or Spanish. Two constant tables hold the names, and one template searches
 * either of them from top to bottom. The column comes from UILanguageIndex, read anew at each
 * lookup, so nothing is cached here and a change of interface language shows in the next call. A
 * key without a row comes back as its own text, which means callers get no sign that a name was
 * missing. The count and key functions let other code walk the code page table by position.
 */
#include "common/prefs/DisplayNames.h"

#include "common/prefs/UILanguage.h"

#include "platform/text/Conversion.h"

#include <array>
#include <iterator>

namespace client {

namespace {

// One row of either table. Both members are views of string literals, so the tables own no memory
// and a key handed out stays valid for the whole run of the program.
struct DisplayNameRow {
    // Compared as text, not as a number: "037" finds its row, while "37" does not.
    std::string_view key;
    // The position is the value of UILanguageIndex, so the order must be the same in each row and
    // must follow that index. A row with fewer than three names would still compile, and its last
    // names would be shown as empty text.
    std::u16string_view names[3]; // English, Japanese, Spanish
};

// The keys are the English names and must be spelled exactly as callers pass them, since case
// counts: "Japanese" is found and "japanese" is not. The key and the English column happen to be
// equal here, but only the key is searched.
constexpr DisplayNameRow kLanguages[] = {
    {"English", {u"English", u"英語", u"Inglés"}},
    {"Japanese", {u"Japanese", u"日本語", u"Japonés"}},
    {"Spanish", {u"Spanish", u"スペイン語", u"Español"}},
    {"Korean", {u"Korean", u"韓国語", u"Coreano"}},
    {"Arabic", {u"Arabic", u"アラビア語", u"Árabe"}},
    {"French", {u"French", u"フランス語", u"Francés"}},
    {"German", {u"German", u"ドイツ語", u"Alemán"}},
    {"Chinese", {u"Chinese", u"中国語", u"Chino"}},
    {"Russian", {u"Russian", u"ロシア語", u"Ruso"}},
    {"Italian", {u"Italian", u"イタリア語", u"Italiano"}},
    {"Portuguese", {u"Portuguese", u"ポルトガル語", u"Portugués"}},
    {"PigLatin", {u"PigLatin", u"ピグラテン", u"PigLatin"}},
};

// Each name: the language or region, then the encoding family in parentheses.
constexpr DisplayNameRow kCodePages[] = {
    {"037", {u"EBCDIC", u"EBCDIC", u"EBCDIC"}},
    {"437", {u"United States (MS-DOS)", u"アメリカ合衆国 (MS-DOS)", u"Estados Unidos (MS-DOS)"}},
    {"500", {u"International (EBCDIC)", u"インターナショナル (EBCDIC)", u"Internacional (EBCDIC)"}},
    {"708", {u"Arabic (ASMO 708)", u"アラビア語 (ASMO 708)", u"Árabe (ASMO 708)"}},
    {"709", {u"Arabic (ASMO 449+)", u"アラビア語 (ASMO 449+)", u"Árabe (ASMO 449+)"}},
    {"710", {u"Arabic (Transparent Arabic)", u"アラビア語 (Transparent Arabic)", u"Árabe (Transparent Arabic)"}},
    {"720", {u"Arabic (Transparent ASMO)", u"アラビア語 (Transparent ASMO)", u"Árabe (Transparent ASMO)"}},
    {"737", {u"Greek (MS-DOS)", u"ギリシャ語 (MS-DOS)", u"Griego (MS-DOS)"}},
    {"775", {u"Baltic (MS-DOS)", u"バルト語 (MS-DOS)", u"Báltico (MS-DOS)"}},
    {"850", {u"Latin I (MS-DOS Multilingual)", u"ラテン語 I (MS-DOS Multilingual)", u"Latin I (MS-DOS Multilingual)"}},
    {"852", {u"Latin II (MS-DOS Slavic)", u"ラテン語 II (MS-DOS Slavic)", u"Latin II (MS-DOS Slavic)"}},
    {"855", {u"Cyrillic (MS-DOS)", u"キリル言語 (MS-DOS)", u"Cirílico (MS-DOS)"}},
    {"857", {u"Turkish (MS-DOS)", u"トルコ語 (MS-DOS)", u"Turco (MS-DOS)"}},
    {"860", {u"Portuguese (MS-DOS)", u"ポルトガル語 (MS-DOS)", u"Portugués (MS-DOS)"}},
    {"861", {u"Icelandic (MS-DOS)", u"アイスランド語 (MS-DOS)", u"Islandés (MS-DOS)"}},
    {"862", {u"Hebrew (MS-DOS)", u"ヘブライ語 (MS-DOS)", u"Hebreo (MS-DOS)"}},
    {"863", {u"Canadian French (MS-DOS)", u"カナダ フランス語 (MS-DOS)", u"Francés canadiense (MS-DOS)"}},
    {"864", {u"Arabic (MS-DOS)", u"アラビア語 (MS-DOS)", u"Árabe (MS-DOS)"}},
    {"865", {u"Nordic (MS-DOS)", u"北欧語 (MS-DOS)", u"Nórdico (MS-DOS)"}},
    {"866", {u"Russian (MS-DOS)", u"ロシア語 (MS-DOS)", u"Ruso (MS-DOS)"}},
    {"869", {u"Modern Greek (MS-DOS)", u"現代ギリシャ語 (MS-DOS)", u"Griego moderno (MS-DOS)"}},
    {"874", {u"Thai (Windows)", u"タイ語 (Windows)", u"Tailandés (Windows)"}},
    {"875", {u"Modern Greek (EBCDIC)", u"現代ギリシャ語 (EBCDIC)", u"Griego moderno (EBCDIC)"}},
    {"932", {u"Japan (Shift-JIS)", u"日本語 (Shift-JIS)", u"Japón (Shift-JIS)"}},
    {"936", {u"Simplified Chinese (GB2312)", u"簡体字中国語 (GB2312)", u"Chino simplificado (GB2312)"}},
    {"949", {u"Korean (Unified Hangul)", u"韓国語 (統合ハングル)", u"Coreano (Unified Hangul)"}},
    {"950", {u"Traditional Chinese (Big5)", u"繁体字中国語 (Big5)", u"Chino tradicional (Big5)"}},
    {"1026", {u"Turkish (EBCDIC)", u"トルコ語 (EBCDIC)", u"Turco (EBCDIC)"}},
    {"1200", {u"Unicode", u"Unicode", u"Unicode"}},
    {"1201", {u"Unicode (Big-Endian)", u"Unicode (Big-Endian)", u"Unicode (Big-Endian)"}},
    {"1250", {u"Central European (Windows)", u"中央ヨーロッパ言語 (Windows)", u"Europa central (Windows)"}},
    {"1251", {u"Cyrillic (Windows)", u"キリル言語 (Windows)", u"Cirílico (Windows)"}},
    {"1252", {u"Western (Windows)", u"西欧語 (Windows)", u"Occidente (Windows)"}},
    {"1253", {u"Greek (Windows)", u"ギリシャ語 (Windows)", u"Griego (Windows)"}},
    {"1254", {u"Turkish (Windows)", u"トルコ語 (Windows)", u"Turco (Windows)"}},
    {"1255", {u"Hebrew (Windows)", u"ヘブライ語 (Windows)", u"Hebreo (Windows)"}},
    {"1256", {u"Arabic (Windows)", u"アラビア語 (Windows)", u"Árabe (Windows)"}},
    {"1257", {u"Baltic (Windows)", u"バルト語 (Windows)", u"Báltico (Windows)"}},
    {"1258", {u"Vietnamese (Windows)", u"ベトナム語 (Windows)", u"Vietnamita (Windows)"}},
    {"1361", {u"Korean (Johab)", u"韓国語 (Johab)", u"Coreano (Johab)"}},
    {"10000", {u"Western (Mac)", u"西欧語 (Mac)", u"Occidente (Mac)"}},
    {"10001", {u"Japanese (Mac)", u"日本語 (Mac)", u"Japonés (Mac)"}},
    {"10007", {u"Cyrillic (Mac)", u"キリル言語 (Mac)", u"Cirílico (Mac)"}},
    {"10029", {u"Central European (Mac)", u"中央ヨーロッパ言語 (Mac)", u"Europa central (Mac)"}},
    {"10079", {u"Icelandic (Mac)", u"アイスランド語 (Mac)", u"Islandés (Mac)"}},
    {"10081", {u"Turkish (Mac)", u"トルコ語 (Mac)", u"Turco (Mac)"}},
    {"20105", {u"Western European (IA5)", u"西ヨーロッパ言語 (IA5)", u"Europa occidental (IA5)"}},
    {"20106", {u"German (IA5)", u"ドイツ語 (IA5)", u"Alemán (IA5)"}},
    {"20107", {u"Swedish (IA5)", u"スウェーデン語 (IA5)", u"Sueco (IA5)"}},
    {"20108", {u"Norwegian (IA5)", u"ノルウェー語 (IA5)", u"Noruego (IA5)"}},
    {"20866", {u"Cyrillic (KOI8-R)", u"キリル言語 (KOI8-R)", u"Cirílico (KOI8-R)"}},
    {"28591", {u"Western (ISO)", u"西欧語 (ISO)", u"Occidente (ISO)"}},
    {"28592", {u"Central European (ISO)", u"中央ヨーロッパ言語 (ISO)", u"Europa central (ISO)"}},
    {"28593", {u"Latin 3 (ISO)", u"ラテン語 3 (ISO)", u"Latin 3 (ISO)"}},
    {"28594", {u"Baltic (ISO)", u"バルト語 (ISO)", u"Báltico (ISO)"}},
    {"28595", {u"Cyrillic (ISO)", u"キリル言語 (ISO)", u"Cirílico (ISO)"}},
    {"28596", {u"Arabic (ISO)", u"アラビア語 (ISO)", u"Árabe (ISO)"}},
    {"28597", {u"Greek (ISO)", u"ギリシャ語 (ISO)", u"Griego (ISO)"}},
    {"28598", {u"Hebrew (ISO-Visual)", u"ヘブライ語 (ISO-Visual)", u"Hebreo (ISO-Visual)"}},
    {"50220", {u"Japanese (JIS)", u"日本語 (JIS)", u"Japonés (JIS)"}},
    {"50221", {u"Japanese (JIS-Allow 1 byte Kana)", u"日本語 (JIS 1 バイト カタカナ可)", u"Japonés (JIS-Permitir Kana de 1 byte)"}},
    {"50222", {u"Japanese (JIS-Allow 1 byte Kana - SO/SI)", u"日本語 (JIS 1 バイト カタカナ可 - SO/SI)",
               u"Japonés (JIS-Permitir Kana de 1 byte - SO/SI)"}},
    {"50225", {u"Korean (ISO)", u"韓国語 (ISO)", u"Coreano (ISO)"}},
    {"50932", {u"Japanese (Auto-Select)", u"日本語 (自動選択)", u"Japonés (Selección automática)"}},
    {"50949", {u"Korean (Auto-Select)", u"韓国語 (自動選択)", u"Coreano (Selección automática)"}},
    {"51932", {u"Japanese (EUC)", u"日本語 (EUC)", u"Japonés (EUC)"}},
    {"51949", {u"Korean (EUC)", u"韓国語 (EUC)", u"Coreano (EUC)"}},
    {"52936", {u"Simplified Chinese (HZ)", u"簡体字中国語 (HZ)", u"Chino simplificado (HZ)"}},
    {"65000", {u"Unicode (UTF-7)", u"Unicode (UTF-7)", u"Unicode (UTF-7)"}},
    {"65001", {u"Unicode (UTF-8)", u"Unicode (UTF-8)", u"Unicode (UTF-8)"}},
};

// Ties the table to a fixed number of rows, so adding or dropping one stops the build until the
// number is changed too. It checks the count alone; a doubled or misspelled key would pass.
static_assert(std::size(kCodePages) == 70, "every code page the suite names has a display name");

// Taking the table by reference keeps its length in the type, so the loop knows where to stop for
// the 12 languages as well as the 70 code pages, and no caller passes a size.
template <std::size_t N>
std::u16string Lookup(const DisplayNameRow (&table)[N], std::string_view key)
{
    // A plain scan needs no sorted table, which leaves the row order free to serve as the listing
    // order of CodePageDisplayNameKey. If a key stood twice, the first row would win.
    for (const DisplayNameRow& row : table) {
        if (row.key == key) {
            // An index outside 0 to 2 falls back to English instead of reading past the three
            // names. For example, 2 is used as it is, while 3 or -1 gives eUILanguageEnglish.
            const int language = UILanguageIndex >= 0 && UILanguageIndex < 3 ? UILanguageIndex : eUILanguageEnglish;
            // With UILanguageIndex at 2, the key "Russian" ends here with u"Ruso". The result is a
            // copy that the caller owns.
            return std::u16string(row.names[language]);
        }
    }
    // The key is ASCII in practice; it is shown as the narrow text it is.
    return text::ToUtf16(key, CP_SHIFT_JIS);
}

} // namespace

// Searches the language table only, so a code page text such as "932" is not translated here and
// comes back as "932".
std::u16string LanguageDisplayName(std::string_view englishName)
{
    return Lookup(kLanguages, englishName);
}

// The text must be written as in the table, without blanks or extra zeros: "932" gives the
// Shift-JIS name, and "0932" comes back unchanged.
std::u16string CodePageDisplayName(std::string_view codePage)
{
    return Lookup(kCodePages, codePage);
}

// The upper bound for the index of CodePageDisplayNameKey. It is the same in each interface
// language, because the languages are columns and not rows.
std::size_t CodePageDisplayNameCount()
{
    return std::size(kCodePages);
}

// The index must be below CodePageDisplayNameCount(), as it is not checked: 0 gives "037" and 69
// gives "65001". The view points into the constant table and need not be copied to be kept.
std::string_view CodePageDisplayNameKey(std::size_t index)
{
    return kCodePages[index].key;
}

} // namespace client
