/*
 * Keeps the request's selections and queues marker tokens as the base producer reaches each text
 * position. The order of the list and the direction in which it is walked together make the
 * markers nest, so a change to either must keep them matched.
 */
#include "engine/enja/core/chains/EJProducerFromITranslationSource.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/POSTokenTypes.h"

#include <algorithm>

namespace enja {

EJProducerFromITranslationSource::EJProducerFromITranslationSource(IUnknown* source,
                                                                   framework::TokenIdGenerator* generator)
    : ProducerFromITranslationSource(source, generator, false)
{
}

EJProducerFromITranslationSource::~EJProducerFromITranslationSource() = default;

void EJProducerFromITranslationSource::SetSelections(std::vector<Selection> selections)
{
    selections_ = std::move(selections);
    // With 0-10 and 0-4, the longer opens first at 0; with 0-10 and 6-10, the reverse walk in
    // AtPosition closes the shorter first at 10.
    std::stable_sort(selections_.begin(), selections_.end(), [](const Selection& a, const Selection& b) {
        return a.end - a.start > b.end - b.start;
    });
}

void EJProducerFromITranslationSource::AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart)
{
    // Inserting 2 characters at 5 moves 5-8 to 7-10; at 8 it gives 5-10. No new sort is needed for
    // nested selections: an inner one grows only when the one around it grows too.
    for (Selection& selection : selections_) {
        if (selection.start >= offset)
            selection.start += count;
        if (selection.end >= offset)
            selection.end += count;
    }
    ProducerFromITranslationSource::AdjustForInsertion(offset, count, growAtStart);
}

void EJProducerFromITranslationSource::AtPosition(std::uint32_t position)
{
    const auto& settings = PartOfSpeechSettings();
    // Ending settings close before others open at the same position, so adjacent settings do not
    // overlap in the stream.
    for (auto setting = settings.rbegin(); setting != settings.rend(); ++setting) {
        if (setting->range.length > 0 && setting->range.start + setting->range.length == position)
            QueueToken(MakeToken(framework::POSTokenTypesOfName(setting->name).closingType));
    }
    for (const Selection& selection : selections_) {
        if (selection.start == position)
            QueueToken(MakeToken(framework::kTokenStartSelectionRegion));
    }
    for (auto selection = selections_.rbegin(); selection != selections_.rend(); ++selection) {
        if (selection->end == position)
            QueueToken(MakeToken(framework::kTokenEndSelectionRegion));
    }
    for (const auto& setting : settings) {
        if (setting.range.length > 0 && setting.range.start == position)
            QueueToken(MakeToken(framework::POSTokenTypesOfName(setting.name).openingType));
    }
}

} // namespace enja
