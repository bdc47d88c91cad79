#include "client/framework/AlertTemplates.h"

#include "client/framework/prefs/UILanguage.h"

#include <map>
#include <mutex>

namespace client {

namespace {

struct SharedTemplate {
    int id;
    int language;
    AlertTemplate alert;
};

const std::u16string kOk = u"OK";

std::vector<SharedTemplate> SharedTemplates()
{
    using enum AlertIcon;
    const std::u16string errorEn = u"%s Error", errorJa = u"エラー：%s", errorEs = u"Error de %s";
    const std::u16string warningEn = u"%s Warning", warningJa = u"警告：%s", warningEs = u"Advertencia de %s";
    const std::vector<AlertButton> ok{{1, kOk, true}};
    return {
        {300, 0, {Error, errorEn,
                  u"Not enough memory to complete the command. Try closing some documents, or quitting other "
                  u"applications.",
                  ok}},
        {300, 1, {Error, errorJa,
                  u"メモリが不足しているため、コマンドを実行できません。いくつかのドキュメントを閉じるか、"
                  u"他のアプリケーションを終了してください。",
                  ok}},
        {300, 2, {Error, errorEs,
                  u"No hay suficiente memoria para completar el comando. Intente cerrar algunos documentos o salir "
                  u"de otras aplicaciones.",
                  ok}},
        {301, 0, {Error, errorEn,
                  u"An exception occurred in processing that command. If problems persist, check the trouble "
                  u"shooting section of the manual, or you can access technical support.",
                  ok}},
        {301, 1, {Error, errorJa,
                  u"コマンドの処理中に例外が発生しました。問題が解決しない場合は、マニュアルのトラブル"
                  u"シューティングを参照するか、テクニカル サポートにお問い合わせください。",
                  ok}},
        {301, 2, {Error, errorEs,
                  u"Ocurrió una excepción al procesar ese comando. Si los problemas continúan, consulte la sección "
                  u"de solución de problemas del manual o comuníquese con el soporte técnico.",
                  ok}},
        {302, 0, {Information, u"%s", u"^0", ok}},
        {302, 1, {Information, u"%s", u"^0", ok}},
        {302, 2, {Information, u"%s", u"^0", ok}},
        {303, 0, {Warning, warningEn, u"^0", ok}},
        {303, 1, {Warning, warningJa, u"^0", ok}},
        {303, 2, {Warning, warningEs, u"^0", ok}},
        {304, 0, {Error, errorEn, u"^0", ok}},
        {304, 1, {Error, errorJa, u"^0", ok}},
        {304, 2, {Error, errorEs, u"^0", ok}},
        {305, 0, {Error, errorEn,
                  u"This file has been locked by another application. Try closing open %s window?", ok}},
        {305, 1, {Error, errorJa,
                  u"このファイルは別のアプリケーションによってロックされています。開いている %s "
                  u"ウィンドウを閉じてみてください。",
                  ok}},
        {305, 2, {Error, errorEs,
                  u"Este archivo ha sido bloqueado por otra aplicación. ¿Intentar cerrar la ventana %s abierta?",
                  ok}},
        {306, 0, {Error, errorEn, u"Bad file suffix.", ok}},
        {306, 1, {Error, errorJa, u"ファイルの拡張子が不正です。", ok}},
        {306, 2, {Error, errorEs, u"Sufijo de archivo incorrecto.", ok}},
        {307, 0, {Information, u"%s", u"Cannot delete file ^0", ok}},
        {307, 1, {Information, u"%s", u"ファイル ^0 を削除できません。", ok}},
        {307, 2, {Information, u"%s", u"No se puede eliminar el archivo ^0", ok}},
        {308, 0, {Information, u"%s", u"^0\nThis file already exists.\nReplace existing file? ",
                  {{1, u"&Yes", true}, {2, u"&No"}}}},
        {308, 1, {Question, u"%s", u"^0\nこのファイルは既に存在します。\n既存のファイルを置き換えますか? ",
                  {{1, u"はい(&Y)", true}, {2, u"いいえ(&N)"}}}},
        {308, 2, {Information, u"%s", u"^0\nEste archivo ya existe.\n¿Reemplazar el archivo existente? ",
                  {{1, u"&Sí", true}, {2, u"&No"}}}},
        {309, 0, {Warning, u"%s", u"The file '^0' does not exist and cannot be opened.", ok}},
        {309, 1, {Warning, u"%s", u"ファイル '^0' が存在しないため、開くことができません。", ok}},
        {309, 2, {Warning, u"%s", u"El archivo '^0' no existe y no se puede abrir.", ok}},
        {310, 0, {Information, u"%s", u"^0", {{2, u"No"}, {1, u"Yes"}}}},
        {310, 1, {Question, u"%s", u"^0", {{2, u"いいえ"}, {1, u"はい"}}}},
        {310, 2, {Information, u"%s", u"^0", {{2, u"No"}, {1, u"Sí"}}}},
    };
}

std::string TemplateName(int id, int language)
{
    return std::to_string(id) + "+" + std::to_string(language) + "*10000";
}

struct TemplateStore {
    std::mutex lock;
    std::map<std::string, AlertTemplate, std::less<>> templates;

    TemplateStore()
    {
        for (SharedTemplate& shared : SharedTemplates())
            templates.emplace(TemplateName(shared.id, shared.language), std::move(shared.alert));
    }
};

TemplateStore& Store()
{
    static TemplateStore store;
    return store;
}

} // namespace

std::string LocalizedDialogTemplateName(int id)
{
    return TemplateName(id, UILanguageIndex);
}

const AlertTemplate* FindAlertTemplate(std::string_view name)
{
    TemplateStore& store = Store();
    std::lock_guard hold(store.lock);
    const auto found = store.templates.find(name);
    return found == store.templates.end() ? nullptr : &found->second;
}

void AddAlertTemplate(std::string name, AlertTemplate alertTemplate)
{
    TemplateStore& store = Store();
    std::lock_guard hold(store.lock);
    store.templates.insert_or_assign(std::move(name), std::move(alertTemplate));
}

} // namespace client
