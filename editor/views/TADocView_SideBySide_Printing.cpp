// The side-by-side layout's printing: a table of one row per sentence, the number in a column
// of its own, the source left and the translation right of a grey column rule, grey rules
// between the rows.
#include "editor/views/TADocView_SideBySide.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/PrintHelpers.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/TADocViewController.h"

#include "client/framework/ApplicationInfo.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/TextImager.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/View.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace editor {
namespace {

const QColor kRuleColour(0x80, 0x80, 0x80);
const QColor kNumberColour(0x40, 0x40, 0x40);
// The text starts this far right of the left edge when the numbers are printed; the rule
// left of the text stands at kNumberRule, the numbers end at kNumberWidth.
constexpr int kNumberColumn = 70;
constexpr int kNumberRule = 50;
constexpr int kNumberWidth = 40;
constexpr int kNumberTop = 4;
constexpr int kNumberHeight = 12;
// The space between the two columns, half of it each side of the column rule.
constexpr int kColumnGap = 20;
// The space a row takes below its taller column.
constexpr int kRowSpace = 7;
// The space between a row rule and the next row.
constexpr int kRuleSpace = 4;

std::unique_ptr<SideBySidePrintState> MakePrintState()
{
    return std::make_unique<SideBySidePrintState>();
}

TADocView_SideBySide::PrintStateMaker& PrintStateMakerInUse()
{
    static TADocView_SideBySide::PrintStateMaker maker = &MakePrintState;
    return maker;
}

// The state of a new job, or null when memory ran out.
std::unique_ptr<SideBySidePrintState> TryMakePrintState()
{
    try {
        return PrintStateMakerInUse()();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The printed font of a side: the controller's font in the default text colour.
textkit::FontSpecification SideFont(const textkit::LogFont& font)
{
    textkit::FontSpecification specification;
    specification.logFont = font;
    return specification;
}

// One column of a row: its text wrapped at the column's width, and where it stands.
struct PrintedColumn {
    PrintedColumn(const std::u16string& text, const textkit::FontSpecification& font, int left, int right, int top)
        : imager(text, font, std::max(1, right - left)), left(left), right(right), top(top),
          bottom(top + static_cast<int>(std::ceil(imager.GetHeight())))
    {
    }

    // The column's background in the painter's background colour, then its text.
    void Draw(QPainter& painter) const
    {
        painter.fillRect(QRect(left, top, right - left, bottom - top), painter.background().color());
        imager.Draw(painter, QPointF(left, top));
    }

    textkit::TextImager imager;
    int left;
    int right;
    int top;
    int bottom;
};

// The printable part of the page in the job's units: left, top, right and bottom edges.
struct PageEdges {
    int left;
    int top;
    int right;
    int bottom;
};

PageEdges PrintableEdges(QPainter& painter, const ui::PrintInfo& info)
{
    const QRect rect = GetPrintableRect(painter, info.drawRect);
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

TADocView_SideBySide::PrintStateMaker TADocView_SideBySide::SetPrintStateMaker(PrintStateMaker maker)
{
    return std::exchange(PrintStateMakerInUse(), maker);
}

std::size_t TADocView_SideBySide::SentenceCount() const
{
    return GetController()->GetSentenceDatabase().GetSentenceCount();
}

bool TADocView_SideBySide::RunPrintCommand(unsigned command)
{
    currentMessage_ = command;
    const bool printed = PrintWithStatusDialog(*GetViewWindow(), *this);
    currentMessage_ = 0;
    return printed;
}

bool TADocView_SideBySide::OnPreparePrinting(ui::PrintInfo& info)
{
    return PrepareLayoutPrinting(*GetViewWindow(), info);
}

void TADocView_SideBySide::OnBeginPrinting(QPainter&, ui::PrintInfo& info)
{
    print_ = TryMakePrintState();
    if (print_ != nullptr) {
        print_->showDelimiters = ReadPrintPreference("ShowDelimitersWhenPrinting", true);
        print_->sentenceNumbers = ReadPrintPreference("PrintSentenceNumber", true);
        return;
    }
    // Without its state the job could not find its pages: it ends before its first page.
    info.abandoned = true;
    if (client::ApplicationInfo* application = client::ApplicationInfo::Global())
        application->ReportOutOfMemory();
}

void TADocView_SideBySide::OnEndPrinting(QPainter&, ui::PrintInfo&)
{
    print_.reset();
}

int TADocView_SideBySide::PrintSentencePair(std::size_t index, int top, int left, int bottom, int right,
                                            QPainter& painter, bool forced, bool draw)
{
    if (index >= SentenceCount())
        return 0;
    TADocViewController& controller = *GetController();
    const SentenceInfo& sentence = controller.GetSentenceDatabase().GetSentence(index);
    std::u16string source = sentence.GetSrcTextTrimmed();
    std::u16string translation = sentence.GetTrgTextTrimmed();
    const bool delimiters =
        print_ != nullptr ? print_->showDelimiters : ReadPrintPreference("ShowDelimitersWhenPrinting", true);
    if (!delimiters) {
        source = RemoveDelimiters(source);
        translation = RemoveDelimiters(translation);
    }
    const bool numbers =
        print_ != nullptr ? print_->sentenceNumbers : ReadPrintPreference("PrintSentenceNumber", true);
    const int textLeft = numbers ? left + kNumberColumn : left;
    const int sourceRight = textLeft + ((right - textLeft) >> 1) - kColumnGap / 2;
    const textkit::FontSpecification sourceFont = SideFont(controller.GetSourceFont());
    const PrintedColumn sourceColumn(source, sourceFont, textLeft, sourceRight, top);
    const PrintedColumn translationColumn(translation, SideFont(controller.GetTranslationFont()),
                                          sourceRight + kColumnGap, right, top);
    const int rowBottom = std::max(sourceColumn.bottom, translationColumn.bottom);
    if (rowBottom > bottom && !forced)
        return 0;
    if (draw) {
        if (numbers) {
            textkit::FontSpecification numberFont = sourceFont;
            numberFont.logFont.height = kNumberHeight;
            painter.save();
            painter.setFont(textkit::ToQFont(numberFont));
            painter.setPen(kNumberColour);
            painter.drawText(QRect(left, top + kNumberTop, kNumberWidth, rowBottom - top - kNumberTop),
                             Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(index + 1));
            painter.restore();
        }
        sourceColumn.Draw(painter);
        translationColumn.Draw(painter);
    }
    return rowBottom + kRowSpace - top;
}

// Lays out the pages up to the one asked for, from the last one known; printing stops when
// the sentences end before it.
void TADocView_SideBySide::OnPrepareDC(QPainter& painter, ui::PrintInfo* info)
{
    if (info == nullptr)
        return;
    info->continuePrinting = print_ != nullptr && info->currentPage >= 1;
    const std::size_t count = info->continuePrinting ? SentenceCount() : 0;
    while (info->continuePrinting && print_->pageStarts.size() < info->currentPage) {
        const PageEdges page = PrintableEdges(painter, *info);
        std::size_t s = print_->nextSentence;
        for (int y = page.top; y < page.bottom;) {
            const int height =
                PrintSentencePair(s, y, page.left, page.bottom, page.right, painter, s == print_->nextSentence, false);
            if (height == 0)
                break;
            y += height;
            ++s;
            if (s < count)
                y += kRuleSpace;
        }
        if (s >= count) {
            info->continuePrinting = false;
            info->SetMaxPage(static_cast<unsigned>(print_->pageStarts.size()));
        } else {
            print_->pageStarts.push_back(static_cast<std::uint32_t>(s));
            print_->nextSentence = static_cast<std::uint32_t>(s);
        }
    }
    if (info->continuePrinting)
        print_->nextSentence = print_->pageStarts[info->currentPage - 1];
}

void TADocView_SideBySide::OnPrint(QPainter& painter, ui::PrintInfo& info)
{
    if (print_ == nullptr)
        return;
    const PageEdges page = PrintableEdges(painter, info);
    if (ReadPrintPreference("PrintHeaderWhenPrinting", true)) {
        PrintPageHeader(painter, QRect(page.left, page.top, page.right - page.left, page.bottom - page.top), &info,
                        GetController()->GetDocument().GetTitle(), true);
    }
    painter.save();
    painter.setPen(QPen(kRuleColour, 1, Qt::SolidLine));
    if (print_->sentenceNumbers) {
        painter.drawLine(page.left + kNumberRule, page.top, page.left + kNumberRule, page.bottom);
        const int rule = page.left + ((page.right - page.left - kNumberColumn) >> 1) + kNumberColumn;
        painter.drawLine(rule, page.top, rule, page.bottom);
    } else {
        const int rule = (page.left + page.right) / 2;
        painter.drawLine(rule, page.top, rule, page.bottom);
    }
    painter.restore();
    const std::size_t count = SentenceCount();
    const std::size_t first = print_->nextSentence;
    int y = page.top;
    for (std::size_t s = first; y < page.bottom; ++s) {
        const int height = PrintSentencePair(s, y, page.left, page.bottom, page.right, painter, s == first, true);
        if (height == 0)
            break;
        y += height;
        if (s + 1 < count) {
            painter.fillRect(QRect(page.left, y - 1, page.right - page.left, 1), kRuleColour);
            y += kRuleSpace;
        }
    }
}

} // namespace editor
