#pragma once
// The mesh shaders, written once in the common part of GLSL 3.30 and GLSL ES 3.00: only the
// version line differs, so the same source serves the desktop and a later Android port.

#include <string>

#include "platform/gl/GlApi.h"

namespace platform::gl {

enum class GlslDialect { Desktop330, Es300 };

// The mesh program's source for a dialect.
std::string MeshVertexSource(GlslDialect dialect);
std::string MeshFragmentSource(GlslDialect dialect);

// Compiles and links; 0 and the driver's message in `error` when that fails.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string& error);

// Vertex attribute locations shared by the program and the mesh buffers.
inline constexpr GLuint ATTRIBUTE_POSITION = 0;
inline constexpr GLuint ATTRIBUTE_NORMAL = 1;
inline constexpr GLuint ATTRIBUTE_UV = 2;
inline constexpr GLuint ATTRIBUTE_MODEL = 3;  // a mat4: four locations, 3 to 6
inline constexpr GLuint ATTRIBUTE_COLOR = 7;
inline constexpr GLuint ATTRIBUTE_UV_TRANSFORM = 8;
inline constexpr GLuint ATTRIBUTE_PARAMS = 9;

}  // namespace platform::gl
