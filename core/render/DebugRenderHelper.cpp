#include "core/render/DebugRenderHelper.h"

void DebugRenderHelper::renderDebug(SkCanvas*, const SkMatrix&) {}

DebugRenderHelper::~DebugRenderHelper() = default;
