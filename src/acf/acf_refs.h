// Counted references that aircraft and weapon records hold to shared
// textures and 3-D objects, and the plain link of a wing to its loaded
// airfoil.  A copy adds one reference, destruction and reset give it back.
#pragma once

#include <string>
#include <utility>

#include "obj/obj_registry.h"
#include "ogl/TEX_obj.h"

struct aifl_struct;

// One counted reference to T; null when it holds none.
template <class T, void (*AddRef)(T*), void (*Release)(T*)>
class counted_ref {
public:
    counted_ref() = default;
    // Takes over a reference the caller already holds.
    explicit counted_ref(T* adopted) : p_(adopted) {}
    counted_ref(const counted_ref& o) : p_(o.p_)
    {
        if (p_) AddRef(p_);
    }
    counted_ref(counted_ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    counted_ref& operator=(const counted_ref& o)
    {
        T* p = o.p_;  // o may be *this
        if (p) AddRef(p);
        reset();
        p_ = p;
        return *this;
    }
    counted_ref& operator=(counted_ref&& o) noexcept
    {
        if (this != &o) {
            reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~counted_ref() { reset(); }

    // Gives the held reference back and holds none.
    void reset()
    {
        T* p = p_;
        p_ = nullptr;
        if (p) Release(p);
    }
    // Holds a reference the caller already took (the old one is released).
    void adopt(T* p)
    {
        reset();
        p_ = p;
    }
    // Hands the held reference to the caller and holds none.
    T* detach()
    {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

using tex_ref = counted_ref<TEX_obj, TEX_obj_add_ref, TEX_obj_release>;
using obj_ref = counted_ref<OBJ_obj, obj_add_ref, obj_release>;

// An airfoil slot of a wing: the file name and the loaded airfoil it resolved
// to (the airfoil set owns the airfoils; null until loaded).
struct aifl_ref {
    std::string name;
    aifl_struct* afl = nullptr;
};
