/*
 * Serves one set of names, built on first use; references handed out show later changes too.
 */
#include "platform/textkit/core/UndoCommandNames.h"

namespace textkit {

namespace {

UndoCommandNames& Names()
{
    static UndoCommandNames names;
    return names;
}

} // namespace

const UndoCommandNames& GetUndoCommandNames()
{
    return Names();
}

void SetUndoCommandNames(const UndoCommandNames& names)
{
    Names() = names;
}

} // namespace textkit
