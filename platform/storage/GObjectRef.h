// Holds one reference to a GObject of libgsf and drops it when it goes.
#pragma once

#include <glib-object.h>

#include <utility>

namespace storage {

template <class T>
class GObjectRef {
public:
    // Takes over a reference the caller owns (null is allowed).
    explicit GObjectRef(T* object = nullptr) : object_(object) {}
    ~GObjectRef()
    {
        if (object_ != nullptr)
            g_object_unref(object_);
    }
    GObjectRef(GObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    GObjectRef& operator=(GObjectRef&&) = delete;

    T* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_;
};

} // namespace storage
