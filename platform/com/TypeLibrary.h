// Type libraries of modules: a program or shared library carries its library as
// generated tables and exports them through one entry point (COM_EXPORT_TYPE_LIBRARY);
// LoadTypeLib finds them by the module's path, or in the ".tlb" module beside it (a
// shared library holding only the tables). Registration writes
// TypeLib\{LIBID}\{major.minor} (help string, FLAGS, HELPDIR, and under
// {lcid}\linux the module's path) and Interface\{IID} for each interface it describes.
#pragma once

#include "platform/com/Descriptions.h"

// The entry point a module exports: its type library, or null.
extern "C" {
using ComModuleTypeLibraryFunction = const com::TypeLibraryDescription* (*)();
}
inline constexpr char kComModuleTypeLibrarySymbol[] = "ComModuleTypeLibrary";

// Defines the entry point in the module that carries `library`. A program must also
// export it (the CMake function idl_export_type_library does that).
#define COM_EXPORT_TYPE_LIBRARY(library)                                                                       \
    extern "C" __attribute__((visibility("default"), used)) const com::TypeLibraryDescription* ComModuleTypeLibrary() \
    {                                                                                                           \
        return &(library);                                                                                      \
    }

// TYPE_E_CANTLOADLIBRARY when neither the module nor its ".tlb" holds a library.
HRESULT LoadTypeLib(LPCOLESTR path, ITypeLib** library);
// The registered library of that LIBID and major version with at least that minor
// version (the highest such); TYPE_E_LIBNOTREGISTERED when there is none.
HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** library);
HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR path, LPCOLESTR helpDirectory);
HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND syskind);
