/*
 * Keeps the user dictionary's file object as an IDispatch, and gives callers counted references to
 * it and to the record behind a looked-up entry.
 */
#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"

#include "engine/enja/userdict/EntryRep_EX_50UserDict.h"

namespace enja {

Dict_EX50_UDBrowsingAndEditingInterface::Dict_EX50_UDBrowsingAndEditingInterface(IDispatch* file)
{
    if (file != nullptr)
        file->QueryInterface(IID_IDispatch, file_.ReleaseAndGetVoidAddress());
}

IUDEntryGroup* Dict_EX50_UDBrowsingAndEditingInterface::GetEntryRecord(const Paraphrase_EX& paraphrase)
{
    // An entry of another representation makes this reference cast throw std::bad_cast.
    auto& entry = dynamic_cast<EntryRep_EX_50UserDict&>(*paraphrase.GetFinePOS().GetEntry().GetRep());
    IUDEntryGroup* record = entry.Record();
    record->AddRef();
    return record;
}

IDispatch* Dict_EX50_UDBrowsingAndEditingInterface::GetFile()
{
    IDispatch* file = nullptr;
    file_.CopyTo(&file);
    return file;
}

} // namespace enja
