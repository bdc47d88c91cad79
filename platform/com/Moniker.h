// Monikers that name an object the same way in every process of the user: a class moniker
// names a class, a file moniker names a file by its path text exactly as given (compared
// letter for letter, case included, never resolved against the current folder, so that a
// name such as a "file:///" dictionary name matches in every process), and a composite
// moniker joins monikers from left to right. Two monikers are equal when their classes and
// saved forms are.
#pragma once

#include "platform/com/MonikerInterfaces.h"

#include <cstdint>
#include <vector>

inline constexpr CLSID CLSID_FileMoniker = {0x00000303, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID CLSID_CompositeMoniker = {0x00000309, 0x0000, 0x0000,
                                                 {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID CLSID_ClassMoniker = {0x0000031A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT CreateClassMoniker(REFCLSID clsid, IMoniker** moniker);
HRESULT CreateFileMoniker(LPCOLESTR path, IMoniker** moniker);
// `left` followed by `right`; composites on either side are taken apart into their
// members, so composition is associative. A null side gives the other one.
HRESULT CreateGenericComposite(IMoniker* left, IMoniker* right, IMoniker** composite);

namespace com::detail {

// A moniker as bytes: its class, then its saved form. Equal monikers give equal bytes.
HRESULT MonikerBytes(IMoniker* moniker, std::vector<std::uint8_t>& bytes);
// One of this layer's monikers made again from its bytes; MK_E_SYNTAX for bytes that do
// not describe one whole.
HRESULT MonikerFromBytes(const std::vector<std::uint8_t>& bytes, IMoniker** moniker);

} // namespace com::detail
