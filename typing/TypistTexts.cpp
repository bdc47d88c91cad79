/*
 * Each function picks one of three literals by language and returns it as a new string. Pick holds
 * the fallback for unknown languages, so the callers pass the index on unchecked. Parts known only
 * at run time, such as a percentage, a key or a key's name, are joined on after the choice.
 */
#include "typing/TypistTexts.h"

#include <array>
#include <string>

namespace typing {

namespace {

using Texts = std::array<const char16_t*, 3>;

// The order of the entries is fixed: English, Japanese, Spanish. An index such as -1 or 7 reads
// entry 0, so the array is never read outside its bounds.
std::u16string Pick(const Texts& texts, int language)
{
    return texts[language == 1 || language == 2 ? static_cast<std::size_t>(language) : 0];
}

std::u16string Number(int value)
{
    // The digits and the minus sign are ASCII, so each char becomes one UTF-16 unit of the same
    // value.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string ProgramTitle(int language)
{
    return Pick({u"Quillmark K MAX 2005 Typist", u"Quillmark K MAX 2005 dadodov", u"Quillmark K MAX 2005 Typist"},
                language);
}

std::u16string ProgressTitle(int language, int percent)
{
    // Only negative values drop the prefix: 0 still gives "[0%] " before the title, and 45 gives
    // "[45%] ".
    if (percent < 0)
        return ProgramTitle(language);
    return u"[" + Number(percent) + u"%] " + ProgramTitle(language);
}

std::u16string SettingsSheetTitle(int language)
{
    return Pick({u"Settings for Nembo Multilingual Typist", u"dadodovの環境設定",
                 u"Preferencias para Nembo Multilingual Typist "},
                language);
}

std::u16string SentenceTooLongText(int language)
{
    // The limit is written out in each text, so a change to kMaxSourceLength has to be made here
    // as well.
    return Pick({u"Sentence is too long. (Max 1024 Characters)", u"文が長すぎます。（最大1024文字）",
                 u"Sentence is too long. (Max 1024 Characters)"},
                language);
}

std::u16string TranslationOnClipboardText(int language)
{
    return Pick({u"The translation is on the clipboard. Paste it where you were typing.",
                 u"翻訳をクリップボードにコピーしました。入力していた場所に貼り付けてください。",
                 u"La traducción está en el portapapeles. Péguela donde estaba escribiendo."},
                language);
}

std::u16string TranslateOrCommitText(int language, bool commitMode)
{
    const std::u16string word =
        commitMode ? Pick({u"Commit", u"確定", u"Insertar"}, language) : Pick({u"Translate", u"翻訳", u"Traducir"}, language);
    // The tab parts the label from the key, which menus show in their shortcut column. The key's
    // name is the same in each language.
    return word + u"\tEnter";
}

std::u16string HideText(int language, bool escHides)
{
    const std::u16string text = Pick({u"H&ide", u"非表示(&I)", u"&Ocultar"}, language);
    return escHides ? text + u"\tESC" : text;
}

std::u16string HotKeyItemText(int language, bool useHotKey)
{
    // Both wordings keep the same access key within a language: K in English and Japanese, A in
    // Spanish.
    if (useHotKey)
        return Pick({u"Edit Hot &Key...", u"ホットキー変更(&K)...", u"Editar tecla de &acceso rápido..."}, language);
    return Pick({u"Add Hot &Key...", u"ホットキー設定(&K)...", u"Agregar tecla de &acceso rápido..."}, language);
}

std::u16string NoHotKeyText(int language)
{
    return Pick({u"You have not specified a hot key combination for Typist. Hot keys will be disabled.",
                 u"ホットキーの組み合わせが指定されていません。ホットキーの使用は無効になります。",
                 u"No ha especificado una combinación de teclas de acceso rápido para Typist. Las teclas de acceso "
                 u"rápido se desactivarán."},
                language);
}

std::u16string HotKeyWithoutAltText(int language)
{
    // Neighbouring literals without a comma between them join into one text. A comma inside a text
    // would make a fourth entry, which the array of three does not accept.
    return Pick({u"You have specified a hot key combination for Typist that does not contain the alt key. Would you "
                 u"like to add the alt key to the combination (otherwise the hot key must be disabled)?",
                 u"dadodov用に指定されたホットキーの組み合わせに、Alt-キーが含まれていません。指定したキーの組み合わせ"
                 u"に、Alt-キーを追加しますか（追加しない場合は、ホットキーの使用は無効になります）？",
                 u"Ha especificado una combinación de teclas de acceso rápido para Typist que no contiene la tecla "
                 u"Alt. ¿Desea añadir la tecla Alt a la combinación (en caso contrario, la tecla de acceso rápido "
                 u"debe desactivarse)?"},
                language);
}

std::u16string HotKeyUnavailableText(int language, const std::u16string& keyName)
{
    const std::u16string text =
        Pick({u"The hot key %s is not available: another program holds it, or this desktop offers no hot keys. Open "
              u"Typist from its notification icon, or choose another hot key in its options.",
              u"ホットキー %s を使用できません。他のプログラムが使用しているか、このデスクトップではホットキーを使用でき"
              u"ません。通知領域のアイコンから開くか、環境設定で別のホットキーを選択してください。",
              u"La tecla de acceso rápido %s no está disponible: otro programa la usa o este escritorio no ofrece "
              u"teclas de acceso rápido. Abra Typist desde su icono de notificación o elija otra tecla en sus opciones."},
             language);
    // Every language's text must contain "%s", because the position found is used untested. The
    // name is spliced in rather than formatted, so a percent sign in it stays as it is.
    const std::size_t at = text.find(u"%s");
    return text.substr(0, at) + keyName + text.substr(at + 2);
}

std::u16string IconBarTipText(int language, IconBarTip tip)
{
    switch (tip) {
    case IconBarTip::ePushPin:
        return Pick({u"Keep Visible (Ctrl+P)", u"固定位置に表示 (Ctrl+P)", u"Mantener visible (Ctrl+P)"}, language);
    case IconBarTip::eMenu:
        return Pick({u"Menu", u"メニュー", u"Menú"}, language);
    case IconBarTip::eLanguagePair:
        return Pick({u"Choose Translation Engine (Ctrl+E)", u"翻訳方向の選択 (Ctrl+E)",
                     u"Elegir máquina de traducción (Ctrl+E)"},
                    language);
    case IconBarTip::eStyle:
        return Pick({u"Choose Translation Option (Ctrl+O)", u"翻訳スタイルの選択 (Ctrl+O)",
                     u"Choose Translation Option (Ctrl+O)"},
                    language);
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new tip is not handled above.
    return {};
}

} // namespace typing
