#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

class VarHandler;
class Var;
template <typename T> struct num2;

namespace orrery::detail {
template <typename T> constexpr bool isSharedPtr = false;
template <typename T> constexpr bool isSharedPtr<std::shared_ptr<T>> = true;

// The value forms of Var take any object but a Var, a pointer, an array (text literals go to the
// pointer form) or a shared pointer (which has its own form).
template <typename T>
concept VarValueArgument =
    !std::is_same_v<T, Var> && !std::is_pointer_v<T> && !std::is_array_v<T> && !isSharedPtr<T>;
} // namespace orrery::detail

// The type-erased value that attributes, outputs, command arguments and script values travel in.
// Copies share the held object; a deep copy is made only by the handler's clone. The typed members
// are compiled in Core for the registered value types only (see VarTyped.h).
class Var {
public:
    Var();
    Var(const Var&) = default;
    Var& operator=(const Var&) = default;
    // A moved-from Var is the default, invalid value: it must not keep pointing at an object it no
    // longer shares.
    Var(Var&& other) noexcept;
    Var& operator=(Var&& other) noexcept;
    ~Var() = default;

    // Owns a copy (or the moved value) of its argument; an unsigned int is stored as the int of the same
    // bits.
    template <typename U, typename T = std::remove_cvref_t<U>>
    requires orrery::detail::VarValueArgument<T> Var(U&& value);

    // Refers to the caller's object without owning it; a const char* is stored as a std::string copy.
    template <typename U, typename T = std::remove_const_t<U>>
    requires(std::is_same_v<U, const char> || !std::is_const_v<U>) Var(U* pointer);

    // Co-owns the caller's object.
    template <typename T> Var(std::shared_ptr<T> shared);

    const std::type_info& type() const { return *type_; }
    const VarHandler* handler() const { return handler_; }
    bool isValid() const;

    // The held object, null when there is none. Handlers reach their typed object through it.
    void* data() const { return data_; }

    // Writes this value into target's held object, keeping target's type and storage; converts
    // through the handlers when the types differ. False when nothing was written.
    bool copy_into(Var& target) const;

    template <typename T> T as() const;
    template <typename T> T* as_ptr() const;
    template <typename T> std::shared_ptr<T> as_shared() const;

    template <typename T> void set_value(const T& value);
    template <typename T>
    requires(!std::is_lvalue_reference_v<T> && !std::is_const_v<T>) void set_value(T&& value);
    template <typename T> void set_ptr(T* pointer);

    // Stores the number in the form of the held type, so one output serves attributes of any numeric
    // type: an int rounded (halves away from zero), a short (enum) truncated, a bool true from 0.5, every
    // component of a tuple, a colour as the opaque grey of the rounded magnitude's low 8 bits. Other
    // types are left unchanged.
    void setFromDouble(double value);
    // Stores the vector in the form of the held type: a double or int tuple of two, or of three with z 0;
    // int components truncated toward zero. Other types are left unchanged.
    void setFromDouble2(const num2<double>& value);
    template <typename T> void set_shared(std::shared_ptr<T> shared);

private:
    // Makes this Var the owner of a new T built from args.
    template <typename T, typename... Args> void hold(Args&&... args);
    // True when the held object is a T that exists; otherwise logs the type error of a value write.
    template <typename T> bool writableAs() const;
    void setData(const void* value);

    // The numeric reads and writes among bool, short, int and double; see Var.cpp.
    int numberAsInt() const;
    short numberAsShort() const;
    double numberAsDouble() const;
    void setNumber(int value);
    void setNumber(short value);
    void setNumber(double value);
    // Stores the form that matches the held number type; requested names the written type in the
    // error line.
    void storeNumber(const char* requested, int asInt, short asShort, double asDouble);

    // One critical line naming the held type and the requested one, e.g. ending "as value".
    void logTypeError(const char* ending, const std::string& requested) const;

    const std::type_info* type_;
    std::shared_ptr<void> owner_;
    void* data_ = nullptr;
    const VarHandler* handler_;
};

// The one handler object of a value type, the same address for the whole run. Each value type's
// handler source defines it (ORRERY_VAR_TYPE in VarTyped.h).
template <typename T> const VarHandler* handlerForType();
