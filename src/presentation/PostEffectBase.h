#pragma once
// A single-shader pass on a camera: the shader by name ("Custom/Marching"
// when none is named), optional source and target textures instead of the
// camera's own. Our renderer has no shaders by name, so a pass whose shader
// it does not know copies the picture unchanged (which is what a pass with
// an unsupported shader does); subclasses set their parameters in
// setParameters.
#include "host/Component.h"

#include <string>

class PostEffectBase : public QuillHost::Component {
public:
    std::string sourceTexture;
    std::string targetTexture;
    std::string shaderName;

    // The shader this pass uses.
    std::string shader() const { return shaderName.empty() ? "Custom/Marching" : shaderName; }
    void changeShader(const std::string& name) { shaderName = name; }
    // False: the picture is copied unchanged this frame.
    virtual bool shaderSupported() const { return false; }

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    virtual void setParameters() {}
};
