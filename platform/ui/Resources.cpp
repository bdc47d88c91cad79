/*
 * Reads XML sources into resource sets and answers lookups from one process-wide, ordered list of
 * them. A ResourceSet is filled in its constructor and only read afterwards. A lookup by id goes
 * through Locate, which walks a copy of the list, asks each set which language it can answer in
 * and returns the first set that can, with that language; the loader then fetches the item from
 * it. Set order outranks language: a front set's fallback text wins over an exact translation in a
 * later set.
 */
#include "platform/ui/Resources.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace ui {

namespace {

// Each lookup by id reads this anew, so a change affects later lookups and not texts already
// handed out.
std::atomic<int> interfaceLanguage{kEnglish};

// Indexed by language number, so the order must match kEnglish, kJapanese and kSpanish.
const char* const kLanguageFiles[] = {"en.xml", "ja.xml", "es.xml"};

std::mutex setsLock;
std::vector<std::shared_ptr<const ResourceSet>>& Sets()
{
    static std::vector<std::shared_ptr<const ResourceSet>> sets;
    return sets;
}

std::shared_ptr<const ResourceSet> LayerSet()
{
    // Built on first use and held until the program ends, which is what lets LayerResources hand
    // out a plain reference.
    static const auto layer = std::make_shared<const ResourceSet>(QStringLiteral(":/resources/ui"), LanguageFallback{});
    return layer;
}

// The set a resource comes from in the interface language, the first in the search order
// that has it, and the language taken; a null set when none has it.
// The program's sets in the order they are searched, the layer's own last.
std::vector<std::shared_ptr<const ResourceSet>> SearchOrder()
{
    std::vector<std::shared_ptr<const ResourceSet>> order;
    {
        // The lock covers only the copying. The search then runs without it, and the copied
        // pointers keep a set alive if it is removed meanwhile.
        std::lock_guard lock(setsLock);
        order = Sets();
    }
    order.push_back(LayerSet());
    return order;
}

std::pair<std::shared_ptr<const ResourceSet>, int> Locate(ResourceSet::Kind kind, unsigned id)
{
    for (auto& set : SearchOrder()) {
        if (const std::optional<int> language = set->LanguageOf(kind, id, ResourceLanguage())) {
            return {std::move(set), *language};
        }
    }
    return {nullptr, kEnglish};
}

std::optional<unsigned> IdOf(const xml::Node& element)
{
    const std::optional<std::u16string> text = element.Attribute(u"id");
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    // Decimal only: "12a", "-1", an empty text or a number too large for unsigned clears ok and
    // counts as no id.
    const unsigned id = QString::fromStdU16String(*text).toUInt(&ok);
    return ok ? std::optional<unsigned>(id) : std::nullopt;
}

std::optional<ResourceSet::Kind> ElementKind(std::u16string_view name)
{
    if (name == u"menu") {
        return ResourceSet::Menu;
    }
    if (name == u"dialog") {
        return ResourceSet::Dialog;
    }
    if (name == u"toolbar") {
        return ResourceSet::ToolBar;
    }
    if (name == u"accelerators") {
        return ResourceSet::Accelerators;
    }
    // "string" ends here too; Read handles it before asking, because strings are kept as text in
    // strings_ and not as nodes.
    return std::nullopt;
}

} // namespace

void SetResourceLanguage(int index)
{
    interfaceLanguage = index;
}

int ResourceLanguage()
{
    return interfaceLanguage;
}

QString ResourceName(unsigned baseId, int languageIndex)
{
    // The result is text and nothing is calculated: base 128 in language 2 gives "128+2*10000".
    return QStringLiteral("%1+%2*10000").arg(baseId).arg(languageIndex);
}

int LanguageFallback::For(int index) const
{
    // With languages {0, 1} and fallback 0, index 1 stays 1 and index 2 becomes 0.
    return std::find(languages.begin(), languages.end(), index) != languages.end() ? index : fallback;
}

ResourceSet::ResourceSet(const QString& folder, LanguageFallback languages)
    : folder_(folder), languages_(std::move(languages))
{
    for (int language : languages_.languages) {
        // Keeps the index inside kLanguageFiles; a number outside it is reported and the other
        // languages are still read.
        if (language >= 0 && language < static_cast<int>(std::size(kLanguageFiles))) {
            Read(folder + QLatin1Char('/') + QLatin1String(kLanguageFiles[language]), language);
        } else {
            errors_.push_back(QStringLiteral("no source for language %1").arg(language));
        }
    }
}

