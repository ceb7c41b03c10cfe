#include "core/values/Var.h"

#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"
#include "core/values/VarHandler.h"
#include "core/values/VarInvalid.h"
#include "core/values/VarInvalidHandler.h"

#include <spdlog/spdlog.h>

#include <cmath>

using orrery::lowSixteenBits;
using orrery::truncateToInt;

Var::Var() : type_(&typeid(VarInvalid)), handler_(handlerForType<VarInvalid>()) {}

Var::Var(Var&& other) noexcept
    : type_(other.type_), owner_(std::move(other.owner_)), data_(other.data_), handler_(other.handler_) {
    other.type_ = &typeid(VarInvalid);
    other.data_ = nullptr;
    other.handler_ = handlerForType<VarInvalid>();
}

Var& Var::operator=(Var&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        owner_ = std::move(other.owner_);
        data_ = other.data_;
        handler_ = other.handler_;
        other.type_ = &typeid(VarInvalid);
        other.data_ = nullptr;
        other.handler_ = handlerForType<VarInvalid>();
    }
    return *this;
}

bool Var::isValid() const {
    return *type_ != typeid(VarInvalid);
}

void Var::setData(const void* value) {
    handler_->assign(*this, value);
}

bool Var::copy_into(Var& target) const {
    if (!isValid() || !target.isValid())
        return false;
    // Handlers read and write the objects themselves; a Var without one takes part in no copy.
    if (!data_ || !target.data_)
        return false;
    if (*type_ == *target.type_) {
        target.setData(data_);
        return true;
    }
    if (handler_->convertTo(*this, target.data_, *target.type_))
        return true;
    return target.handler_->convertFrom(target, data_, *type_);
}

void Var::setFromDouble(double value) {
    if (!data_)
        return;
    // Halves away from zero; out of range as truncation.
    const int rounded = truncateToInt(std::round(value));
    const std::type_info& held = *type_;
    if (held == typeid(double)) {
        setData(&value);
    } else if (held == typeid(int)) {
        setData(&rounded);
    } else if (held == typeid(bool)) {
        const bool on = value >= 0.5;
        setData(&on);
    } else if (held == typeid(short)) {
        const short truncated = lowSixteenBits(truncateToInt(value));
        setData(&truncated);
    } else if (held == typeid(num2<double>)) {
        const num2<double> tuple{value, value};
        setData(&tuple);
    } else if (held == typeid(num3<double>)) {
        const num3<double> tuple{value, value, value};
        setData(&tuple);
    } else if (held == typeid(num4<double>)) {
        const num4<double> tuple{value, value, value, value};
        setData(&tuple);
    } else if (held == typeid(num2<int>)) {
        const num2<int> tuple{rounded, rounded};
        setData(&tuple);
    } else if (held == typeid(num3<int>)) {
        const num3<int> tuple{rounded, rounded, rounded};
        setData(&tuple);
    } else if (held == typeid(Color)) {
        const int grey = truncateToInt(std::round(std::abs(value))) & 0xFF;
        const Color color = Color::fromArgb(255, grey, grey, grey);
        setData(&color);
    }
}

void Var::setFromDouble2(const num2<double>& value) {
    if (!data_)
        return;
    const std::type_info& held = *type_;
    if (held == typeid(num2<double>)) {
        setData(&value);
    } else if (held == typeid(num2<int>)) {
        const num2<int> tuple{truncateToInt(value.x), truncateToInt(value.y)};
        setData(&tuple);
    } else if (held == typeid(num3<double>)) {
        const num3<double> tuple{value.x, value.y, 0.0};
        setData(&tuple);
    } else if (held == typeid(num3<int>)) {
        const num3<int> tuple{truncateToInt(value.x), truncateToInt(value.y), 0};
        setData(&tuple);
    }
}

int Var::numberAsInt() const {
    if (!data_)
        return 0;
    if (*type_ == typeid(int))
        return *static_cast<const int*>(data_);
    if (*type_ == typeid(double))
        return truncateToInt(*static_cast<const double*>(data_));
    if (*type_ == typeid(short))
        return *static_cast<const short*>(data_);
    if (*type_ == typeid(bool))
        return *static_cast<const bool*>(data_) ? 1 : 0;
    return 0;
}

// The int value keeps every short, so its low 16 bits give the short back.
short Var::numberAsShort() const {
    return lowSixteenBits(numberAsInt());
}

// Only a held double has more than its int value to give.
double Var::numberAsDouble() const {
    if (data_ && *type_ == typeid(double))
        return *static_cast<const double*>(data_);
    return numberAsInt();
}

void Var::setNumber(int value) {
    storeNumber("int", value, lowSixteenBits(value), value);
}

void Var::setNumber(short value) {
    storeNumber("short", value, value, value);
}

void Var::setNumber(double value) {
    const int truncated = truncateToInt(value);
    storeNumber("double", truncated, lowSixteenBits(truncated), value);
}

void Var::storeNumber(const char* requested, int asInt, short asShort, double asDouble) {
    // A Var without an object has nowhere to write to: refused like a type mismatch.
    if (!data_) {
        logTypeError("set value", requested);
    } else if (*type_ == typeid(int)) {
        setData(&asInt);
    } else if (*type_ == typeid(short)) {
        setData(&asShort);
    } else if (*type_ == typeid(double)) {
        setData(&asDouble);
    } else {
        logTypeError("set value", requested);
    }
}

void Var::logTypeError(const char* ending, const std::string& requested) const {
    spdlog::critical("Var error: Contains {}, but {} requested ({}).", handler_->typeName(), requested,
                     ending);
}
