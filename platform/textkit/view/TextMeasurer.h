// Caret positions along segments of text in a font, shaped with QTextLayout. A paragraph is
// measured a segment at a time, cut where a row may break, and each segment's measurement is
// kept by its text and font: a paragraph laid out again after an edit, or another paragraph
// with the same words, shapes only the segments not seen before, so the work grows with the
// length of the text, never with its square.
#pragma once

#include <QFont>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace textkit {

class TextMeasurer {
public:
    // A font the measurer knows by number.
    using FontId = std::size_t;
    FontId IdOf(const QFont& font);

    // The x of every caret position of the segment from its start (one more entry than the
    // segment has characters, the first 0), shaped as one line in the font. The reference
    // holds until the next call.
    const std::vector<qreal>& Measure(FontId font, std::u16string_view segment);

    // Characters shaped so far: what the kept measurements spared shows here.
    std::size_t ShapedCharacters() const { return shaped_; }

private:
    struct Key {
        FontId font;
        std::u16string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a.font == b.font && a.text == b.text; }
    };
    // The kept entry owns its text; its key views that text.
    struct Entry {
        std::u16string text;
        std::vector<qreal> x;
    };

    std::vector<qreal> Shape(FontId font, std::u16string_view segment);

    std::vector<QFont> fonts_;
    std::unordered_map<std::u16string, FontId> fontIds_;
    FontId lastId_ = 0;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash, KeyEqual> kept_;
    std::size_t shaped_ = 0;
};

} // namespace textkit
