#include "values/Var.h"

#include "values/NumberConversion.h"
#include "values/VarHandler.h"
#include "values/VarInvalid.h"
#include "values/VarInvalidHandler.h"

#include <spdlog/spdlog.h>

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

short Var::numberAsShort() const {
    if (!data_)
        return 0;
    if (*type_ == typeid(short))
        return *static_cast<const short*>(data_);
    if (*type_ == typeid(int))
        return lowSixteenBits(*static_cast<const int*>(data_));
    if (*type_ == typeid(double))
        return lowSixteenBits(truncateToInt(*static_cast<const double*>(data_)));
    if (*type_ == typeid(bool))
        return *static_cast<const bool*>(data_) ? 1 : 0;
    return 0;
}

double Var::numberAsDouble() const {
    if (!data_)
        return 0.0;
    if (*type_ == typeid(double))
        return *static_cast<const double*>(data_);
    if (*type_ == typeid(int))
        return *static_cast<const int*>(data_);
    if (*type_ == typeid(short))
        return *static_cast<const short*>(data_);
    if (*type_ == typeid(bool))
        return *static_cast<const bool*>(data_) ? 1.0 : 0.0;
    return 0.0;
}

void Var::setNumber(int value) {
    // A Var without an object has nowhere to write to: refused like a type mismatch.
    if (!data_) {
        logTypeError("set value", "int");
        return;
    }
    if (*type_ == typeid(int)) {
        setData(&value);
    } else if (*type_ == typeid(short)) {
        const short narrowed = lowSixteenBits(value);
        setData(&narrowed);
    } else if (*type_ == typeid(double)) {
        const double widened = value;
        setData(&widened);
    } else {
        logTypeError("set value", "int");
    }
}

void Var::setNumber(short value) {
    if (!data_) {
        logTypeError("set value", "short");
        return;
    }
    if (*type_ == typeid(int)) {
        const int widened = value;
        setData(&widened);
    } else if (*type_ == typeid(short)) {
        setData(&value);
    } else if (*type_ == typeid(double)) {
        const double widened = value;
        setData(&widened);
    } else {
        logTypeError("set value", "short");
    }
}

void Var::setNumber(double value) {
    if (!data_) {
        logTypeError("set value", "double");
        return;
    }
    if (*type_ == typeid(int)) {
        const int truncated = truncateToInt(value);
        setData(&truncated);
    } else if (*type_ == typeid(short)) {
        const short narrowed = lowSixteenBits(truncateToInt(value));
        setData(&narrowed);
    } else if (*type_ == typeid(double)) {
        setData(&value);
    } else {
        logTypeError("set value", "double");
    }
}

void Var::logTypeError(const char* ending, const std::string& requested) const {
    spdlog::critical("Var error: Contains {}, but {} requested ({}).", handler_->typeName(), requested,
                     ending);
}
