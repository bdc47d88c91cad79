// What every layout's printing shares: the part of a page its text goes into (with the
// optional half-inch margins and room for the header), the page header (the document's
// title, the page number and a rule beneath), the printing preferences and the removal of
// the grouping mark from printed text. Units are screen pixels, as the print job sets them.
#pragma once

#include <QRect>
#include <QString>

#include <string>

class QPainter;

namespace ui {
struct PrintInfo;
}

namespace editor {

// The grouping mark that the preference "ShowDelimitersWhenPrinting" leaves out of printouts.
inline constexpr char16_t kDelimiterChar = u'\u2225';

// A boolean printing preference of the editor; its default when it is missing or of another type.
bool ReadPrintPreference(const char* name, bool defaultValue);

// The text without any grouping mark.
std::u16string RemoveDelimiters(const std::u16string& text);

// The rectangle of `page` into which a page's text goes.
QRect GetPrintableRect(QPainter& painter, const QRect& page);

// Draws the header into `rect`'s width (when `draw`) or only measures it; its height, the
// rule's place plus 2. The page number is 0 without print information.
int PrintPageHeader(QPainter& painter, const QRect& rect, const ui::PrintInfo* info, const QString& title, bool draw);

} // namespace editor
