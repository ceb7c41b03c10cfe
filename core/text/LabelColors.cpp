#include "core/text/LabelColors.h"

namespace orrery {

LabelColors* LabelColors::Default() {
    static LabelColors table;
    return &table;
}

} // namespace orrery
