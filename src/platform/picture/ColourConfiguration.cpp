/*
 * Reads an OpenColorIO configuration, answers questions about its names and builds colour chains
 * from it. Loading accepts only a configuration that validates, has a linear space and has a
 * display, so the other methods rely on these without checking again. A chain is built as two
 * halves that meet in the linear space, each prepared for the CPU and for two shader languages.
 * OpenColorIO reports failure by exception; loading and chain building turn that into a null
 * result and a message.
 */
#include "ColourConfiguration.h"

#include "ColourTransformPrivate.h"

#include <QFileInfo>

namespace OCIO = OCIO_NAMESPACE;

// Keeps OpenColorIO's types out of the header.
struct ColourConfiguration::Private {
    OCIO::ConstConfigRcPtr config;
    // The scene-linear reference the grade works in.
    QString linearSpace;
};

namespace {
// OpenColorIO hands out UTF-8 C strings; a null one becomes an empty QString.
QString ocioText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The space the grade works in: the scene-linear role, else the reference role.
QString colourLinearSpaceOf(const OCIO::ConstConfigRcPtr& config)
{
    // Returns the name of the space behind the role, not the role itself. An empty result makes
    // `load` refuse the file.
    for (const char* role : {OCIO::ROLE_SCENE_LINEAR, OCIO::ROLE_REFERENCE})
        if (const OCIO::ConstColorSpaceRcPtr space = config->getColorSpace(role))
            return ocioText(space->getName());
    return {};
}
}

ColourConfiguration::ColourConfiguration(const QString& path, std::unique_ptr<Private> d)
    : m_path(path), d(std::move(d))
{
}

ColourConfiguration::~ColourConfiguration() = default;

std::shared_ptr<const ColourConfiguration> ColourConfiguration::load(const QString& path, QString* error)
{
    // A path ending in a slash has no file name, so the whole path is shown instead.
    const QString shown = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    // Returns a bare nullptr, which converts to the shared pointer `load` returns; `error` may be
    // null.
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("The colour configuration \"%1\" could not be read: %2").arg(shown, reason);
        return nullptr;
    };
    // A directory is refused here too, before OpenColorIO tries to open it.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("there is no such file."));
    auto d = std::make_unique<Private>();
    try {
        d->config = OCIO::Config::CreateFromFile(QFile::encodeName(path).constData());
        // Parsing alone does not find every inconsistency; validate() throws on those, and the
        // catch below reports them like a parse error.
        d->config->validate();
    } catch (const OCIO::Exception& exception) {
        return fail(QString::fromUtf8(exception.what()));
    }
    d->linearSpace = colourLinearSpaceOf(d->config);
    if (d->linearSpace.isEmpty())
        return fail(QStringLiteral("it names no scene_linear role."));
    if (d->config->getNumDisplays() == 0)
        return fail(QStringLiteral("it has no display."));
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const ColourConfiguration>(new ColourConfiguration(path, std::move(d)));
}

QStringList ColourConfiguration::colourSpaces() const
{
    QStringList names;
    for (int i = 0; i < d->config->getNumColorSpaces(); ++i)
        names.append(ocioText(d->config->getColorSpaceNameByIndex(i)));
    return names;
}

QStringList ColourConfiguration::displays() const
{
    QStringList names;
    for (int i = 0; i < d->config->getNumDisplays(); ++i)
        names.append(ocioText(d->config->getDisplay(i)));
    return names;
}

QString ColourConfiguration::defaultDisplay() const
{
    return ocioText(d->config->getDefaultDisplay());
}

QStringList ColourConfiguration::views(const QString& display) const
{
    // Holds the UTF-8 bytes for the whole loop, as constData() points into them.
    const QByteArray name = display.toUtf8();
    QStringList names;
    // A display the configuration does not know has no views, so the list comes back empty.
    for (int i = 0; i < d->config->getNumViews(name.constData()); ++i)
        names.append(ocioText(d->config->getView(name.constData(), i)));
    return names;
}

QString ColourConfiguration::defaultView(const QString& display) const
{
    return ocioText(d->config->getDefaultView(display.toUtf8().constData()));
}

QStringList ColourConfiguration::looks() const
{
    QStringList names;
    for (int i = 0; i < d->config->getNumLooks(); ++i)
        names.append(ocioText(d->config->getLookNameByIndex(i)));
    return names;
}

