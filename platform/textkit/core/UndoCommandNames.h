// The process-wide names of the undoable editing commands, which label the undo and redo
// menu items. English until a program sets the names of its interface language.
#pragma once

#include <string>

namespace textkit {

struct UndoCommandNames {
    std::u16string typing = u"Typing";
    std::u16string cut = u"Cut";
    std::u16string clear = u"Clear";
    std::u16string paste = u"Paste";
    std::u16string drag = u"Drag";
    std::u16string drop = u"Drop";
    std::u16string dragAndDrop = u"Drag and Drop";
};

const UndoCommandNames& GetUndoCommandNames();
void SetUndoCommandNames(const UndoCommandNames& names);

} // namespace textkit
