/*
 * Supplies the GLSL text of the mesh program and turns shader text into a linked GL program. The
 * source functions join a version line to a shared body, and BuildProgram compiles both stages
 * through Compile before linking them. A failure at any step gives 0 and leaves the driver's
 * message in the caller's error string. Building needs a current GL context.
 */
#include "platform/gl/GlShaders.h"

#include <vector>

namespace platform::gl {
namespace {

// GLSL wants the version directive ahead of any other code, so this text goes in front of the body
// and ends its own line.
const char* VersionLine(GlslDialect dialect) {
  return dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
}

// Soft toon-like lighting: a key light from above and behind the player's shoulder, a wide
// ambient floor so that no face goes black, and the emission ("_EmissionForce") that the hit
// blink drives, which washes the surface towards white.
constexpr const char* VERTEX_BODY = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = transpose(inverse(mat3(iModel))) * aNormal;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vEmission = iParams.x;
}
)";

// Interpolation shortens the normals, so they are normalised again here. The light direction
// points away from the light, hence the minus sign. A face turned from the light keeps 0.58 of its
// base colour; one facing it reaches 1.08, which the final min cuts to 1. Emission 1 lifts a black
// base to 0.175.
constexpr const char* FRAGMENT_BODY = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 normal = normalize(vNormal);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec4 texel = texture(uTexture, vUv);
  vec3 base = vColor.rgb * texel.rgb;
  vec3 lit = base * (0.58 + 0.5 * diffuse);
  lit += (base * 0.5 + vec3(0.5)) * clamp(vEmission, 0.0, 4.0) * 0.35;
  oColor = vec4(min(lit, vec3(1.0)), vColor.a * texel.a);
}
)";

// Returns 0, which is no valid shader name, when compiling fails; the failed shader is deleted
// here, so the caller has nothing to release.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed character is kept, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error =
      std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string MeshVertexSource(GlslDialect dialect) {
  return std::string(VersionLine(dialect)) + VERTEX_BODY;
}

std::string MeshFragmentSource(GlslDialect dialect) {
  return std::string(VersionLine(dialect)) + FRAGMENT_BODY;
}

GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    // The vertex stage already compiled and would leak without this.
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: it goes when the program does, so neither way out
  // below has to release it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace platform::gl
