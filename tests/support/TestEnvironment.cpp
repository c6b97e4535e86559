/*
 * Creates the one application object on first use and redirects settings and support folders into
 * the fixture's temporary folder for each test.
 */
#include "TestEnvironment.h"

#include "platform/files/ApplicationSupport.h"
#include "platform/settings/DefaultsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char name[] = "tellreel-tests";
    static char* argv[] = {name, nullptr};
    // Has to come before the application is built, which picks its platform then; a value already
    // set wins.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    new QApplication(argc, argv);
    QCoreApplication::setApplicationName("Tellreel");
}

void TestEnvironment::SetUp()
{
    ensureApplication();
    // A colour configuration of the user's own would change every picture.
    qunsetenv("OCIO");
    ASSERT_TRUE(m_dir.isValid());
    DefaultsStore::useFile(settingsFile());
    ApplicationSupport::useFolder(m_dir.filePath("support"));
    QDir().mkpath(m_dir.filePath("fallback"));
    ApplicationSupport::useFallbackFolders({m_dir.filePath("fallback")});
}

void TestEnvironment::TearDown()
{
    // The temporary folder goes with the fixture, so nothing may point there afterwards.
    ApplicationSupport::useFolder(QString());
    ApplicationSupport::useFallbackFolders({});
}

QString TestEnvironment::makeFile(const QString& relativePath, qint64 size) const
{
    const QString full = m_dir.filePath(relativePath);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
    return full;
}
