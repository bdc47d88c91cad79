// The resources of the tests' sample program: English and Japanese sources, Japanese
// standing in for every other language, as the editor's do. While a ProgramResources lives,
// its set is searched before the layer's own.
#pragma once

#include "platform/ui/Resources.h"

#include <memory>

inline std::shared_ptr<const ui::ResourceSet> SampleProgramResources()
{
    return std::make_shared<const ui::ResourceSet>(
        QStringLiteral(UI_TEST_RESOURCES "/program"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kJapanese});
}

class ProgramResources {
public:
    ProgramResources() { ui::AddResourceSet(set_); }
    ~ProgramResources()
    {
        ui::RemoveResourceSet(set_);
        ui::SetResourceLanguage(ui::kEnglish);
    }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    const ui::ResourceSet& Set() const { return *set_; }

private:
    std::shared_ptr<const ui::ResourceSet> set_ = SampleProgramResources();
};
