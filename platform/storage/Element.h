// One element of a compound file held in memory: a storage with its named children, or
// a stream with its bytes. The whole tree of a file lives here between opening and
// saving, since the file itself is written whole and anew.
#pragma once

#include "platform/base/Types.h"
#include "platform/com/Guid.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace storage {

// Orders element names as compound files do: shorter names first, names of one length by
// their upper-case forms. Names that differ only in case are therefore one name.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const;
};

// Whether `name` can name an element: 1 to 31 well-formed UTF-16 units, none of them
// "/", "\", ":" or "!".
bool IsValidElementName(std::u16string_view name);

// The longest stream a file can hold: its size is stored in 32 bits.
inline constexpr ULONGLONG kMaxStreamSize = 0xFFFFFFFFull;

class Element {
public:
    using Children = std::map<std::u16string, std::shared_ptr<Element>, NameOrder>;

    static std::shared_ptr<Element> NewStorage(std::u16string name);
    static std::shared_ptr<Element> NewStream(std::u16string name, std::vector<BYTE> bytes = {});

    bool IsStorage() const { return storage_; }
    const std::u16string& Name() const { return name_; }

    // A storage's children in name order, and the one named `name` (in any case) or null.
    const Children& Elements() const { return children_; }
    std::shared_ptr<Element> Find(std::u16string_view name) const;
    // Adds `element`; one of the same name is replaced and reverted.
    void Put(std::shared_ptr<Element> element);
    // Removes and reverts the element named `name`; false when there is none.
    bool Remove(std::u16string_view name);
    // Gives the element named `from` the name `to`; false when there is none.
    bool Rename(std::u16string_view from, std::u16string_view to);
    // Takes over the children and class of `other`, reverting the children held so far.
    void ReplaceContents(Element& other);

    const CLSID& Class() const { return class_; }
    void SetClass(const CLSID& clsid) { class_ = clsid; }

    // A stream's bytes.
    std::vector<BYTE>& Bytes() { return bytes_; }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

    // An element that was replaced, destroyed or reverted no longer belongs to its file;
    // objects that still hold it fail with STG_E_REVERTED.
    bool Reverted() const { return reverted_; }
    void Revert();

private:
    Element(std::u16string name, bool storage) : name_(std::move(name)), storage_(storage) {}

    std::u16string name_;
    bool storage_;
    bool reverted_ = false;
    CLSID class_ = CLSID_NULL;
    Children children_;
    std::vector<BYTE> bytes_;
};

} // namespace storage
