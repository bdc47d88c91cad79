// The bridge from the engine's view of a user dictionary to the browsing service: the
// record behind an entry that a look-up found, and the dictionary's shared file object.
#pragma once

#include "engine/enja/dict/Representations.h"
#include "engine/enja/userdict/UDFileInterfaces.h"
#include "platform/com/ComPtr.h"

namespace enja {

class UDBrowsingAndEditingInterface_ : public virtual DictionaryInterface_ {
public:
    // The record of the paraphrase's entry, with a reference for the caller.
    virtual IUDEntryGroup* GetEntryRecord(const Paraphrase_EX& paraphrase) = 0;
    // The file object, with a reference for the caller; null when there is none.
    virtual IDispatch* GetFile() = 0;
};

class Dict_EX50_UDBrowsingAndEditingInterface : public UDBrowsingAndEditingInterface_ {
public:
    explicit Dict_EX50_UDBrowsingAndEditingInterface(IDispatch* file);
    IUDEntryGroup* GetEntryRecord(const Paraphrase_EX& paraphrase) override;
    IDispatch* GetFile() override;

private:
    com::ComPtr<IDispatch> file_;
};

} // namespace enja
