#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace skc {

template <typename Signature> class FunctionRef;

// A callable passed down a call without being copied or allocated: it refers to the caller's callable,
// which must outlive every call through it (as it does when the FunctionRef is a parameter).
template <typename R, typename... Args> class FunctionRef<R(Args...)> {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                                      std::is_invocable_r_v<R, F&, Args...>>>
    FunctionRef(F&& f) // NOLINT(google-explicit-constructor): stands in for the callable itself.
        : fObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          fCall([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return fCall(fObject, std::forward<Args>(args)...); }

private:
    void* fObject;
    R (*fCall)(void*, Args...);
};

} // namespace skc
