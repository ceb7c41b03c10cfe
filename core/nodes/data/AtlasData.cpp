#include "core/nodes/data/AtlasData.h"

AtlasData::AtlasData() = default;
AtlasData::AtlasData(const AtlasData& other) = default;
AtlasData::AtlasData(AtlasData&& other) noexcept = default;
AtlasData& AtlasData::operator=(const AtlasData& other) = default;
AtlasData& AtlasData::operator=(AtlasData&& other) noexcept = default;
AtlasData::~AtlasData() = default;
