// The smart pointer that holds one reference to an interface: copies add a reference,
// destruction and Reset release it, so code never calls AddRef or Release by hand.
#pragma once

#include "platform/com/Unknown.h"

#include <cstddef>
#include <utility>

namespace com {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* pointer) : pointer_(pointer) { AddRefHeld(); }
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) { AddRefHeld(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    template <class U>
    ComPtr(const ComPtr<U>& other) : pointer_(other.Get())
    {
        AddRefHeld();
    }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        return *this;
    }

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // Releases the reference held, if any.
    void Reset()
    {
        if (T* old = std::exchange(pointer_, nullptr))
            old->Release();
    }

    // Takes over a reference that the caller owns, without adding one.
    void Attach(T* pointer)
    {
        Reset();
        pointer_ = pointer;
    }

    // Gives the reference to the caller, who must release it.
    [[nodiscard]] T* Detach() { return std::exchange(pointer_, nullptr); }

    // Releases what is held and gives the address for an out-parameter to fill.
    T** ReleaseAndGetAddressOf()
    {
        Reset();
        return &pointer_;
    }

    // The same as a void** for functions that take an IID and an untyped out-parameter.
    void** ReleaseAndGetVoidAddress() { return reinterpret_cast<void**>(ReleaseAndGetAddressOf()); }

    // Hands a new reference to an out-parameter; E_POINTER when it is null.
    HRESULT CopyTo(T** out) const
    {
        if (out == nullptr)
            return E_POINTER;
        *out = pointer_;
        AddRefHeld();
        return S_OK;
    }

    // Queries the held object for another interface.
    template <class U>
    HRESULT As(ComPtr<U>* out) const
    {
        if (pointer_ == nullptr)
            return E_POINTER;
        return pointer_->QueryInterface(IidOf<U>(), out->ReleaseAndGetVoidAddress());
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.pointer_ == nullptr; }

private:
    void AddRefHeld() const
    {
        if (pointer_ != nullptr)
            pointer_->AddRef();
    }

    T* pointer_ = nullptr;
};

// The object's interface `Interface`, or null when the object is null or does not serve it.
template <class Interface>
ComPtr<Interface> QueryAs(IUnknown* object)
{
    ComPtr<Interface> result;
    if (object != nullptr && FAILED(object->QueryInterface(IidOf<Interface>(), result.ReleaseAndGetVoidAddress())))
        result.Reset();
    return result;
}

} // namespace com
