#pragma once

#include <concepts>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// A member of a base class as a member of `T`, for a Schema<T> that describes inherited fields.
template <class T, class Member, class Base>
    requires std::derived_from<T, Base>
constexpr Member T::* Inherited(Member Base::* member) {
    return static_cast<Member T::*>(member);
}

}  // namespace Tarvex::Engine
