// Per-language resources of the window programs. Each set (a program's own, the suite's
// shared one, this layer's) is read from XML sources built into the program with Qt's
// resource compiler: one file per language, `en.xml`, `ja.xml` and `es.xml` (language
// index 0, 1 and 2), whose root `resources` holds `string`, `menu`, `dialog`, `toolbar` and
// `accelerators` elements by `id`; pictures lie beside them. A resource is looked up in the process-wide interface language; a set declares
// the languages it exists in and the language that stands in for the others and for a
// resource a language lacks.
#pragma once

#include "platform/xml/Document.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

inline constexpr int kEnglish = 0;
inline constexpr int kJapanese = 1;
inline constexpr int kSpanish = 2;

// The interface language of every resource and message from now on (0, 1 or 2).
void SetResourceLanguage(int index);
int ResourceLanguage();

// The name that a language's copy of a resource is known by: "%d+%d*%d" of the base id, the
// language index and 10000.
QString ResourceName(unsigned baseId, int languageIndex);

// The languages a set exists in, and the one that stands in for the others.
struct LanguageFallback {
    std::vector<int> languages{kEnglish, kJapanese, kSpanish};
    int fallback = kEnglish;

    // The language the set answers `index` in.
    int For(int index) const;
};

class ResourceSet {
public:
    enum Kind { String, Menu, Dialog, ToolBar, Accelerators };

    // Reads the sources of `languages` from `folder` (a Qt resource path such as
    // ":/resources/ui" or a folder on disk). A source that is missing or does not parse
    // leaves its language empty and is listed in Errors().
    ResourceSet(const QString& folder, LanguageFallback languages);

    // The text of a string in exactly that language.
    std::optional<QString> FindString(unsigned id, int language) const;
    // Where the sources lie (pictures are named relative to it).
    const QString& Folder() const { return folder_; }
    // A menu, dialog or toolbar element by its "%d+%d*%d" name; a null node when the set lacks it.
    xml::Node Find(Kind kind, const QString& name) const;
    // The language a resource of this set is taken from for interface language `index`:
    // the set's language for it, or its fallback when that language lacks the resource.
    std::optional<int> LanguageOf(Kind kind, unsigned id, int index) const;

    const LanguageFallback& Languages() const { return languages_; }
    // What went wrong reading the sources: a missing or malformed file, an element without
    // a number for its id, a name given twice.
    const std::vector<QString>& Errors() const { return errors_; }

private:
    void Read(const QString& path, int language);
    bool Has(Kind kind, unsigned id, int language) const;

    QString folder_;
    LanguageFallback languages_;
    std::vector<std::unique_ptr<xml::Document>> documents_;
    std::map<std::pair<unsigned, int>, QString> strings_;
    std::map<std::pair<Kind, QString>, xml::Node> elements_;
    std::vector<QString> errors_;
};

// Puts a set in front of those searched so far; this layer's own set is always searched last.
void AddResourceSet(std::shared_ptr<const ResourceSet> set);
// Removes a set added before (tests, and programs that swap their sets).
void RemoveResourceSet(const std::shared_ptr<const ResourceSet>& set);

// A string in the interface language from the first set that has it, or nothing.
std::optional<QString> LoadString(unsigned id);
// The same, an empty text when no set has it.
QString LoadStringOrEmpty(unsigned id);
// A menu, dialog or toolbar element in the interface language (or its set's fallback), or a
// null node.
xml::Node LoadResource(ResourceSet::Kind kind, unsigned id);
// A menu, dialog or toolbar by its "%d+%d*%d" name from the first set that has it (a program
// that forms the name itself), or a null node.
xml::Node FindResourceByName(ResourceSet::Kind kind, const QString& name);
// The same with the folder of the set it comes from.
std::pair<xml::Node, QString> LoadResourceWithFolder(ResourceSet::Kind kind, unsigned id);

// This layer's own strings (the texts the programs share through it).
const ResourceSet& LayerResources();

} // namespace ui
