/*
 * Holds OpenGL entry points as plain function pointers, with a few helpers on top. One list macro
 * names each function with its pointer type and is expanded twice, here to declare the fields and
 * in GlApi.cpp to fill them, so the two cannot drift apart. A caller makes a GL context current,
 * runs load() and goes on only if it returns true. program() and sampleClamped() then call through
 * the same pointers; they are const because they change GL state and not the struct.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded through SDL from
// the current context. Only this header and the files that draw with GL
// see the GL types; nothing here is loaded before a context exists.
#include <GL/glcorearb.h>

#include <string>

namespace QuillHost {

// An entry is a pointer type and a name without its gl prefix. The name becomes the field and,
// with the prefix put back, the string that load() looks up: X(PFNGLCLEARPROC, Clear) gives the
// field Clear and asks for "glClear". Another GL function needs just one more entry here. The
// pairing of type and name is not checked by the compiler, since load() casts whatever address it
// gets, so copy both with care. Every line but the last ends in a backslash, and a // comment
// inside the list would swallow the entries after it.
#define QUILL_GL_FUNCTIONS(X)                                                                                         \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                  \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                              \
    X(PFNGLGETERRORPROC, GetError)                                                                                    \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                    \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                \
    X(PFNGLCLEARPROC, Clear)                                                                                          \
    X(PFNGLENABLEPROC, Enable)                                                                                        \
    X(PFNGLDISABLEPROC, Disable)                                                                                      \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                  \
    X(PFNGLSCISSORPROC, Scissor)                                                                                      \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                              \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                              \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                        \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                              \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                          \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                          \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                          \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                      \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                      \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                      \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                              \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                            \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                            \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                            \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                          \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                              \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                    \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                            \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                          \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                            \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                              \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                            \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                  \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                  \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                  \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                  \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                                  \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                                  \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                                    \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                      \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                      \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                            \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                        \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// The struct owns no GL objects: program() hands back an id that the caller must delete with
// DeleteProgram, and copying a GlApi copies pointers only. After a failed load() on a fresh
// struct, the fields before the missing name are set and the rest are still null, so none of it
// should be used for drawing. On some platforms a pointer holds only for the context it was
// fetched from, so a new context calls for a new load(). Calls act on the context current on the
// calling thread.
struct GlApi {
// Turns each entry into a member, so X(PFNGLENABLEPROC, Enable) becomes "PFNGLENABLEPROC Enable =
// nullptr;". A call such as gl.Enable(GL_BLEND) reads like a method call but goes through that
// pointer, and it also works on a const GlApi, which is how GlEffectPass holds it. The null
// default is what lets a field that was never loaded be told from a loaded one. This helper macro
// is undefined right after use, while QUILL_GL_FUNCTIONS stays defined because GlApi.cpp expands
// it again.
#define QUILL_GL_FIELD(type, name) type name = nullptr;
    QUILL_GL_FUNCTIONS(QUILL_GL_FIELD)
#undef QUILL_GL_FIELD

    // Loads every function from the current context; false with the first
    // missing name in `missing`.
    bool load(std::string& missing);
    // A program from a vertex and a fragment shader, with the attributes
    // bound to their places in order; 0 with the compiler's words in `why`.
    GLuint program(const char* vertex, const char* fragment, const char* const* attributes, int attributeCount,
                   std::string& why) const;
    // The bound 2D texture samples with `filter` and stops at its edges.
    void sampleClamped(GLint filter) const;
};

} // namespace QuillHost
