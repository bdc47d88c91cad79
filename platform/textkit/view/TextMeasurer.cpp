#include "platform/textkit/view/TextMeasurer.h"

#include <QTextLayout>
#include <QTextOption>

#include <functional>

namespace textkit {

namespace {

// Segments are words and single ideographs, so this many covers the vocabulary of a long text;
// past it the kept measurements start again from nothing.
constexpr std::size_t kKeptSegments = 200'000;

} // namespace

// Runs next to each other mostly share their font, so the font asked for last is compared
// first: making a font's key costs more than comparing two fonts.
TextMeasurer::FontId TextMeasurer::IdOf(const QFont& font)
{
    if (lastId_ < fonts_.size() && fonts_[lastId_] == font) {
        return lastId_;
    }
    const auto [at, added] = fontIds_.try_emplace(font.key().toStdU16String(), fonts_.size());
    if (added) {
        fonts_.push_back(font);
    }
    lastId_ = at->second;
    return lastId_;
}

std::size_t TextMeasurer::KeyHash::operator()(const Key& key) const
{
    return std::hash<std::u16string_view>()(key.text) ^ (key.font * 0x9E3779B97F4A7C15ULL);
}

const std::vector<qreal>& TextMeasurer::Measure(FontId font, std::u16string_view segment)
{
    if (const auto found = kept_.find(Key{font, segment}); found != kept_.end()) {
        return found->second->x;
    }
    if (kept_.size() >= kKeptSegments) {
        kept_.clear();
    }
    auto entry = std::make_unique<Entry>(Entry{std::u16string(segment), Shape(font, segment)});
    const Key key{font, entry->text};
    return kept_.emplace(key, std::move(entry)).first->second->x;
}

std::vector<qreal> TextMeasurer::Shape(FontId font, std::u16string_view segment)
{
    shaped_ += segment.size();
    const QString text(reinterpret_cast<const QChar*>(segment.data()), static_cast<qsizetype>(segment.size()));
    QTextLayout layout(text, fonts_[font]);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> x(segment.size() + 1);
    for (std::size_t i = 0; i <= segment.size(); ++i) {
        x[i] = line.cursorToX(static_cast<int>(i));
    }
    return x;
}

} // namespace textkit
