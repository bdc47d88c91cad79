// The end-of-sentence mark of the raw layouts: the sentence-end character drawn as a thin
// light grey bar, 9 x 19 pixels with the embedding margins. Made with new and put over the
// character by the layout; when the character goes, the marker takes itself out and goes.
#pragma once

#include "platform/textkit/view/StyleMarker.h"

#include <QImage>

namespace editor {

class SentinalEOSMarker : public textkit::SimpleEmbeddedObjectStyleMarker {
public:
    // The margins around every embedded picture, which the first marker sets.
    static constexpr int kEmbeddingMargin = 4;

    SentinalEOSMarker();

    const char* GetEmbeddingTag() const override { return "BOGOSITY"; }
    int GetPictureWidth() const { return width_; }
    int GetPictureHeight() const { return height_; }

    // The picture every marker draws: one pixel wide, 11 high, grey 0xC0C0C0.
    static const QImage& Picture();

private:
    int width_;
    int height_;
};

} // namespace editor
