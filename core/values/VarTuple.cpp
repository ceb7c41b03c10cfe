#include "core/values/VarTuple.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

#include <array>
#include <type_traits>

namespace {

template <typename Tuple> struct TupleTraits;
template <typename T> struct TupleTraits<num2<T>> {
    static constexpr size_t size = 2;
    using Element = T;
};
template <typename T> struct TupleTraits<num3<T>> {
    static constexpr size_t size = 3;
    using Element = T;
};
template <typename T> struct TupleTraits<num4<T>> {
    static constexpr size_t size = 4;
    using Element = T;
};

const std::array<std::string, 4> componentNames = {"x", "y", "z", "w"};

template <typename Tuple> auto& componentAt(Tuple& tuple, size_t index) {
    if constexpr (TupleTraits<std::remove_const_t<Tuple>>::size > 3) {
        if (index == 3)
            return tuple.w;
    }
    if constexpr (TupleTraits<std::remove_const_t<Tuple>>::size > 2) {
        if (index == 2)
            return tuple.z;
    }
    if (index == 1)
        return tuple.y;
    return tuple.x;
}

template <typename Element, typename Value> Element convertComponent(Value value) {
    if constexpr (std::is_same_v<Element, int> && std::is_same_v<Value, double>)
        return orrery::truncateToInt(value);
    else
        return static_cast<Element>(value);
}

// Component by component; a wider target gets zeros, a narrower one drops the rest.
template <typename From, typename To> void convertTuple(const From& from, To& to) {
    using Element = typename TupleTraits<To>::Element;
    for (size_t i = 0; i < TupleTraits<To>::size; ++i)
        componentAt(to, i) =
            i < TupleTraits<From>::size ? convertComponent<Element>(componentAt(from, i)) : Element{};
}

template <typename Source, typename... Targets>
bool convertToAny(const void* source, void* target, const std::type_info& targetType) {
    if (!source || !target)
        return false;
    return ((targetType == typeid(Targets) &&
             (convertTuple(*static_cast<const Source*>(source), *static_cast<Targets*>(target)), true)) ||
            ...);
}

template <typename Target, typename... Sources>
bool convertFromAny(void* target, const void* source, const std::type_info& sourceType) {
    if (!source || !target)
        return false;
    return ((sourceType == typeid(Sources) &&
             (convertTuple(*static_cast<const Sources*>(source), *static_cast<Target*>(target)), true)) ||
            ...);
}

template <typename... Types> bool isOneOf(const std::type_info& type) {
    return ((type == typeid(Types)) || ...);
}

template <typename Element> Element readNumber(const nlohmann::json& json) {
    if constexpr (std::is_same_v<Element, double>)
        return json.get<double>();
    else if (json.is_number_float())
        return orrery::truncateToInt(json.get<double>());
    else
        return static_cast<int>(json.get<std::int64_t>());
}

} // namespace

template <typename Tuple> size_t VarTuple<Tuple>::childCount(const Var&) const {
    return TupleTraits<Tuple>::size;
}

template <typename Tuple> std::string VarTuple<Tuple>::childType(size_t) const {
    return std::is_same_v<typename TupleTraits<Tuple>::Element, int> ? "int" : "double";
}

template <typename Tuple> const std::string VarTuple<Tuple>::nameOfChild(size_t index) const {
    return index < TupleTraits<Tuple>::size ? componentNames[index] : std::string();
}

template <typename Tuple> void VarTuple<Tuple>::childToParent(Var& child, Var& parent, size_t index) const {
    if (index >= TupleTraits<Tuple>::size)
        return;
    if (Tuple* tuple = parent.as_ptr<Tuple>())
        componentAt(*tuple, index) = child.as<typename TupleTraits<Tuple>::Element>();
}

template <typename Tuple>
void VarTuple<Tuple>::parentToChild(const Var& parent, Var& child, size_t index) const {
    if (index >= TupleTraits<Tuple>::size)
        return;
    if (const Tuple* tuple = parent.as_ptr<Tuple>())
        child.set_value<typename TupleTraits<Tuple>::Element>(componentAt(*tuple, index));
}

template <typename Tuple> nlohmann::json VarTuple<Tuple>::serialize_(const Tuple& value) const {
    nlohmann::json json = nlohmann::json::object();
    for (size_t i = 0; i < TupleTraits<Tuple>::size; ++i) {
        if constexpr (std::is_same_v<typename TupleTraits<Tuple>::Element, int>)
            json[componentNames[i]] = static_cast<std::int64_t>(componentAt(value, i));
        else
            json[componentNames[i]] = componentAt(value, i);
    }
    return json;
}

