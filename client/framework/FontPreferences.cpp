/*
 * Chooses the font for a language: the stored record if it has the right size, otherwise a default
 * for the language's character set. The default takes its face from a scored search over the
 * environment's candidates and its size from the user-interface font. A candidate's score adds the
 * table's preference for its name to a score for the scripts it covers. Everything about the
 * machine's fonts and screen comes through CurrentFontEnvironment, so an installed environment
 * changes the results.
 */
#include "client/framework/FontPreferences.h"

#include "client/framework/FontEnvironment.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/SharedPrefFiles.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <cstdlib>

namespace client {

namespace {

constexpr BYTE kDefaultCharSet = 1;
constexpr std::int32_t kPreferredWeight = 400;

// A face may have a row in more than one group: "MS UI Gothic" scores 6 for set 128 and 3 for the
// sets without rows of their own.
struct FacePreference {
    int charSet; // -1: any character set without a row of its own
    std::u16string_view faceName;
    int score;
};

// The system's faces first, then the faces that Debian's font packages install.
constexpr FacePreference kFacePreferences[] = {
    {128, u"MS UI Gothic", 6},
    {128, u"MS PGothic", 5},
    {128, u"MS Gothic", 4},
    {128, u"MS Mincho", 2},
    {128, u"MS PMincho", 2},
    {128, u"ＭＳ ゴシック", 2},
    {128, u"ＭＳ 明朝", 2},
    {128, u"ＭＳ Ｐゴシック", 2},
    {128, u"ＭＳ Ｐ明朝", 2},
    {128, u"Noto Sans CJK JP", 6},
    {128, u"IPAPGothic", 5},
    {128, u"VL PGothic", 5},
    {128, u"IPAGothic", 4},
    {128, u"IPAexGothic", 4},
    {128, u"VL Gothic", 4},
    {128, u"Noto Serif CJK JP", 2},
    {128, u"IPAMincho", 2},
    {128, u"IPAPMincho", 2},
    {128, u"IPAexMincho", 2},
    {136, u"MS Hei", 3},
    {136, u"MingLiU", 3},
    {136, u"MS PHei", 3},
    {136, u"PMingLiU", 3},
    {136, u"Noto Sans CJK TC", 3},
    {129, u"Gulim", 3},
    {129, u"GulimChe", 3},
    {129, u"PGulim", 3},
    {129, u"PGulimChe", 3},
    {129, u"Noto Sans CJK KR", 3},
    {-1, u"MS UI Gothic", 3},
    {-1, u"Lucida Sans Unicode", 2},
    {-1, u"Arial", 1},
    {-1, u"Noto Sans CJK JP", 3},
    {-1, u"Noto Sans", 2},
    {-1, u"DejaVu Sans", 2},
    {-1, u"Liberation Sans", 1},
};

// Has to name each set that has rows in the table; rows of a set not named here are never read, as
// the lookup then goes to the -1 rows.
bool HasOwnRows(BYTE charSet)
{
    return charSet == 128 || charSet == 129 || charSet == 136;
}

// A leading "@" marks the vertical-writing variant of a face.
bool IsVerticalOrEmpty(std::u16string_view faceName)
{
    return faceName.empty() || faceName.front() == u'@';
}

int Bit(std::uint32_t codePages, std::uint32_t bit)
{
    return (codePages & bit) != 0 ? 1 : 0;
}

// One point for each East Asian script covered, and the requested one counts again. With all four
// covered, set 128 gives 4 + 1 = 5, and set 136 gives 4 + 2 = 6 because both Chinese scripts count
// twice. Faces that are not scalable get 0.
int ScriptScore(const FontCandidate& candidate, BYTE charSet)
{
    if (!candidate.trueType || !IsWindowsNT())
        return 0;
    const int japanese = Bit(candidate.codePages, kJapaneseCodePageBit);
    const int simplified = Bit(candidate.codePages, kSimplifiedChineseCodePageBit);
    const int korean = Bit(candidate.codePages, kKoreanCodePageBit);
    const int traditional = Bit(candidate.codePages, kTraditionalChineseCodePageBit);
    int score = japanese + simplified + korean + traditional;
    if (charSet == 136)
        score += simplified + traditional;
    else if (charSet == 129)
        score += korean;
    else
        score += japanese;
    return score;
}

// Ranges from 2, for a plain scalable proportional face, down to -8.
int TieValue(const FontCandidate& candidate)
{
    const textkit::LogFont& font = candidate.logFont;
    int tie = (candidate.trueType ? 1 : 0) + (candidate.variablePitch ? 1 : 0);
    tie -= (font.italic != 0 ? 1 : 0) + (font.underline != 0 ? 1 : 0) + (font.strikeOut != 0 ? 1 : 0);
    if (IsVerticalOrEmpty(font.faceName))
        tie -= 5;
    return tie;
}

// The face names' bytes in code page 932, as the record holds them.
std::string FaceBytes(std::u16string_view faceName)
{
    return text::FromUtf16(faceName, CP_SHIFT_JIS);
}

// The best face so far of one search. The score starts at -1, so a first candidate with 0 is
// taken, while one whose total is negative never is.
struct FontSearch {
    BYTE charSet;
    textkit::LogFont best;
    int score = -1;
    int tie = 0;
    std::int32_t weight = kPreferredWeight;
    bool found = false;

