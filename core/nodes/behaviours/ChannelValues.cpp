#include "core/nodes/behaviours/ChannelValues.h"

#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"
#include "core/values/Var.h"

#include <cmath>
#include <typeinfo>

namespace orrery {

int colourChannel(double value) {
    return roundToInt(std::abs(value)) & 0xFF;
}

bool storeChannels(Var& out, double first, double second, double third) {
    const std::type_info& held = out.type();
    if (held == typeid(double))
        out.set_value(first);
    else if (held == typeid(int))
        out.set_value(roundToInt(first));
    else if (held == typeid(short))
        out.set_value(lowSixteenBits(truncateToInt(first)));
    else if (held == typeid(bool))
        out.set_value(first >= 0.5);
    else if (held == typeid(num2<double>))
        out.set_value(num2<double>{first, second});
    else if (held == typeid(num2<int>))
        out.set_value(num2<int>{roundToInt(first), roundToInt(second)});
    else if (held == typeid(num3<double>))
        out.set_value(num3<double>{first, second, third});
    else if (held == typeid(num3<int>))
        out.set_value(num3<int>{roundToInt(first), roundToInt(second), roundToInt(third)});
    else if (held == typeid(Color))
        out.set_value(
            Color::fromArgb(255, colourChannel(first), colourChannel(second), colourChannel(third)));
    else
        return false;
    return true;
}

} // namespace orrery
