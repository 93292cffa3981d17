// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"

namespace tenacts {

/// A weak link to an engine object or component. It never owns its target and reads as null once
/// the engine has destroyed it, so a link can never dangle. Single-threaded.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: null converts implicitly, as with pointers
    Ref(T* target) { reset(target); }   // NOLINT: a pointer converts implicitly
    Ref(T& target) { reset(&target); }  // NOLINT
    Ref(const Ref& o) { acquire(o.ptr_, o.lifeline_); }
    Ref(Ref&& o) noexcept
        : ptr_(std::exchange(o.ptr_, nullptr)), lifeline_(std::exchange(o.lifeline_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {  // NOLINT: upcasts are implicit
        if (U* p = o.get()) acquire(static_cast<T*>(p), p->lifeline());
    }
    ~Ref() { release(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            release();
            acquire(o.ptr_, o.lifeline_);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            release();
            ptr_ = std::exchange(o.ptr_, nullptr);
            lifeline_ = std::exchange(o.lifeline_, nullptr);
        }
        return *this;
    }

    /// The target, or null when there is none or it has been destroyed.
    T* get() const { return lifeline_ && lifeline_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The same target seen as another type, or null when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    void reset(T* target) {
        if (target) acquire(target, static_cast<const Object*>(target)->lifeline());
    }
    void acquire(T* p, detail::Lifeline* l) {
        if (!p || !l) return;
        ptr_ = p;
        lifeline_ = l;
        ++lifeline_->holders;
    }
    void release() {
        if (lifeline_ && --lifeline_->holders == 0) delete lifeline_;
        ptr_ = nullptr;
        lifeline_ = nullptr;
    }

    T* ptr_ = nullptr;
    detail::Lifeline* lifeline_ = nullptr;
};

}  // namespace tenacts
