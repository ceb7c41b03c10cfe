#pragma once

namespace orrery {

class IShaderProvider;
class ITextureProvider;

// Binds every node type whose class is built to a factory of its class in the process-wide class
// registry; run once at start-up, before the node definitions are loaded. "noiseShader" and
// "ditheringFilter" are bound only with their provider, which each of their nodes keeps. A name bound
// already keeps its first factory.
void bindNodeTypesAndClasses(IShaderProvider* shaderProvider, ITextureProvider* textureProvider);

} // namespace orrery
