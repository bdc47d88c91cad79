/*
 * Builds highlight markers from a colour or a whole font specification and lets one marker absorb
 * the attributes of another.
 */
#include "editor/views/TAHilightStyleMarker.h"

namespace editor {
namespace {

textkit::IncrementalFontSpecification ColourOnly(textkit::Color color)
{
    textkit::IncrementalFontSpecification spec;
    spec.SetTextColor(color);
    return spec;
}

} // namespace

TAHilightStyleMarker::TAHilightStyleMarker(textkit::Color color, int priority)
    : TrivialFontSpecStyleMarker(ColourOnly(color), priority)
{
}

TAHilightStyleMarker::TAHilightStyleMarker(textkit::IncrementalFontSpecification spec, int priority)
    : TrivialFontSpecStyleMarker(std::move(spec), priority)
{
}

// The merge runs on a copy, which then replaces the specification whole. Where both markers set an
// attribute, the other's value wins; this marker's priority stays as it was.
void TAHilightStyleMarker::TakeAttributesOf(const TAHilightStyleMarker& other)
{
    textkit::IncrementalFontSpecification merged = GetSpecification();
    textkit::MergeIncrementalFontSpecification(merged, other.GetSpecification());
    SetSpecification(std::move(merged));
}

} // namespace editor
