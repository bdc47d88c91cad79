// The implementation of IUnknown for an object's class, built from the list of the
// interfaces it serves: QueryInterface answers each of them and their bases, IDispatch
// with the first that derives from it, and IUnknown with one fixed pointer; the
// reference count is thread-safe. An object made inside an aggregate delegates its
// IUnknown to the outer object and answers the outer one through a separate inner
// IUnknown that does not delegate. Dual interfaces get their IDispatch from
// My_IDispatchImpl, so each face answers late-bound calls for its own interface.
//
//     class Context final : public com::ComObject<Context, ITranslationContext, IStringArrayTranslationContext> {
//     public:
//         IStringArrayTranslationContext_METHODS
//     };
//     com::ComPtr<Context> context = Context::Create();
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Descriptions.h"
#include "platform/com/DispatchImpl.h"

#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace com {

// The base an object's class takes for one interface it serves.
template <class Interface>
using FaceOf = std::conditional_t<std::is_base_of_v<IDispatch, Interface>, My_IDispatchImpl<Interface>, Interface>;

// True when `riid` is the IID of `interface` or of one of its bases below IDispatch.
bool AnswersFor(const InterfaceDescription& interface, REFIID riid);

template <class Derived, class... Interfaces>
class ComObject : public FaceOf<Interfaces>... {
public:
    static_assert(sizeof...(Interfaces) > 0, "an object serves at least one interface");

    // A new object with its first reference held by the returned pointer.
    template <class... Args>
    static ComPtr<Derived> Create(Args&&... args)
    {
        ComPtr<Derived> object;
        object.Attach(new Derived(std::forward<Args>(args)...));
        object->refs_ = 1;
        return object;
    }

    // What a class object's CreateInstance does: a new object queried for `riid`, or,
    // with an outer object, an aggregated one whose inner IUnknown is returned (only
    // IID_IUnknown may be asked for then: CLASS_E_NOAGGREGATION otherwise).
    template <class... Args>
    static HRESULT Instantiate(IUnknown* outer, REFIID riid, void** object, Args&&... args)
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr && riid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        Derived* created = new (std::nothrow) Derived(std::forward<Args>(args)...);
        if (created == nullptr)
            return E_OUTOFMEMORY;
        if (outer != nullptr) {
            created->outer_ = outer;
            created->refs_ = 1;
            *object = &created->inner_;
            return S_OK;
        }
        created->refs_ = 1;
        const HRESULT hr = created->InnerQueryInterface(riid, object);
        created->InnerRelease();
        return hr;
    }

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        return outer_ != nullptr ? outer_->QueryInterface(riid, object) : InnerQueryInterface(riid, object);
    }
    ULONG AddRef() override { return outer_ != nullptr ? outer_->AddRef() : InnerAddRef(); }
    ULONG Release() override { return outer_ != nullptr ? outer_->Release() : InnerRelease(); }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // The object's own IUnknown: the controlling one, or the outer object's.
    IUnknown* ControllingUnknown()
    {
        return outer_ != nullptr ? outer_ : static_cast<IUnknown*>(static_cast<FirstFace*>(this));
    }

private:
    using FirstFace = FaceOf<std::tuple_element_t<0, std::tuple<Interfaces...>>>;

    class InnerUnknown final : public IUnknown {
    public:
        explicit InnerUnknown(ComObject& owner) : owner_(owner) {}
        HRESULT QueryInterface(REFIID riid, void** object) override
        {
            if (object != nullptr && riid == IID_IUnknown) {
                *object = this;
                AddRef();
                return S_OK;
            }
            return owner_.InnerQueryInterface(riid, object);
        }
        ULONG AddRef() override { return owner_.InnerAddRef(); }
        ULONG Release() override { return owner_.InnerRelease(); }

    private:
        ComObject& owner_;
    };

    HRESULT InnerQueryInterface(REFIID riid, void** object)
    {
        if (object == nullptr)
            return E_POINTER;
        *object = Find(riid);
        if (*object == nullptr)
            return E_NOINTERFACE;
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }

    ULONG InnerAddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG InnerRelease()
    {
        const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

    void* Find(REFIID riid)
    {
        if (riid == IID_IUnknown)
            return static_cast<IUnknown*>(static_cast<FirstFace*>(this));
        void* found = nullptr;
        const bool dispatch = riid == IID_IDispatch;
        auto consider = [&](auto* face) {
            using Interface = std::remove_pointer_t<decltype(face)>;
            if (found != nullptr)
                return;
            if constexpr (std::is_base_of_v<IDispatch, Interface>) {
                if (dispatch)
                    found = static_cast<IDispatch*>(face);
            }
            if (!dispatch && AnswersFor(Interface::Description, riid))
                found = face;
        };
        (consider(static_cast<Interfaces*>(static_cast<FaceOf<Interfaces>*>(this))), ...);
        return found;
    }

    std::atomic<ULONG> refs_{0};
    IUnknown* outer_ = nullptr;
    InnerUnknown inner_{*this};
};

} // namespace com
