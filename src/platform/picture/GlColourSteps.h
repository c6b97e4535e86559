#pragma once

#include "platform/picture/ColourTransform.h"

#include <QOpenGLFunctions>

#include <vector>

class QOpenGLShaderProgram;

// The tables and constants of a colour chain's generated GLSL steps, as
// OpenGL textures on consecutive units: uploaded once per chain, bound for
// each draw. Every call needs the context of upload() current.
class GlColourSteps {
public:
    // Lets the previous tables go and uploads the steps', from texture unit `firstUnit` on.
    void upload(const std::vector<const ColourShaderStep*>& steps, int firstUnit);
    // Points the program's samplers at their units and sets the steps' constants (program bound).
    void setUniforms(QOpenGLShaderProgram& program) const;
    // Binds every table to its unit, leaving unit 0 active.
    void bind() const;
    void release();

private:
    struct Table {
        GLuint texture = 0;
        GLenum target = 0;
        int unit = 0;
        QByteArray sampler;
    };
    std::vector<Table> m_tables;
    std::vector<ColourShaderStep::Uniform> m_uniforms;
};
