/*
 * Holds the lookup tables and constants of generated colour shader steps on the OpenGL side.
 * upload() creates one texture per table on consecutive units and copies the constants, so the
 * steps themselves are not needed afterwards. setUniforms() then ties a linked program to those
 * units and values, once per program, while bind() puts the textures back on their units before a
 * draw. A new upload or release() empties both lists.
 */
#include "GlColourSteps.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>

namespace {
using TexImage1D = void(QOPENGLF_APIENTRYP)(GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*);

// Float tables keep the precision of the steps; OpenGL ES 2 only knows bytes.
GLint colourTableFormat(bool threeChannels, bool openGLES)
{
    // GL_LUMINANCE repeats its one value in red, green and blue, so a shader reading red gets the
    // same channel as from GL_R32F.
    if (openGLES)
        return threeChannels ? GL_RGB : GL_LUMINANCE;
    return threeChannels ? GL_RGB32F : GL_R32F;
}
}

void GlColourSteps::upload(const std::vector<const ColourShaderStep*>& steps, int firstUnit)
{
    // The lists below are only appended to, so the last chain's textures and constants have to go
    // first.
    release();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const bool openGLES = context->isOpenGLES();
    int unit = firstUnit;
    // The tables are packed without padding between rows.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const ColourShaderStep* step : steps) {
        for (const ColourTexture& texture : step->textures) {
            Table table;
            // Numbering runs on across the steps, so their tables do not collide: from unit 3, two
            // tables and then one take 3, 4 and 5.
            table.unit = unit++;
            table.sampler = texture.samplerName;
            // OpenGL ES has no 1D textures, so there a table of height 1 becomes a 2D texture of
            // one row.
            table.target = texture.depth > 1 ? GL_TEXTURE_3D : texture.height > 1 || openGLES ? GL_TEXTURE_2D
                                                                                              : GL_TEXTURE_1D;
            gl->glGenTextures(1, &table.texture);
            gl->glActiveTexture(GL_TEXTURE0 + GLenum(table.unit));
            gl->glBindTexture(table.target, table.texture);
            // Nearest is for tables whose shader code does its own interpolation or needs exact
            // entries. Neither filter uses mipmaps, and just level 0 is uploaded.
            const GLint filter = texture.linear ? GL_LINEAR : GL_NEAREST;
            gl->glTexParameteri(table.target, GL_TEXTURE_MIN_FILTER, filter);
            gl->glTexParameteri(table.target, GL_TEXTURE_MAG_FILTER, filter);
            gl->glTexParameteri(table.target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glTexParameteri(table.target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const GLint internal = colourTableFormat(texture.threeChannels, openGLES);
            const GLenum format = texture.threeChannels ? GL_RGB : openGLES ? GL_LUMINANCE : GL_RED;
            const GLsizei width = GLsizei(texture.width);
            if (table.target == GL_TEXTURE_3D) {
                gl->glTexParameteri(table.target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
                gl->glTexImage3D(table.target, 0, internal, width, width, width, 0, format, GL_FLOAT,
                                 texture.values.data());
            } else if (table.target == GL_TEXTURE_1D) {
                // OpenGL ES lacks this call and Qt's common function classes leave it out, so it
                // is looked up by name in the context.
                const auto texImage1D = reinterpret_cast<TexImage1D>(context->getProcAddress("glTexImage1D"));
                if (texImage1D)
                    texImage1D(table.target, 0, internal, width, 0, format, GL_FLOAT, texture.values.data());
            } else {
                gl->glTexImage2D(table.target, 0, internal, width, GLsizei(texture.height), 0, format, GL_FLOAT,
                                 texture.values.data());
            }
            m_tables.push_back(table);
        }
        m_uniforms.insert(m_uniforms.end(), step->uniforms.begin(), step->uniforms.end());
    }
    // The renderer's own uploads and binds expect unit 0 to be active.
    gl->glActiveTexture(GL_TEXTURE0);
}

void GlColourSteps::setUniforms(QOpenGLShaderProgram& program) const
{
    for (const Table& table : m_tables)
        program.setUniformValue(table.sampler.constData(), GLint(table.unit));
    for (const ColourShaderStep::Uniform& uniform : m_uniforms) {
        // The linker drops uniforms the shader does not use, and those have no location.
        const int location = program.uniformLocation(uniform.name.constData());
        if (location < 0)
            continue;
        // Constants are stored as floats whatever their type, but OpenGL rejects a float call on
        // an integer uniform, so they are converted first.
        if (uniform.integer) {
            std::vector<GLint> values(uniform.values.begin(), uniform.values.end());
            if (!uniform.array)
                program.setUniformValue(location, values.at(0));
            else
                QOpenGLContext::currentContext()->functions()->glUniform1iv(location, GLsizei(values.size()),
                                                                             values.data());
        } else if (!uniform.array && uniform.values.size() == 3) {
            // Three values without the array flag are a vec3. With the flag they are a float[3],
            // which needs the array call below, so the count alone cannot decide.
            program.setUniformValue(location, uniform.values[0], uniform.values[1], uniform.values[2]);
        } else if (!uniform.array) {
            // A scalar must have at least one value; at() throws on an empty list.
            program.setUniformValue(location, uniform.values.at(0));
        } else {
            program.setUniformValueArray(location, uniform.values.data(), int(uniform.values.size()), 1);
        }
    }
}

void GlColourSteps::bind() const
{
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    // Texture units belong to the context, not the program, so whatever else was drawn may have
    // changed them since the last draw.
    for (const Table& table : m_tables) {
        gl->glActiveTexture(GL_TEXTURE0 + GLenum(table.unit));
        gl->glBindTexture(table.target, table.texture);
    }
    gl->glActiveTexture(GL_TEXTURE0);
}

void GlColourSteps::release()
{
    // Textures can be deleted only in a current context; without one just the lists are emptied.
    // Calling this twice does no harm, as the second call finds no tables.
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        for (const Table& table : m_tables)
            context->functions()->glDeleteTextures(1, &table.texture);
    m_tables.clear();
    m_uniforms.clear();
}
