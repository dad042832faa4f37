/*
 * Reads and copies the three names that configure a shader pass.
 */
#include "presentation/PostEffectBase.h"

#include "host/FieldReader.h"

void PostEffectBase::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    sourceTexture = fields.text("sourceTexture", sourceTexture);
    targetTexture = fields.text("targetTexture", targetTexture);
    shaderName = fields.text("shaderName", shaderName);
}

std::unique_ptr<QuillHost::Component> PostEffectBase::clone() const {
    // Makes a plain PostEffectBase, so a subclass needs its own clone to keep its type and
    // parameters.
    auto c = std::make_unique<PostEffectBase>();
    c->sourceTexture = sourceTexture;
    c->targetTexture = targetTexture;
    c->shaderName = shaderName;
    return c;
}
