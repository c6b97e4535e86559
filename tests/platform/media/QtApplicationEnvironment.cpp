#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
// Queued signals and the engine's threads need an application object, as in the program.
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[20] = "test_platform_media";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

const auto* environment = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
}
