/*
 * Turns the bytes of a compound file into a tree of Elements that no longer needs those bytes. The
 * path overload loads the file and hands its bytes to the other overload, which runs
 * CheckCompoundFile before libgsf sees them. ReadChildren then descends through libgsf's
 * directory, copying stream bytes and class ids into the tree. Failures leave as exceptions, so a
 * partly filled tree is not returned.
 */
#include "platform/storage/CompoundFileReader.h"

#include "platform/base/File.h"
#include "platform/storage/CompoundFileCheck.h"
#include "platform/storage/GObjectRef.h"
#include "platform/storage/GsfLibrary.h"
#include "platform/storage/StorageError.h"
#include "platform/text/Conversion.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>

#include <vector>

namespace storage {

namespace {

[[noreturn]] void Corrupt(const std::string& what)
{
    throw StorageError(STG_E_DOCFILECORRUPT, "damaged compound file: " + what);
}

CLSID ClassOf(GsfInfile* infile)
{
    guint8 bytes[16] = {};
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(infile), bytes);
    CLSID clsid{};
    // The first three fields are stored least significant byte first: 00 09 02 00 gives Data1 =
    // 0x00020900. The cast keeps a top byte of 0x80 or more from being shifted into the sign bit
    // of an int.
    clsid.Data1 = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
    clsid.Data2 = static_cast<WORD>(bytes[4] | bytes[5] << 8);
    clsid.Data3 = static_cast<WORD>(bytes[6] | bytes[7] << 8);
    std::copy(bytes + 8, bytes + 16, clsid.Data4);
    return clsid;
}

std::vector<BYTE> ReadBytes(GsfInput* input, const std::u16string& name)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(gsf_input_size(input)));
    // An empty stream skips the read and comes back as an empty vector.
    if (!bytes.empty() && gsf_input_read(input, bytes.size(), bytes.data()) == nullptr)
        Corrupt("the stream \"" + text::ToUtf8(name) + "\" cannot be read");
    return bytes;
}

// Recurses once per storage level, relying on CheckCompoundFile having refused trees deeper than
// kMaxDirectoryDepth.
void ReadChildren(GsfInfile* infile, Element& storage)
{
    const int count = gsf_infile_num_children(infile);
    for (int i = 0; i < count; ++i) {
        const char* utf8Name = gsf_infile_name_by_index(infile, i);
        GObjectRef<GsfInput> child(gsf_infile_child_by_index(infile, i));
        const std::u16string name = utf8Name == nullptr ? std::u16string() : text::FromUtf8(utf8Name);
        if (name.empty() || !child)
            Corrupt("an element of the directory has no readable name");
        // Put would silently replace the earlier element, so duplicates must be caught here;
        // "Data" and "DATA" count as one name.
        if (storage.Find(name) != nullptr)
            Corrupt("two elements of one storage are named \"" + text::ToUtf8(name) + "\"");
        auto* childFile = GSF_INFILE(child.Get());
        // libgsf reports -1 children for a stream and 0 for an empty storage, so zero must count
        // as a storage.
        if (gsf_infile_num_children(childFile) >= 0) {
            std::shared_ptr<Element> substorage = Element::NewStorage(name);
            substorage->SetClass(ClassOf(childFile));
            ReadChildren(childFile, *substorage);
            storage.Put(std::move(substorage));
        } else {
            storage.Put(Element::NewStream(name, ReadBytes(child.Get(), name)));
        }
    }
}

} // namespace

std::shared_ptr<Element> ReadCompoundFile(std::vector<BYTE> bytes)
{
    CheckCompoundFile(bytes);
    InitializeGsf();
    // The reader takes names as zero-terminated text, so a zero byte follows the file's
    // bytes whatever the file holds.
    const std::size_t size = bytes.size();
    bytes.push_back(0);
    // FALSE leaves the buffer owned by `bytes`, which therefore must not grow after this line and
    // must outlive both libgsf objects.
    GObjectRef<GsfInput> input(gsf_input_memory_new(bytes.data(), size, FALSE));
    GError* error = nullptr;
    GObjectRef<GsfInfile> infile(gsf_infile_msole_new(input.Get(), &error));
    if (!infile) {
        const std::string message = error != nullptr ? error->message : "unreadable";
        if (error != nullptr)
            g_error_free(error);
        Corrupt(message);
    }
    std::shared_ptr<Element> root = Element::NewStorage(u"Root Entry");
    root->SetClass(ClassOf(infile.Get()));
    ReadChildren(infile.Get(), *root);
    return root;
}

std::shared_ptr<Element> ReadCompoundFile(const std::filesystem::path& path)
{
    std::vector<BYTE> bytes;
    try {
        base::File file(path, base::FileAccess::Read, base::FileShareReadWrite, base::FileDisposition::OpenExisting);
        const auto size = static_cast<std::size_t>(file.Size());
        // Room for the zero byte added later, which would otherwise make the vector reallocate and
        // copy the whole file.
        bytes.reserve(size + 1);
        bytes.resize(size);
        // Cuts the buffer to what was really read, in case the file shrank after its size was
        // taken.
        bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    } catch (const base::FileError& error) {
        throw StorageError::FromFileError(error, STG_E_READFAULT);
    }
    try {
        return ReadCompoundFile(std::move(bytes));
    } catch (const StorageError& error) {
        throw StorageError(error.Code(), path.string() + ": " + error.what());
    }
}

} // namespace storage