template <typename Tuple> void VarTuple<Tuple>::deserialize_(const nlohmann::json& json, Tuple& value) const {
    using Element = typename TupleTraits<Tuple>::Element;
    constexpr size_t size = TupleTraits<Tuple>::size;
    if (json.is_object()) {
        for (size_t i = 0; i < size; ++i) {
            auto member = json.find(componentNames[i]);
            if (member != json.end() && member->is_number())
                componentAt(value, i) = readNumber<Element>(*member);
        }
    } else if (json.is_array() && json.size() == size) {
        for (size_t i = 0; i < size; ++i)
            componentAt(value, i) = json[i].is_number() ? readNumber<Element>(json[i]) : Element{};
    }
}

template struct VarTuple<num2<int>>;
template struct VarTuple<num3<int>>;
template struct VarTuple<num4<int>>;
template struct VarTuple<num2<double>>;
template struct VarTuple<num3<double>>;
template struct VarTuple<num4<double>>;

bool VarInt2::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num2<int>, num2<double>>(source.data(), target, targetType);
}
bool VarInt2::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num2<int>, num2<double>>(target.data(), source, sourceType);
}
bool VarInt2::canConvert(const std::type_info& other) const {
    return isOneOf<num2<double>, num2<int>>(other);
}
std::string VarInt2::typeName() const {
    return "int2";
}

bool VarInt3::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num3<int>, num3<double>>(source.data(), target, targetType);
}
bool VarInt3::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num3<int>, num3<double>>(target.data(), source, sourceType);
}
bool VarInt3::canConvert(const std::type_info& other) const {
    return isOneOf<num3<double>, num3<int>>(other);
}
std::string VarInt3::typeName() const {
    return "int3";
}

bool VarInt4::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num4<int>, num4<double>>(source.data(), target, targetType);
}
bool VarInt4::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num4<int>, num4<double>>(target.data(), source, sourceType);
}
bool VarInt4::canConvert(const std::type_info& other) const {
    return isOneOf<num4<double>, num4<int>>(other);
}
std::string VarInt4::typeName() const {
    return "int4";
}

bool VarDouble2::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num2<double>, num2<int>>(source.data(), target, targetType);
}
bool VarDouble2::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num2<double>, num2<int>>(target.data(), source, sourceType);
}
bool VarDouble2::canConvert(const std::type_info& other) const {
    return isOneOf<num2<int>, num2<double>>(other);
}
std::string VarDouble2::typeName() const {
    return "double2";
}

bool VarDouble3::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num3<double>, num3<int>, num2<double>>(source.data(), target, targetType);
}
bool VarDouble3::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num3<double>, num3<int>, num2<double>>(target.data(), source, sourceType);
}
bool VarDouble3::canConvert(const std::type_info& other) const {
    return isOneOf<num3<int>, num3<double>, num2<double>>(other);
}
std::string VarDouble3::typeName() const {
    return "double3";
}

bool VarDouble4::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return convertToAny<num4<double>, num4<int>, num2<double>>(source.data(), target, targetType);
}
bool VarDouble4::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return convertFromAny<num4<double>, num4<int>>(target.data(), source, sourceType);
}
bool VarDouble4::canConvert(const std::type_info& other) const {
    return isOneOf<num4<int>, num4<double>>(other);
}
std::string VarDouble4::typeName() const {
    return "double4";
}

ORRERY_VAR_TYPE(VarInt2, num2<int>);
ORRERY_VAR_TYPE(VarInt3, num3<int>);
ORRERY_VAR_TYPE(VarInt4, num4<int>);
ORRERY_VAR_TYPE(VarDouble2, num2<double>);
ORRERY_VAR_TYPE(VarDouble3, num3<double>);
ORRERY_VAR_TYPE(VarDouble4, num4<double>);

static const RegisterVarType<num2<int>> registerInt2;
static const RegisterVarType<num3<int>> registerInt3;
static const RegisterVarType<num4<int>> registerInt4;
static const RegisterVarType<num2<double>> registerDouble2;
static const RegisterVarType<num3<double>> registerDouble3;
static const RegisterVarType<num4<double>> registerDouble4;
