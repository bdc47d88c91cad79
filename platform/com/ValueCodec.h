// The byte form of values in calls between apartments and processes: each value as its
// declared type gives it (scalars, BSTR, strings, GUIDs, structures, VARIANTs, SAFEARRAYs,
// interface pointers as object references), and the exception information of IDispatch.
// Generated proxies and stubs and the layer's own IDispatch calls all write and read
// values through these, so both sides agree on one format.
#pragma once

#include "platform/com/Channel.h"
#include "platform/com/Descriptions.h"
#include "platform/com/Wire.h"

#include <cstddef>

namespace com::detail {

// Bytes a value of the type takes in memory (without pointers beyond it); 0 for a type
// that does not travel.
std::size_t ValueSize(const TypeDescription& type);
// The interface an interface-typed value is passed as.
const IID& InterfaceIid(const TypeDescription& type);

// A value of `type` at `at`. Interface pointers become references tied to `tie`, the
// connection the frame travels on. A value that cannot travel fails the encoding; a
// decoding that fails (bad or truncated frame) leaves nothing to free.
HRESULT EncodeValue(FrameWriter& out, const TypeDescription& type, const void* at, Connection* tie);
bool DecodeValue(FrameReader& in, const TypeDescription& type, void* at);
// Frees what a decoded value holds and leaves it null.
void FreeValue(const TypeDescription& type, void* at);

// A null BSTR travels apart from an empty one.
void EncodeBstr(FrameWriter& out, BSTR text);
bool DecodeBstr(FrameReader& in, BSTR* text);
// A string of task memory, or null.
void EncodeWide(FrameWriter& out, const OLECHAR* text);
bool DecodeWide(FrameReader& in, LPOLESTR* text);
// A VARIANT by its type; a VT_BYREF one travels as the value it points at.
HRESULT EncodeVariant(FrameWriter& out, const VARIANT& value, Connection* tie);
bool DecodeVariant(FrameReader& in, VARIANT& value);

void EncodeException(FrameWriter& out, const EXCEPINFO& info);
bool DecodeException(FrameReader& in, EXCEPINFO& info);

} // namespace com::detail
