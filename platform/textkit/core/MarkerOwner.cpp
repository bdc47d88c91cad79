/*
 * Empty default hooks: an owner overrides just those it needs.
 */
#include "platform/textkit/core/MarkerOwner.h"

namespace textkit {

void MarkerOwner::AboutToUpdateText(const UpdateInfo&) {}

void MarkerOwner::DidUpdateText(const UpdateInfo&) {}

} // namespace textkit
