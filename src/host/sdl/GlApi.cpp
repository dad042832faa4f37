/*
 * Fills the GL function table and uses it for two small chores, building a shader program and
 * setting texture sampling. load() has to succeed first, because the other two call through the
 * pointers it stores. Both act on whatever GL context is current.
 */
#include "host/sdl/GlApi.h"

#include <SDL_video.h>

namespace QuillHost {

bool GlApi::load(std::string& missing) {
#define QUILL_GL_LOAD(type, name)                                                                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                 \
    if (!name) {                                                                                                      \
        missing = "gl" #name;                                                                                         \
        return false;                                                                                                 \
    }
    // Runs in list order and stops at the first null, so entries after the missing one are not
    // touched.
    QUILL_GL_FUNCTIONS(QUILL_GL_LOAD)
#undef QUILL_GL_LOAD
    return true;
}

GLuint GlApi::program(const char* vertex, const char* fragment, const char* const* attributes, int attributeCount,
                      std::string& why) const {
    // Returns 0 after deleting the failed shader, so the caller has nothing to free for it.
    auto compile = [&](GLenum kind, const char* text) -> GLuint {
        GLuint s = CreateShader(kind);
        ShaderSource(s, 1, &text, nullptr);
        CompileShader(s);
        GLint done = 0;
        GetShaderiv(s, GL_COMPILE_STATUS, &done);
        if (!done) {
            char log[1024] = {};
            GetShaderInfoLog(s, sizeof log, nullptr, log);
            why = std::string("a shader does not compile: ") + log;
            DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!fs) {
        if (vs) DeleteShader(vs);
        return 0;
    }
    GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    // Attribute places take effect at link time, so they are bound before LinkProgram.
    for (int i = 0; i < attributeCount; ++i) BindAttribLocation(p, GLuint(i), attributes[i]);
    LinkProgram(p);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint linked = 0;
    GetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        GetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string("a shader program does not link: ") + log;
        DeleteProgram(p);
        return 0;
    }
    return p;
}

// One value serves both filters, so pass GL_NEAREST or GL_LINEAR; magnification accepts no mipmap
// filter.
void GlApi::sampleClamped(GLint filter) const {
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace QuillHost
