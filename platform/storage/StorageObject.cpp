/*
 * Answers the IStorage calls by editing a tree of elements held in memory, which the objects of
 * one file reach through the shared file_. A method with an out-pointer clears it, then runs its
 * body inside Call, where the checks of names, modes and reserved arguments fail by throwing
 * StorageError. The checks come before the change to element_ and MarkChanged comes after it, so a
 * refused call leaves the tree as it was. Each object handed out gets file_ as well, which keeps
 * the file alive after its parent storage is released.
 */
#include "platform/storage/StorageObject.h"

#include "platform/storage/CallGuard.h"
#include "platform/storage/ElementEnumerator.h"
#include "platform/storage/Statistics.h"
#include "platform/storage/StorageMode.h"
#include "platform/storage/StreamObject.h"
#include "platform/text/Conversion.h"

#include <string_view>

namespace storage {

namespace {

// The view points into the caller's string and lasts only as long as that string does. An empty
// name, a name with a slash, backslash, colon or exclamation mark, and a name of 32 characters are
// refused; 31 characters pass.
std::u16string_view CheckedName(const OLECHAR* name)
{
    // Tested before the view is built, as constructing one from a null pointer is undefined.
    if (name == nullptr)
        throw StorageError(STG_E_INVALIDPOINTER, "no element name");
    const std::u16string_view view(name);
    if (!IsValidElementName(view))
        throw StorageError(STG_E_INVALIDNAME, "invalid element name \"" + text::ToUtf8(view) + "\"");
    return view;
}

// Modes of the streams and storages below a root: those of a root, but never transacted.
void CheckElementMode(DWORD mode)
{
    CheckMode(mode);
    if (IsTransacted(mode))
        throw StorageError(STG_E_INVALIDFUNCTION, "only a root storage can be transacted");
}

// Callers fold their tests into one bool, because the reserved arguments are numbers in some calls
// and pointers in others.
void CheckReserved(bool zero)
{
    if (!zero)
        throw StorageError(STG_E_INVALIDPARAMETER, "a reserved argument is not zero");
}

std::string Quoted(std::u16string_view name)
{
    return "\"" + text::ToUtf8(name) + "\"";
}

} // namespace

// Hands GuardedCall the element as well as the file, so a call on an element that was replaced or
// reverted ends in STG_E_REVERTED. The template can be defined here because it is private and used
// in this source file alone.
template <class Body>
HRESULT StorageObject::Call(Body&& body)
{
    return GuardedCall(*file_, *element_, std::forward<Body>(body));
}

void StorageObject::RequireWrite() const
{
    if (!CanWrite(mode_))
        throw StorageError(STG_E_ACCESSDENIED, "the storage is open for reading only");
}

// Removes nothing itself: with STGM_CREATE an element of the same name, stream or storage alike,
// stays in the tree until the caller's Put replaces it.
void StorageObject::MakeRoomFor(const OLECHAR* name, DWORD mode)
{
    const std::u16string_view checked = CheckedName(name);
    CheckElementMode(mode);
    RequireWrite();
    if (element_->Find(checked) != nullptr && !Creates(mode))
        throw StorageError(STG_E_FILEALREADYEXISTS, "an element named " + Quoted(checked) + " exists");
}

HRESULT StorageObject::CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    return Call([&] {
        CheckReserved(reserved1 == 0 && reserved2 == 0);
        // Has to run before the next line, which builds a string from name and could not do so
        // from a null pointer.
        MakeRoomFor(name, mode);
        std::shared_ptr<Element> created = Element::NewStream(std::u16string(name));
        // The tree takes its share of the element while created still holds it; afterwards created
        // is moved into the stream object.
        element_->Put(created);
        file_->MarkChanged();
        *stream = StreamObject::Create(file_, std::move(created), mode).Detach();
        return S_OK;
    });
}

HRESULT StorageObject::OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** stream)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    return Call([&] {
        CheckReserved(reserved1 == nullptr && reserved2 == 0);
        const std::u16string_view checked = CheckedName(name);
        CheckElementMode(mode);
        if (Creates(mode))
            throw StorageError(STG_E_INVALIDFLAG, "STGM_CREATE does not open a stream");
        std::shared_ptr<Element> found = element_->Find(checked);
        // A storage of this name counts as missing, so the caller sees the same error in both
        // cases.
        if (found == nullptr || found->IsStorage())
            throw StorageError(STG_E_FILENOTFOUND, "no stream named " + Quoted(checked));
        // A stream may have fewer rights than its storage but cannot gain writing through it. As
        // this follows the lookup, a missing name gives STG_E_FILENOTFOUND even in a read-only
        // storage.
        if (CanWrite(mode))
            RequireWrite();
        *stream = StreamObject::Create(file_, std::move(found), mode).Detach();
        return S_OK;
    });
}

HRESULT StorageObject::CreateStorage(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStorage** storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    return Call([&] {
        CheckReserved(reserved1 == 0 && reserved2 == 0);
        MakeRoomFor(name, mode);
        std::shared_ptr<Element> created = Element::NewStorage(std::u16string(name));
        element_->Put(created);
        file_->MarkChanged();
        *storage = StorageObject::Create(file_, std::move(created), mode).Detach();
        return S_OK;
    });
}

