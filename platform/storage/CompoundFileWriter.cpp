/*
 * Serializes an Element tree into a compound file built in memory and returned as a string.
 * WriteCompoundFile opens libgsf's writer on a memory sink, and WriteChildren recurses through the
 * storages, closing each child before the next is created. Check turns each failure it is given
 * into a StorageError.
 */
#include "platform/storage/CompoundFileWriter.h"

#include "platform/storage/GObjectRef.h"
#include "platform/storage/GsfLibrary.h"
#include "platform/storage/StorageError.h"
#include "platform/text/Conversion.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

namespace storage {

namespace {

void Check(bool ok, const std::string& what)
{
    if (!ok)
        throw StorageError(STG_E_WRITEFAULT, "cannot write the compound file: " + what);
}

// The reverse of the reader's ClassOf: Data1 to Data3 go out least significant byte first, so
// 0x00020900 becomes 00 09 02 00, and Data4 is copied in order.
void WriteClass(GsfOutfile* outfile, const CLSID& clsid)
{
    guint8 bytes[16];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<guint8>(clsid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<guint8>(clsid.Data2 >> (8 * i));
        bytes[6 + i] = static_cast<guint8>(clsid.Data3 >> (8 * i));
    }
    std::copy(clsid.Data4, clsid.Data4 + 8, bytes + 8);
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(outfile), bytes);
}

void WriteChildren(GsfOutfile* outfile, const Element& storage)
{
    for (const auto& [key, element] : storage.Elements()) {
        const std::string name = text::ToUtf8(element->Name());
        GObjectRef<GsfOutput> child(gsf_outfile_new_child(outfile, name.c_str(), element->IsStorage()));
        Check(static_cast<bool>(child), name);
        if (element->IsStorage()) {
            WriteClass(GSF_OUTFILE(child.Get()), element->Class());
            WriteChildren(GSF_OUTFILE(child.Get()), *element);
        } else if (!element->Bytes().empty()) {
            Check(gsf_output_write(child.Get(), element->Bytes().size(), element->Bytes().data()), name);
        }
        // A storage is closed only after the recursion above has closed its children.
        Check(gsf_output_close(child.Get()), name);
    }
}

} // namespace

std::string WriteCompoundFile(const Element& root)
{
    InitializeGsf();
    GObjectRef<GsfOutput> sink(gsf_output_memory_new());
    {
        GObjectRef<GsfOutfile> outfile(gsf_outfile_msole_new(sink.Get()));
        Check(static_cast<bool>(outfile), "no writer");
        WriteClass(outfile.Get(), root.Class());
        WriteChildren(outfile.Get(), root);
        // Closing completes the file in the sink, so the bytes may be fetched only afterwards.
        Check(gsf_output_close(GSF_OUTPUT(outfile.Get())), "the directory");
    }
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.Get()));
    const auto size = static_cast<std::size_t>(gsf_output_size(sink.Get()));
    // The buffer belongs to the sink and goes with it, hence the copy.
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

} // namespace storage
