// Fonts, views and markers the view tests share.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace textkit::test {

// One of the fonts the tests install, at a pixel height.
inline FontSpecification TestFont(const std::u16string& face = u"DejaVu Sans", int pixels = 14)
{
    FontSpecification font;
    font.logFont.faceName = face;
    font.logFont.height = -pixels;
    return font;
}

// Where each row of a view starts, in order: two views of the same text compare by it.
inline std::vector<std::size_t> RowStarts(WordWrappedTextInteractor& view)
{
    std::vector<std::size_t> starts;
    const std::size_t rows = view.GetLineCount();
    for (std::size_t row = 0; row < rows; ++row) {
        starts.push_back(view.GetStartOfLine(row));
    }
    return starts;
}

// A marker over a range of a store that refuses every change it hears of, as a locked
// sentence does.
class RefusingMarker : public Marker {
public:
    RefusingMarker(TextStore& store, std::size_t start, std::size_t length) : owner_(store)
    {
        store.AddMarker(this, start, length, &owner_);
    }
    void AboutToUpdateText(const UpdateInfo&) override { throw std::runtime_error("refused"); }

private:
    class Owner : public MarkerOwner {
    public:
        explicit Owner(TextStore& store) : store_(store) {}
        TextStore& GetTextStore() const override { return store_; }

    private:
        TextStore& store_;
    };

    Owner owner_;
};

// A shown view of a store in the test font that counts its bad-input signals.
class TestView : public WordWrappedTextInteractor {
public:
    TestView(TextStore& store, MultiLevelUndoCommandHandler* undo, QSize size = {400, 100})
    {
        SetDefaultFont(TestFont());
        SpecifyTextStore(&store);
        SetCommandHandler(undo);
        resize(size);
        show();
    }

    int badInput = 0;

protected:
    void OnBadUserInput() override { ++badInput; }
};

} // namespace textkit::test