    void Consider(const FontCandidate& candidate)
    {
        const int candidateScore = FontFacePreference(charSet, candidate.logFont.faceName) + ScriptScore(candidate, charSet);
        const int candidateTie = TieValue(candidate);
        const std::int32_t candidateWeight = candidate.logFont.weight;
        bool replace = candidateScore > score;
        // At an equal score three things are needed together: a tie value no lower, a weight
        // strictly nearer to 400, and a name not later in byte order. Weight 500 can thus replace
        // 700, but once a face of weight 400 is held, only a higher score replaces it.
        if (candidateScore == score) {
            replace = candidateTie >= tie &&
                      std::abs(candidateWeight - kPreferredWeight) < std::abs(weight - kPreferredWeight) &&
                      FaceBytes(candidate.logFont.faceName) <= FaceBytes(best.faceName);
        }
        if (!replace)
            return;
        best = candidate.logFont;
        score = candidateScore;
        tie = candidateTie;
        weight = candidateWeight;
        found = true;
    }
};

} // namespace

textkit::LogFont GetLogFontPreference(const std::string& languageName)
{
    return ReadLogFontPreference(languageName, true);
}

textkit::LogFont ReadLogFontPreference(const std::string& languageName, bool useStored)
{
    if (useStored) {
        XQPrefsFile_FontPrefs fonts;
        std::vector<BYTE> record;
        // A record of any other size is treated like a missing one, so ReadLogFont gets exactly
        // kLogFontSize bytes.
        if (fonts.ReadBinary(languageName.c_str(), record) && record.size() == textkit::kLogFontSize)
            return textkit::ReadLogFont(record);
    }
    return GetDefaultFontPreference(CharsetFromLanguageName(languageName));
}

textkit::LogFont GetDefaultFontPreference(BYTE charSet)
{
    const textkit::LogFont face = GetDefaultLogFont(charSet);
    const int stockPoints = FontPointSize(CurrentFontEnvironment().StockFont());
    // Two points above the interface font, within 8 to 14: 9 gives 11, 4 gives 8, 13 gives 14.
    const int points = std::clamp(stockPoints + 2, 8, 14);
    textkit::LogFont result;
    result.height = textkit::HeightOfPointSize(points, CurrentFontEnvironment().LogPixelsY());
    // Only the character set and name are taken from the found face; its weight and italic are
    // left behind, and LogFont's defaults apply.
    result.charSet = face.charSet;
    result.faceName = face.faceName;
    return result;
}

textkit::LogFont GetDefaultLogFont(BYTE charSet)
{
    FontSearch search{charSet, {}};
    for (const FontCandidate& candidate : CurrentFontEnvironment().Candidates(charSet))
        search.Consider(candidate);
    if (search.found)
        return search.best;
    // A set without an acceptable face is searched once more as set 1. If that finds nothing
    // either, an empty LogFont ends the recursion.
    return charSet == kDefaultCharSet ? textkit::LogFont() : GetDefaultLogFont(kDefaultCharSet);
}

std::int16_t FontPointSize(const textkit::LogFont& font)
{
    FontEnvironment& environment = CurrentFontEnvironment();
    const int logPixelsY = environment.LogPixelsY();
    // A negative height is the character height and converts directly; zero or more is a cell
    // height, which the environment first measures in pixels.
    if (font.height < 0)
        return static_cast<std::int16_t>(textkit::PointSizeOfHeight(font.height, logPixelsY));
    return static_cast<std::int16_t>(textkit::PointSizeOfHeight(environment.CellHeight(font), logPixelsY));
}

// Names must match exactly, and the -1 rows do not back up the sets with their own: "Arial" scores
// 1 for set 0 but 0 for set 128. Vertical faces get -5 for set 128 alone.
int FontFacePreference(BYTE charSet, std::u16string_view faceName)
{
    const int row = HasOwnRows(charSet) ? charSet : -1;
    for (const FacePreference& preference : kFacePreferences) {
        if (preference.charSet == row && preference.faceName == faceName)
            return preference.score;
    }
    return charSet == 128 && !faceName.empty() && faceName.front() == u'@' ? -5 : 0;
}

bool IsWindowsNT()
{
    // ScriptScore depends on this: with false, script coverage would count for nothing and the
    // table alone would make the score.
    return true;
}

} // namespace client