HRESULT StorageObject::OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, LPOLESTR* exclude, DWORD reserved,
                                   IStorage** storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    return Call([&] {
        // Priority storages and exclusion lists are not carried out, so both pointers are held to
        // null like the reserved argument.
        CheckReserved(priority == nullptr && exclude == nullptr && reserved == 0);
        const std::u16string_view checked = CheckedName(name);
        CheckElementMode(mode);
        if (Creates(mode))
            throw StorageError(STG_E_INVALIDFLAG, "STGM_CREATE does not open a storage");
        std::shared_ptr<Element> found = element_->Find(checked);
        if (found == nullptr || !found->IsStorage())
            throw StorageError(STG_E_FILENOTFOUND, "no storage named " + Quoted(checked));
        if (CanWrite(mode))
            RequireWrite();
        *storage = StorageObject::Create(file_, std::move(found), mode).Detach();
        return S_OK;
    });
}

HRESULT StorageObject::CopyTo(DWORD, const IID*, LPOLESTR*, IStorage*)
{
    return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT StorageObject::MoveElementTo(LPCOLESTR, IStorage*, LPCOLESTR, DWORD)
{
    return STG_E_UNIMPLEMENTEDFUNCTION;
}

// In a transacted file, Commit on a sub-storage returns S_OK and writes nothing; the root's Commit
// does the saving.
HRESULT StorageObject::Commit(DWORD commitFlags)
{
    return Call([&] {
        // Below the root every change is already part of the file's tree; in direct mode
        // committing any storage saves the file.
        if (IsRoot() || !IsTransacted(file_->Mode()))
            file_->Commit(commitFlags);
        return S_OK;
    });
}

HRESULT StorageObject::Revert()
{
    return Call([&] {
        // Below the root Revert succeeds without doing anything. After a root's Revert, streams
        // opened earlier answer STG_E_REVERTED.
        if (IsRoot())
            file_->Revert();
        return S_OK;
    });
}

HRESULT StorageObject::EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** enumerator)
{
    if (enumerator == nullptr)
        return STG_E_INVALIDPOINTER;
    *enumerator = nullptr;
    return Call([&] {
        CheckReserved(reserved1 == 0 && reserved2 == nullptr && reserved3 == 0);
        // The enumerator gets records gathered here, not the tree, so elements created or
        // destroyed later do not change what it lists.
        auto records = std::make_shared<ElementEnumerator::Records>();
        for (const auto& [key, child] : element_->Elements())
            records->push_back(RecordOf(*child));
        *enumerator = ElementEnumerator::Create(std::move(records)).Detach();
        return S_OK;
    });
}

HRESULT StorageObject::DestroyElement(LPCOLESTR name)
{
    return Call([&] {
        const std::u16string_view checked = CheckedName(name);
        RequireWrite();
        if (!element_->Remove(checked))
            throw StorageError(STG_E_FILENOTFOUND, "no element named " + Quoted(checked));
        file_->MarkChanged();
        return S_OK;
    });
}

HRESULT StorageObject::RenameElement(LPCOLESTR oldName, LPCOLESTR newName)
{
    return Call([&] {
        const std::u16string_view from = CheckedName(oldName);
        const std::u16string_view to = CheckedName(newName);
        RequireWrite();
        const std::shared_ptr<Element> target = element_->Find(to);
        // The second comparison lets an element be renamed to its own name in other letter case:
        // "abc" to "ABC" finds the same element twice and goes through. If the old name is missing
        // but the new one is taken, the error is STG_E_FILEALREADYEXISTS.
        if (target != nullptr && target != element_->Find(from))
            throw StorageError(STG_E_FILEALREADYEXISTS, "an element named " + Quoted(to) + " exists");
        if (!element_->Rename(from, to))
            throw StorageError(STG_E_FILENOTFOUND, "no element named " + Quoted(from));
        file_->MarkChanged();
        return S_OK;
    });
}

HRESULT StorageObject::SetElementTimes(LPCOLESTR, const FILETIME*, const FILETIME*, const FILETIME*)
{
    return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT StorageObject::SetClass(REFCLSID clsid)
{
    return Call([&] {
        RequireWrite();
        element_->SetClass(clsid);
        file_->MarkChanged();
        return S_OK;
    });
}

HRESULT StorageObject::SetStateBits(DWORD, DWORD)
{
    return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT StorageObject::Stat(STATSTG* statstg, DWORD statFlag)
{
    if (statstg == nullptr)
        return STG_E_INVALIDPOINTER;
    return Call([&] {
        ElementRecord record = RecordOf(*element_);
        // The root reports the path of its file as its name; a sub-storage keeps its element name.
        if (IsRoot())
            record.name = text::FromUtf8(file_->Path().string());
        *statstg = StatisticsOf(record, mode_, statFlag);
        return S_OK;
    });
}

} // namespace storage
