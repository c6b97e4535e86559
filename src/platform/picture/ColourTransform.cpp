/*
 * Applies a colour chain to single colours and whole images on the CPU, and turns OpenColorIO
 * processors into shader steps for the GPU. Both CPU paths run the same order: to linear, grade,
 * to display, then a clamp to the displayable range. The shader steps cover the two conversions
 * only and leave the grade between them to the caller. Each step carries its own copies of the
 * tables and uniform values it needs.
 */
#include "ColourTransformPrivate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OCIO = OCIO_NAMESPACE;

ColourTransform::ColourTransform(std::unique_ptr<Private> d) : d(std::move(d)) {}

ColourTransform::~ColourTransform() = default;

QString ColourTransform::inputSpace() const
{
    return d->inputSpace;
}

ColourView ColourTransform::view() const
{
    return d->view;
}

std::array<float, 3> ColourTransform::apply(const std::array<float, 3>& rgb, const PictureGrade& grade) const
{
    std::array<float, 3> c = rgb;
    d->toLinear->applyRGB(c.data());
    c = grade.applyLinear(c);
    d->toDisplay->applyRGB(c.data());
    // NaN is tested first because std::clamp would pass it through.
    for (float& v : c)
        v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return c;
}

QImage ColourTransform::applied(const QImage& image, const PictureGrade& grade) const
{
    // Unpremultiplied, so the curves see the true colour of translucent pixels and not one
    // darkened by alpha. The conversion also gives the fixed 32-bit layout that the QRgb access
    // below needs.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const int width = result.width();
    // One row of packed RGB floats, reused for each line: pixel x starts at 3x. Alpha stays out of
    // it, as the processors work on three channels.
    std::vector<float> line(size_t(width) * 3);
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[size_t(x) * 3] = float(qRed(pixels[x])) / 255.0f;
            line[size_t(x) * 3 + 1] = float(qGreen(pixels[x])) / 255.0f;
            line[size_t(x) * 3 + 2] = float(qBlue(pixels[x])) / 255.0f;
        }
        // Describes the buffer without copying it, so apply() changes `line` in place.
        OCIO::PackedImageDesc toLinear(line.data(), width, 1, 3);
        d->toLinear->apply(toLinear);
        // An identity grade would change nothing, so its per-pixel loop is skipped.
        if (!grade.isIdentity())
            for (int x = 0; x < width; ++x) {
                float* c = &line[size_t(x) * 3];
                const auto graded = grade.applyLinear({c[0], c[1], c[2]});
                std::copy(graded.begin(), graded.end(), c);
            }
        OCIO::PackedImageDesc toDisplay(line.data(), width, 1, 3);
        d->toDisplay->apply(toDisplay);
        // Rounds to the nearest level: 0.5 becomes 127.5 and then 128. Values beyond 0 to 1 are
        // cut off first, as they would not fit in eight bits.
        const auto level = [](float v) { return std::isnan(v) ? 0 : int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int x = 0; x < width; ++x) {
            const float* c = &line[size_t(x) * 3];
            // The row still holds its source pixels here, so alpha is carried over unchanged.
            pixels[x] = qRgba(level(c[0]), level(c[1]), level(c[2]), qAlpha(pixels[x]));
        }
    }
    return result;
}

const ColourShaderStep& ColourTransform::toLinearStep(bool openGLES) const
{
    return openGLES ? d->toLinearEs : d->toLinearGlsl;
}

const ColourShaderStep& ColourTransform::toDisplayStep(bool openGLES) const
{
    return openGLES ? d->toDisplayEs : d->toDisplayGlsl;
}

