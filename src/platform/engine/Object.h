// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/BlockPool.h"

namespace tenacts {

namespace detail {
/// Shared between an engine object and the Refs to it; outlives the object while Refs remain.
struct Lifeline : Pooled {
    int holders = 1;  // the object itself plus every Ref
    bool alive = true;
};
}  // namespace detail

/// The base of everything the engine owns (objects, transforms, components): it can be referred to
/// by Ref<T>, which reads as null once the engine has destroyed it. Objects of one size lie together in
/// memory (see BlockPool), so that the frame's passes over many of a kind read them in a stream.
class Object : public detail::Pooled {
public:
    Object() : lifeline_(new detail::Lifeline) {}
    virtual ~Object() {
        lifeline_->alive = false;
        if (--lifeline_->holders == 0) delete lifeline_;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// For Ref<T> only.
    detail::Lifeline* lifeline() const { return lifeline_; }

private:
    detail::Lifeline* lifeline_;
};

}  // namespace tenacts
