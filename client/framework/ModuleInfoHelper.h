// The suite's component registry (the machine's "Software\Quillmark_Corp\KMaxV4\Component",
// ProgID, kind and entry keys below it) read into a list of installed components, with one
// dictionary viewer of the sibling product line added, and the components of one kind
// handed out by their order.
#pragma once

#include "client/framework/ModuleInfo.h"
#include "common/interfaces/XlateHelperInterfaces.h"
#include "platform/com/ComPtr.h"

#include <vector>

namespace client {

class CModuleInfoHelper {
public:
    virtual ~CModuleInfoHelper() = default;

    // Empties the list and reads it again; false only when reading failed with an exception.
    bool Load();
    void Clear() { modules_.clear(); }
    // Appends the components of the kind (letter case counts) to the list, sorts the whole
    // list by order (equal orders keep their places) and returns its size.
    std::size_t GetModulesOfKind(const std::string& kind, std::vector<CModuleInfo>& modules) const;

    // Starts the component with the text: the dictionary browser through the translation
    // helper (made once), any other component as an applet, else as an older viewer, else
    // by starting its server file with "/reuse", "/kw" and the text. True when one way did.
    bool LaunchModule(const CModuleInfo& module, const std::u16string& text, IDispatch* dispatch,
                      const std::string& enginePair, const std::string& translationStyle);

    const std::vector<CModuleInfo>& Modules() const { return modules_; }
    // The dictionary browser's window title and the name it keeps its preferences under;
    // the product's name stands in for an empty one.
    void SetTitleText(std::string text) { titleText_ = std::move(text); }
    void SetRegistryNameText(std::string text) { registryNameText_ = std::move(text); }

private:
    bool LookUpInDictionaryBrowser(const std::u16string& text, const std::string& enginePair,
                                   const std::string& translationStyle);
    void ReadComponents(const char* keyPath);
    // True when the viewer's entry key opened (whether or not it was installed).
    bool AddSiblingViewer(const char* progId, const char* entryKey, const char* tipsText);

    std::vector<CModuleInfo> modules_;
    com::ComPtr<IXlateHelper8> translationHelper_;
    std::string titleText_;
    std::string registryNameText_;
};

// The ways a component is started, each true when it reached the component.
bool LaunchAsApplet(const CModuleInfo& module, const std::u16string& text, IDispatch* dispatch,
                    const std::string& enginePair, const std::string& translationStyle);
bool LaunchAsViewer(const CModuleInfo& module, const std::u16string& text);
// Starts the server file itself, never through a shell, with the arguments "/reuse", "/kw"
// and the text in UTF-8 as one argument; false for a library, a missing file or a failed start.
bool LaunchFromCommandLine(const CModuleInfo& module, const std::u16string& text);

} // namespace client
