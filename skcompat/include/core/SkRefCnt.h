#pragma once

#include "include/core/SkTypes.h"

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

// Thread-safe intrusive reference count; the object deletes itself when the count reaches zero.
class SK_API SkRefCntBase {
public:
    SkRefCntBase() : fRefCnt(1) {}

    virtual ~SkRefCntBase() { SkASSERT(this->getRefCnt() == 1); }

    SkRefCntBase(const SkRefCntBase&) = delete;
    SkRefCntBase& operator=(const SkRefCntBase&) = delete;

    // True when the caller holds the only reference.
    bool unique() const {
        if (1 == fRefCnt.load(std::memory_order_acquire)) {
            return true;
        }
        return false;
    }

    void ref() const {
        SkASSERT(this->getRefCnt() > 0);
        (void)fRefCnt.fetch_add(+1, std::memory_order_relaxed);
    }

    void unref() const {
        SkASSERT(this->getRefCnt() > 0);
        if (1 == fRefCnt.fetch_add(-1, std::memory_order_acq_rel)) {
            // Restore the count so the destructor's check holds.
            restoreCountForDispose();
            this->internal_dispose();
        }
    }

private:
    void restoreCountForDispose() const { fRefCnt.store(1, std::memory_order_relaxed); }

    int32_t getRefCnt() const { return fRefCnt.load(std::memory_order_relaxed); }

    virtual void internal_dispose() const { delete this; }

    mutable std::atomic<int32_t> fRefCnt;
};

class SK_API SkRefCnt : public SkRefCntBase {};

template <typename T> static inline T* SkRef(T* obj) {
    SkASSERT(obj);
    obj->ref();
    return obj;
}

template <typename T> static inline T* SkSafeRef(T* obj) {
    if (obj) {
        obj->ref();
    }
    return obj;
}

template <typename T> static inline void SkSafeUnref(T* obj) {
    if (obj) {
        obj->unref();
    }
}

// Reference count without a vtable, for final classes: T is deleted as T.
template <typename Derived> class SkNVRefCnt {
public:
    SkNVRefCnt() : fRefCnt(1) {}
    ~SkNVRefCnt() = default;

    SkNVRefCnt(const SkNVRefCnt&) = delete;
    SkNVRefCnt& operator=(const SkNVRefCnt&) = delete;

    bool unique() const { return 1 == fRefCnt.load(std::memory_order_acquire); }
    void ref() const { (void)fRefCnt.fetch_add(+1, std::memory_order_relaxed); }
    void unref() const {
        if (1 == fRefCnt.fetch_add(-1, std::memory_order_acq_rel)) {
            fRefCnt.store(1, std::memory_order_relaxed);
            delete static_cast<const Derived*>(this);
        }
    }
    void deref() const { this->unref(); }

    bool refCntGreaterThan(int32_t threadIsolatedTestCnt) const {
        return fRefCnt.load(std::memory_order_acquire) > threadIsolatedTestCnt;
    }

private:
    mutable std::atomic<int32_t> fRefCnt;
};

// Shared pointer over an intrusive reference count.
template <typename T> class sk_sp {
public:
    using element_type = T;

    constexpr sk_sp() : fPtr(nullptr) {}
    constexpr sk_sp(std::nullptr_t) : fPtr(nullptr) {}

    sk_sp(const sk_sp<T>& that) : fPtr(SkSafeRef(that.get())) {}
    template <typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    sk_sp(const sk_sp<U>& that) : fPtr(SkSafeRef(that.get())) {}

    sk_sp(sk_sp<T>&& that) : fPtr(that.release()) {}
    template <typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    sk_sp(sk_sp<U>&& that) : fPtr(that.release()) {}

    // Adopts the caller's reference.
    explicit sk_sp(T* obj) : fPtr(obj) {}

    ~sk_sp() { SkSafeUnref(fPtr); }

    sk_sp<T>& operator=(std::nullptr_t) {
        this->reset();
        return *this;
    }

    sk_sp<T>& operator=(const sk_sp<T>& that) {
        if (this != &that) {
            this->reset(SkSafeRef(that.get()));
        }
        return *this;
    }
    template <typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    sk_sp<T>& operator=(const sk_sp<U>& that) {
        this->reset(SkSafeRef(that.get()));
        return *this;
    }

    sk_sp<T>& operator=(sk_sp<T>&& that) {
        this->reset(that.release());
        return *this;
    }
    template <typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    sk_sp<T>& operator=(sk_sp<U>&& that) {
        this->reset(that.release());
        return *this;
    }

    T& operator*() const {
        SkASSERT(this->get() != nullptr);
        return *this->get();
    }

    explicit operator bool() const { return this->get() != nullptr; }

    T* get() const { return fPtr; }
    T* operator->() const { return fPtr; }

    // Drops the current object (if any) and adopts ptr without taking a new reference.
    void reset(T* ptr = nullptr) {
        T* oldPtr = fPtr;
        fPtr = ptr;
        SkSafeUnref(oldPtr);
    }

    // Gives up ownership without unreffing; the caller now owns the reference.
    [[nodiscard]] T* release() {
        T* ptr = fPtr;
        fPtr = nullptr;
        return ptr;
    }

    void swap(sk_sp<T>& that) { std::swap(fPtr, that.fPtr); }

private:
    T* fPtr;
};

template <typename T> inline void swap(sk_sp<T>& a, sk_sp<T>& b) {
    a.swap(b);
}

template <typename T, typename U> inline bool operator==(const sk_sp<T>& a, const sk_sp<U>& b) {
    return a.get() == b.get();
}
template <typename T> inline bool operator==(const sk_sp<T>& a, std::nullptr_t) {
    return !a;
}
template <typename T, typename U> inline bool operator!=(const sk_sp<T>& a, const sk_sp<U>& b) {
    return a.get() != b.get();
}
template <typename T> inline bool operator!=(const sk_sp<T>& a, std::nullptr_t) {
    return static_cast<bool>(a);
}

template <typename T, typename... Args> sk_sp<T> sk_make_sp(Args&&... args) {
    return sk_sp<T>(new T(std::forward<Args>(args)...));
}

// Returns a new sk_sp holding its own reference to obj.
template <typename T> sk_sp<T> sk_ref_sp(T* obj) {
    return sk_sp<T>(SkSafeRef(obj));
}

template <typename T> sk_sp<T> sk_ref_sp(const T* obj) {
    return sk_sp<T>(const_cast<T*>(SkSafeRef(obj)));
}
