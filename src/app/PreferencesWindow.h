#pragma once

#include <QDialog>

class Preferences;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The preferences window: every user-facing setting, by area. Each control
// writes its setting as soon as it changes.
class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWindow(Preferences& preferences, QWidget* parent = nullptr);

    // Re-reads every control from the store (after a reset).
    void reloadValues();

    QLineEdit* snapshotName() const { return m_snapshotName; }
    QSpinBox* snapshotWidth() const { return m_snapshotWidth; }

private:
    void build();
    void updateSnapshotFields();

    Preferences& m_preferences;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_snapshotName = nullptr;
    QSpinBox* m_snapshotWidth = nullptr;
    QList<std::function<void()>> m_reloaders;
};
