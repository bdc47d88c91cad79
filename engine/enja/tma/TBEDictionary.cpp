/*
 * Ties the lifetime of an archive file to a dictionary's place in the matcher's list. File
 * operations go through OpenFile, which throws when no file is open. The matcher holds plain
 * pointers, so Close and the destructor both unregister first.
 */
#include "engine/enja/tma/TBEDictionary.h"

namespace enja {

TBEDictionary::TBEDictionary(TBE_BusyIndicator* busy, framework::TBEFile_Helper* helper)
    : busy_(busy), helper_(helper), matcher_(TheTBEMatcher())
{
}

TBEDictionary::~TBEDictionary()
{
    matcher_.UnregisterDictionary(this);
}

TBE_File& TBEDictionary::OpenFile() const
{
    if (file_ == nullptr)
        throw TBE_File::TBEFileNotOpenErrorException();
    return *file_;
}

bool TBEDictionary::InstallConverted() { return OpenFile().InstallConverted(); }

bool TBEDictionary::RemoveConversionFile() { return OpenFile().RemoveConversionFile(); }

void TBEDictionary::Open(const std::filesystem::path& path, bool writable, int option)
{
    // Opened and checked in a local, so a failure leaves file_ as it was and the rejected file is
    // destroyed.
    auto file = std::make_unique<TBE_File>(busy_, helper_);
    file->Open(path, writable, option);
    if (file->ReadHeader().version < kCurrentVersion)
        throw TBE_File::TBEOldArchiveFormatErrorException();
    file_ = std::move(file);
}

void TBEDictionary::Close()
{
    matcher_.UnregisterDictionary(this);
    file_.reset();
}

void TBEDictionary::Flush() { OpenFile().Flush(); }

void TBEDictionary::Register() { matcher_.RegisterDictionary(this); }

void TBEDictionary::MoveTo(int index) { matcher_.MoveDictionary(this, index); }

} // namespace enja
