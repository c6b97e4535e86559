#pragma once

#include "platform/ui/Interaction.h"

#include <QPointer>
#include <QWidget>

class QProgressDialog;

// Interaction through real Qt dialogs. Sheets are window-modal on the parent
// window; everything else is application-modal. An alert about a file is also
// written to standard error.
//
// Once made non-interactive (a quit that a signal asked for), it shows nothing
// and waits for nobody: every alert goes to standard error and answers its last
// button, every open or save dialog is cancelled.
class QtInteraction : public Interaction {
public:
    void setParentWindow(QWidget* window) { m_parent = window; }
    void setInteractive(bool interactive) { m_interactive = interactive; }

    int runAlert(const Alert& alert) override;
    QStringList runOpenPanel(const OpenRequest& request) override;
    std::optional<SaveResult> runSavePanel(const SaveRequest& request) override;
    std::optional<QStringList> runFieldsPanel(const FieldsRequest& request) override;
    std::optional<QList<Option>> runOptionsPanel(const OptionsRequest& request) override;
    bool runTask(const Task& task) override;
    void runBehindProgress(const std::function<void()>& work) override;
    // Work runs behind the shared panel now: what would act on the records
    // (a quit, files handed over) waits until its result is applied.
    bool isRunningBehindProgress() const { return m_behindProgressDepth > 0; }
    void showProgress(const QString& title, const QString& text, int maximum) override;
    void updateProgress(int value, const QString& text) override;
    void hideProgress() override;
    void setBusyCursor(bool busy) override;
    void copyText(const QString& text) override;
    void copyData(const QString& mimeType, const QByteArray& data) override;
    QByteArray pastedData(const QString& mimeType) override;
    void copyHtml(const QString& html, const QString& plainText) override;
    void revealInFileManager(const QStringList& paths) override;
    void bringToFront() override;

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_progress;
    int m_busyDepth = 0;
    int m_behindProgressDepth = 0;
    bool m_interactive = true;
};
