// The registration both engine programs write with "RegServer" and remove with
// "UnregServer": the class keys of `TranslationEngine` with its two ProgIDs, and the engine's
// entry under "Software\Quillmark_Corp\KMaxV4\TranslationEngines" in the machine's part of
// the registry, through which the engine locator learns that the engine is installed. Each
// engine gives the values that differ.
#pragma once

#include "platform/base/HResult.h"
#include "platform/com/Guid.h"

#include <filesystem>
#include <string_view>

namespace server {

// What one engine writes of its own.
struct EngineRegistrationValues {
    CLSID engineClass; // of its engine object, the one class its program serves
    std::u16string_view direction; // "E to J", in the class description and the entry's name
    std::u16string_view sourceLanguage;
    std::u16string_view translationLanguage;
    std::u16string_view progID;
    std::u16string_view engineVersion;
    std::u16string_view optionsEditor;
    std::u16string_view tmaEditor;
    std::u16string_view fuzzyEditor;
    std::u16string_view usefEditor;
    std::u16string_view preEditor;
    std::u16string_view postEditor;
};

// Applies (or removes) the registration of the engine with `program` as its class's local
// server.
HRESULT RegisterTranslationEngine(const std::filesystem::path& program, const EngineRegistrationValues& values,
                                  bool registering);

} // namespace server
