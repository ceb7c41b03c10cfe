#include "core/render/items/DebugRenderHelper.h"

void DebugRenderHelper::renderDebug(SkCanvas*, const SkMatrix&) {}

DebugRenderHelper::~DebugRenderHelper() = default;
