#include "core/util/LegacyPathFrame.h"

std::atomic<uint32_t> LegacyPathFrame::lpfCounter{0};

LegacyPathFrame::LegacyPathFrame() : key(true) {
    key.uid = ++lpfCounter;
}
