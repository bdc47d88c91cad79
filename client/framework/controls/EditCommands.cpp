/*
 * Turns a language index into the names of undoable actions and into the Undo and Redo menu texts
 * that hold such a name. Both functions read the index alike, so a name and the verb beside it
 * stay in one language.
 */
#include "client/framework/controls/EditCommands.h"

#include "platform/textkit/core/UndoCommandNames.h"

namespace client {
namespace {

QString FromU16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SetUndoCommandNamesForLanguage(int languageIndex)
{
    // The kit's own default names are passed on unchanged for an index other than 1 and 2.
    textkit::UndoCommandNames names;
    if (languageIndex == 1) {
        names = {u"入力", u"切り取り", u"削除", u"貼り付け", u"移動", u"移動", u"移動"};
    } else if (languageIndex == 2) {
        names = {u"Escritura", u"Cortar", u"Borrar", u"Pegar", u"Arrastrar", u"Soltar", u"Arrastrar y soltar"};
    }
    textkit::SetUndoCommandNames(names);
}

QString ComposeVerbObjectText(UndoVerb verb, std::u16string_view commandName, int languageIndex)
{
    const bool undo = verb == UndoVerb::Undo;
    const QString name = FromU16(commandName);
    const QString accelerator = undo ? QStringLiteral("\tCtrl+Z") : QStringLiteral("\tCtrl+R");
    // Japanese puts the object before the verb: 入力 gives 入力を元に戻す (&U), and an empty name drops the
    // particle too.
    if (languageIndex == 1) {
        const QString object = name.isEmpty() ? QString() : name + QStringLiteral("を");
        return object + (undo ? QStringLiteral("元に戻す (&U)") : QStringLiteral("繰り返す (&D)")) + accelerator;
    }
    if (languageIndex == 2)
        return (undo ? QStringLiteral("&Deshacer ") : QStringLiteral("Re&hacer ")) + name + accelerator;
    return (undo ? QStringLiteral("&Undo ") : QStringLiteral("Re&do ")) + name + accelerator;
}

} // namespace client
