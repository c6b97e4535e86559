#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fixture base that points the settings store, the application-support
// folder and its fallback at a fresh temporary folder, so every test starts as
// a first start.
class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the given size (bytes) in the temporary folder.
    QString makeFile(const QString& relativePath, qint64 size = 0) const;
    QString path(const QString& relativePath) const { return m_dir.filePath(relativePath); }
    QString settingsFile() const { return m_dir.filePath("settings/Tellreel.conf"); }

private:
    QTemporaryDir m_dir;
};

// The QApplication every widget test needs (offscreen platform).
void ensureApplication();