void ResourceSet::Read(const QString& path, int language)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors_.push_back(path + QStringLiteral(": cannot be read"));
        return;
    }
    auto document = std::make_unique<xml::Document>();
    const xml::ParseResult parsed = document->Parse(QString::fromUtf8(file.readAll()).toStdU16String());
    const xml::Node root = document->DocumentElement();
    // A failed parse or another root element gives up the whole source, whereas a bad element
    // further down costs only itself.
    if (!parsed || root.Name() != u"resources") {
        errors_.push_back(path + QStringLiteral(": not a resource source: ") + QString::fromStdString(parsed.message));
        return;
    }
    for (const xml::Node& element : root.ChildNodes()) {
        if (element.Type() != xml::NodeType::Element) {
            continue;
        }
        const std::optional<unsigned> id = IdOf(element);
        const std::u16string name = element.Name();
        const QString where = path + QStringLiteral(": ") + QString::fromStdU16String(name);
        if (!id) {
            errors_.push_back(where + QStringLiteral(" without a number for its id"));
            continue;
        }
        bool fresh = true;
        if (name == u"string") {
            // emplace leaves an existing entry alone, so the first of two equal ids stays and the
            // second is only reported. Elements are keyed by kind as well, so a menu and a dialog
            // may share an id.
            fresh = strings_.emplace(std::pair(*id, language), QString::fromStdU16String(element.Text())).second;
        } else if (const std::optional<Kind> kind = ElementKind(name)) {
            fresh = elements_.emplace(std::pair(*kind, ResourceName(*id, language)), element).second;
        } else {
            errors_.push_back(where + QStringLiteral(" is no kind of resource"));
        }
        if (!fresh) {
            errors_.push_back(where + QStringLiteral(" %1 is given twice").arg(*id));
        }
    }
    // The set owns the document from here on, beside the nodes it took from it; the unique_ptr
    // keeps the document at one address while the vector grows.
    documents_.push_back(std::move(document));
}

std::optional<QString> ResourceSet::FindString(unsigned id, int language) const
{
    const auto found = strings_.find({id, language});
    return found == strings_.end() ? std::nullopt : std::optional<QString>(found->second);
}

xml::Node ResourceSet::Find(Kind kind, const QString& name) const
{
    const auto found = elements_.find({kind, name});
    return found == elements_.end() ? xml::Node() : found->second;
}

bool ResourceSet::Has(Kind kind, unsigned id, int language) const
{
    return kind == String ? strings_.count({id, language}) != 0
                          : elements_.count({kind, ResourceName(id, language)}) != 0;
}

std::optional<int> ResourceSet::LanguageOf(Kind kind, unsigned id, int index) const
{
    // The set's own language for the index comes first, then its fallback; where both are the
    // same, the second try merely repeats the first.
    for (int language : {languages_.For(index), languages_.fallback}) {
        if (Has(kind, id, language)) {
            return language;
        }
    }
    return std::nullopt;
}

void AddResourceSet(std::shared_ptr<const ResourceSet> set)
{
    std::lock_guard lock(setsLock);
    // The set added last is searched first, so it can override resources of those added earlier.
    Sets().insert(Sets().begin(), std::move(set));
}

void RemoveResourceSet(const std::shared_ptr<const ResourceSet>& set)
{
    std::lock_guard lock(setsLock);
    // Matches by pointer, not by content, and takes out every occurrence if the set was added more
    // than once.
    std::erase(Sets(), set);
}

std::optional<QString> LoadString(unsigned id)
{
    const auto [set, language] = Locate(ResourceSet::String, id);
    return set ? set->FindString(id, language) : std::nullopt;
}

QString LoadStringOrEmpty(unsigned id)
{
    return LoadString(id).value_or(QString());
}

xml::Node LoadResource(ResourceSet::Kind kind, unsigned id)
{
    return LoadResourceWithFolder(kind, id).first;
}

xml::Node FindResourceByName(ResourceSet::Kind kind, const QString& name)
{
    for (const auto& set : SearchOrder()) {
        // The name already fixes the language, so neither the interface language nor a set's
        // fallback plays a part here.
        if (const xml::Node found = set->Find(kind, name)) {
            return found;
        }
    }
    return {};
}

std::pair<xml::Node, QString> LoadResourceWithFolder(ResourceSet::Kind kind, unsigned id)
{
    const auto [set, language] = Locate(kind, id);
    if (!set) {
        // Gives a default node and an empty folder name.
        return {};
    }
    return {set->Find(kind, ResourceName(id, language)), set->Folder()};
}

const ResourceSet& LayerResources()
{
    return *LayerSet();
}

} // namespace ui
