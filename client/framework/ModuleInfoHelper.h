// The suite's component registry (the machine's "Software\Quillmark_Corp\KMaxV4\Component",
// ProgID, kind and entry keys below it) read into a list of installed components, with one
// dictionary viewer of the sibling product line added, and the components of one kind
// handed out by their order.
#pragma once

#include "client/framework/ModuleInfo.h"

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

    const std::vector<CModuleInfo>& Modules() const { return modules_; }

private:
    void ReadComponents(const char* keyPath);
    // True when the viewer's entry key opened (whether or not it was installed).
    bool AddSiblingViewer(const char* progId, const char* entryKey, const char* tipsText);

    std::vector<CModuleInfo> modules_;
};

} // namespace client