// Asks OpenColorIO for the shader text of one processor and gathers what that text refers to: 1D
// and 2D tables, 3D tables and uniforms. The values are copied because `desc` owns the tables and
// goes away on return.
ColourShaderStep colourShaderStepOf(const OCIO::ConstProcessorRcPtr& processor, const char* function,
                                    OCIO::GpuLanguage language)
{
    OCIO::GpuShaderDescRcPtr desc = OCIO::GpuShaderDesc::CreateShaderDesc();
    desc->setLanguage(language);
    desc->setFunctionName(function);
    // Prefixing resources with the function name keeps the samplers and uniforms of the two steps
    // apart when both go into one shader.
    desc->setResourcePrefix(function);
    processor->getDefaultGPUProcessor()->extractGpuShaderInfo(desc);

    ColourShaderStep step;
    step.source = desc->getShaderText();
    for (unsigned i = 0; i < desc->getNumTextures(); ++i) {
        const char* textureName = nullptr;
        const char* samplerName = nullptr;
        unsigned width = 0;
        unsigned height = 0;
        OCIO::GpuShaderDesc::TextureType channel = OCIO::GpuShaderDesc::TEXTURE_RGB_CHANNEL;
        OCIO::Interpolation interpolation = OCIO::INTERP_LINEAR;
        desc->getTexture(i, textureName, samplerName, width, height, channel, interpolation);
        const float* values = nullptr;
        desc->getTextureValues(i, values);
        ColourTexture texture;
        texture.samplerName = samplerName;
        texture.width = width;
        texture.height = height;
        // A depth of 1 marks a flat table; the 3D ones below have their edge length in all three
        // dimensions.
        texture.depth = 1;
        texture.threeChannels = channel == OCIO::GpuShaderDesc::TEXTURE_RGB_CHANNEL;
        texture.linear = interpolation != OCIO::INTERP_NEAREST;
        // A table has three floats per texel or one, depending on the channel type: 1024x1 holds
        // 3072 values as RGB and 1024 as a single channel.
        texture.values.assign(values, values + size_t(width) * height * (texture.threeChannels ? 3 : 1));
        step.textures.push_back(std::move(texture));
    }
    for (unsigned i = 0; i < desc->getNum3DTextures(); ++i) {
        const char* textureName = nullptr;
        const char* samplerName = nullptr;
        unsigned edge = 0;
        OCIO::Interpolation interpolation = OCIO::INTERP_LINEAR;
        desc->get3DTexture(i, textureName, samplerName, edge, interpolation);
        const float* values = nullptr;
        desc->get3DTextureValues(i, values);
        ColourTexture texture;
        texture.samplerName = samplerName;
        texture.width = texture.height = texture.depth = edge;
        texture.linear = interpolation != OCIO::INTERP_NEAREST;
        // 3D tables are always RGB cubes: an edge of 33 gives 35,937 texels and 107,811 floats.
        texture.values.assign(values, values + size_t(edge) * edge * edge * 3);
        step.textures.push_back(std::move(texture));
    }
    // Dynamic properties are never changed here: their values at build time are constants.
    for (unsigned i = 0; i < desc->getNumUniforms(); ++i) {
        OCIO::GpuShaderDesc::UniformData data;
        ColourShaderStep::Uniform uniform;
        // getUniform returns the name and fills `data` with the type and with getters for the
        // current value.
        uniform.name = desc->getUniform(i, data);
        switch (data.m_type) {
        case OCIO::UNIFORM_DOUBLE:
            uniform.values = {float(data.m_getDouble())};
            break;
        // Values are stored as floats whatever their type; `integer` records that the shader
        // declares something else.
        case OCIO::UNIFORM_BOOL:
            uniform.values = {data.m_getBool() ? 1.0f : 0.0f};
            uniform.integer = true;
            break;
        case OCIO::UNIFORM_FLOAT3: {
            const OCIO::Float3& v = data.m_getFloat3();
            uniform.values = {v[0], v[1], v[2]};
            break;
        }
        case OCIO::UNIFORM_VECTOR_FLOAT: {
            const float* v = data.m_vectorFloat.m_getVector();
            uniform.values.assign(v, v + data.m_vectorFloat.m_getSize());
            // Set even for a single element, since the shader declares an array and the size alone
            // would not tell.
            uniform.array = true;
            break;
        }
        case OCIO::UNIFORM_VECTOR_INT: {
            const int* v = data.m_vectorInt.m_getVector();
            for (int k = 0; k < data.m_vectorInt.m_getSize(); ++k)
                uniform.values.push_back(float(v[k]));
            uniform.integer = true;
            uniform.array = true;
            break;
        }
        case OCIO::UNIFORM_UNKNOWN:
            // Continues the outer loop, so a uniform of unknown type is left out instead of being
            // added without values.
            continue;
        }
        step.uniforms.push_back(std::move(uniform));
    }
    return step;
}