bool ColourConfiguration::hasColourSpace(const QString& name) const
{
    // getColorSpace also resolves roles and aliases, so those names count as present too.
    return !name.isEmpty() && d->config->getColorSpace(name.toUtf8().constData()) != nullptr;
}

QString ColourConfiguration::inputSpaceForFile(const QString& filePath) const
{
    try {
        const QString ruled = ocioText(d->config->getColorSpaceFromFilepath(QFile::encodeName(filePath).constData()));
        // The rule may give a role or an alias; looking the space up again returns its real name,
        // the form `colourSpaces` lists.
        if (hasColourSpace(ruled))
            return ocioText(d->config->getColorSpace(ruled.toUtf8().constData())->getName());
    } catch (const OCIO::Exception&) {
        // A rule that cannot be matched leaves the default role.
    }
    if (const OCIO::ConstColorSpaceRcPtr space = d->config->getColorSpace(OCIO::ROLE_DEFAULT))
        return ocioText(space->getName());
    // value(0) gives an empty string when the configuration lists no spaces at all.
    return colourSpaces().value(0);
}

// Builds the chain in two processors instead of one, because the grade has to run between them on
// linear values. Everything OpenColorIO may reject sits in one try block, so a chain is handed out
// complete or not at all.
std::shared_ptr<const ColourTransform> ColourConfiguration::transform(const QString& inputSpace,
                                                                      const ColourView& view, QString* error) const
{
    auto chain = std::make_unique<ColourTransform::Private>();
    chain->inputSpace = inputSpace;
    chain->view = view;
    try {
        const QByteArray input = inputSpace.toUtf8();
        const QByteArray linear = d->linearSpace.toUtf8();
        const OCIO::ConstProcessorRcPtr toLinear = d->config->getProcessor(input.constData(), linear.constData());

        const OCIO::DisplayViewTransformRcPtr displayView = OCIO::DisplayViewTransform::Create();
        // The second half starts where the first one ends; both must name the same linear space or
        // the grade would work on other values than the display step expects.
        displayView->setSrc(linear.constData());
        displayView->setDisplay(view.display.toUtf8().constData());
        displayView->setView(view.view.toUtf8().constData());
        const OCIO::LegacyViewingPipelineRcPtr pipeline = OCIO::LegacyViewingPipeline::Create();
        pipeline->setDisplayViewTransform(displayView);
        // With no look named the override stays off, and the looks the view itself defines still
        // apply.
        if (!view.look.isEmpty()) {
            pipeline->setLooksOverride(view.look.toUtf8().constData());
            // The pipeline ignores the override text until it is enabled.
            pipeline->setLooksOverrideEnabled(true);
        }
        const OCIO::ConstProcessorRcPtr toDisplay = pipeline->getProcessor(d->config, d->config->getCurrentContext());

        chain->toLinear = toLinear->getDefaultCPUProcessor();
        chain->toDisplay = toDisplay->getDefaultCPUProcessor();
        // The function names are fixed by ColourTransform, so a shader can call either half
        // without knowing the configuration.
        chain->toLinearGlsl = colourShaderStepOf(toLinear, ColourTransform::toLinearFunction, OCIO::GPU_LANGUAGE_GLSL_1_2);
        chain->toDisplayGlsl
            = colourShaderStepOf(toDisplay, ColourTransform::toDisplayFunction, OCIO::GPU_LANGUAGE_GLSL_1_2);
        // OpenGL ES needs its own shader text, so both variants are made now and chosen later by
        // `toLinearStep` and `toDisplayStep`.
        chain->toLinearEs = colourShaderStepOf(toLinear, ColourTransform::toLinearFunction, OCIO::GPU_LANGUAGE_GLSL_ES_1_0);
        chain->toDisplayEs
            = colourShaderStepOf(toDisplay, ColourTransform::toDisplayFunction, OCIO::GPU_LANGUAGE_GLSL_ES_1_0);
    } catch (const OCIO::Exception& exception) {
        if (error)
            *error = QStringLiteral("The colour configuration \"%1\" cannot show \"%2\" on %3 / %4: %5")
                         .arg(QFileInfo(m_path).fileName(), inputSpace, view.display, view.view,
                              QString::fromUtf8(exception.what()));
        return nullptr;
    }
    return std::make_shared<ColourTransform>(std::move(chain));
}
