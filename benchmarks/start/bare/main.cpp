// The least that any game's start must do before its first frame: a hidden 1280x720 window with an OpenGL ES 3.0
// context, as the game asks for one, and one textured, blended quad drawn into it. It prints the moment the quad is
// finished on the system-wide monotonic clock, as the game's own start-up program does, so that the two compare.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <array>
#include <cstdio>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One attribute carries both the position (xy) and the texture coordinates (zw). The #version
// directive must open the source, so nothing may come before it in the string.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 at;
out vec2 uv;
void main() { uv = at.zw; gl_Position = vec4(at.xy, 0, 1); })";

// GLSL ES gives fragment shaders no default precision for floats, so without the precision line
// this would not compile.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 shaded;
void main() { shaded = texture(picture, uv); })";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void DrawOneQuad() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);

    // Two rows of two RGBA texels, with equal ones on the diagonals. A row is 8 bytes, which fits
    // the default unpack alignment of 4.
    const std::array<unsigned char, 4 * 4> texels{255, 200, 120, 255, 40,  30,  60,  200,
                                                  40,  30,  60,  200, 255, 200, 120, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sets the program in use, so it has to follow glUseProgram. Unit 0 is the one active by
    // default, where the texture was bound.
    glUniform1i(glGetUniformLocation(program, "picture"), 0);

    // Each corner is x, y, u, v, going round from the bottom left, as a fan needs: it draws
    // corners 0-1-2 and 0-2-3, which together cover the viewport.
    const std::array<float, 16> corners{-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Stride 0 means tightly packed, here 16 bytes a corner. The call records the buffer bound at
    // this moment in the bound vertex array, so both must be bound before it.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Takes colours as already multiplied by alpha: the texel 40, 30, 60, 200 adds its colour
    // whole and keeps 55/255 of what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Waits until the drawing is complete, so that the time read afterwards includes it.
    glFinish();
}

}  // namespace

int main() {
    // Must precede SDL_Init, which picks the driver. Override priority also beats a driver named
    // in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    // Context attributes count only if set before the window and its context are created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    DrawOneQuad();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
    // Piped output is buffered, so this hands the line over before the teardown starts.
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
