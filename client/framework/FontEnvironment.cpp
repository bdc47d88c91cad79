/*
 * Answers the font computation's questions from Qt's font database, the application font and the
 * primary screen. CurrentFontEnvironment gives the installed environment or, with none installed,
 * one shared ScreenFontEnvironment. That one needs the Qt application object to exist before it is
 * asked anything.
 */
#include "client/framework/FontEnvironment.h"

#include "platform/text/Conversion.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>

#include <atomic>

namespace client {

namespace {

// The record names a face in at most 31 bytes of code page 932.
constexpr std::size_t kFaceNameBytes = 31;

// A character set without a case, such as 0, is searched as Latin; 1 accepts families of any
// writing system.
QFontDatabase::WritingSystem WritingSystemOf(BYTE charSet)
{
    switch (charSet) {
    case 128: return QFontDatabase::Japanese;
    case 129: case 130: return QFontDatabase::Korean;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    case 161: return QFontDatabase::Greek;
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 204: return QFontDatabase::Cyrillic;
    case 222: return QFontDatabase::Thai;
    case 163: return QFontDatabase::Vietnamese;
    case 1: return QFontDatabase::Any;
    default: return QFontDatabase::Latin;
    }
}

// Counts converted bytes, not characters: 15 full-width characters take 30 bytes and fit, 16 take
// 32 and do not. A character that the code page lacks makes the strict conversion throw, and the
// family counts as not fitting.
bool NameFitsTheRecord(const QString& family)
{
    try {
        return text::FromUtf16Strict(family.toStdU16String(), CP_SHIFT_JIS).size() <= kFaceNameBytes;
    } catch (const text::ConversionError&) {
        return false;
    }
}

// Built from the writing systems Qt reports for the family. Japanese with Korean gives 0x20000 |
// 0x80000 = 0xA0000; a family with none of the four gives 0.
std::uint32_t CodePagesOf(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    std::uint32_t bits = 0;
    if (systems.contains(QFontDatabase::Japanese))
        bits |= kJapaneseCodePageBit;
    if (systems.contains(QFontDatabase::SimplifiedChinese))
        bits |= kSimplifiedChineseCodePageBit;
    if (systems.contains(QFontDatabase::Korean))
        bits |= kKoreanCodePageBit;
    if (systems.contains(QFontDatabase::TraditionalChinese))
        bits |= kTraditionalChineseCodePageBit;
    return bits;
}

// The family's regular style, or its first.
QString RegularStyle(const QString& family)
{
    // The weight must equal Normal exactly: a family with only Light and Bold yields whichever Qt
    // lists first. Without styles the name is empty.
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        if (!QFontDatabase::italic(family, style) && QFontDatabase::weight(family, style) == QFont::Normal)
            return style;
    }
    return styles.isEmpty() ? QString() : styles.front();
}

class ScreenFontEnvironment : public FontEnvironment {
public:
    std::vector<FontCandidate> Candidates(BYTE charSet) override
    {
        std::vector<FontCandidate> candidates;
        for (const QString& family : QFontDatabase::families(WritingSystemOf(charSet))) {
            if (!NameFitsTheRecord(family))
                continue;
            const QString style = RegularStyle(family);
            FontCandidate candidate;
            candidate.logFont.faceName = family.toStdU16String();
            // Records the set that was asked for, not one read from the font.
            candidate.logFont.charSet = charSet;
            candidate.logFont.weight = QFontDatabase::weight(family, style);
            candidate.logFont.italic = QFontDatabase::italic(family, style) ? 1 : 0;
            candidate.trueType = QFontDatabase::isScalable(family, style);
            candidate.variablePitch = !QFontDatabase::isFixedPitch(family, style);
            candidate.codePages = CodePagesOf(family);
            candidates.push_back(std::move(candidate));
        }
        return candidates;
    }

    int LogPixelsY() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Adding 0.5 before the cast rounds to the nearest integer: 95.8 gives 96, not 95. Without
        // a screen 96 is assumed.
        return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    }

    textkit::LogFont StockFont() override
    {
        const QFont font = QApplication::font();
        textkit::LogFont logFont;
        logFont.faceName = font.family().toStdU16String();
        // QFontInfo gives the size in points even when the font was set in pixels, where
        // QFont::pointSize answers -1.
        logFont.height = textkit::HeightOfPointSize(QFontInfo(font).pointSize(), LogPixelsY());
        logFont.weight = font.weight();
        return logFont;
    }

    int CellHeight(const textkit::LogFont& logFont) override
    {
        QFont font(QString::fromStdU16String(logFont.faceName));
        // Qt refuses pixel sizes of 0 or less, so such heights are measured as 1 pixel.
        font.setPixelSize(std::max(1, logFont.height));
        return QFontMetrics(font).height();
    }
};

// Borrowed, not owned: an installed environment has to outlive its installation. Null stands for
// the screen's.
std::atomic<FontEnvironment*> installed{nullptr};

} // namespace

FontEnvironment& CurrentFontEnvironment()
{
    static ScreenFontEnvironment screen;
    FontEnvironment* environment = installed.load();
    return environment != nullptr ? *environment : screen;
}

FontEnvironment* SetFontEnvironment(FontEnvironment* environment)
{
    return installed.exchange(environment);
}

} // namespace client
