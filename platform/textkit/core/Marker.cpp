#include "platform/textkit/core/Marker.h"

#include "platform/textkit/core/TextStore.h"

namespace textkit {

Marker::~Marker()
{
    if (store_ != nullptr) {
        store_->RemoveMarker(this);
    }
}

std::size_t Marker::GetStart() const
{
    return store_ != nullptr ? store_->RangeOf(*this).start : 0;
}

std::size_t Marker::GetEnd() const
{
    return store_ != nullptr ? store_->RangeOf(*this).end : 0;
}

void Marker::AboutToUpdateText(const UpdateInfo&) {}

void Marker::DidUpdateText(const UpdateInfo&) {}

} // namespace textkit
