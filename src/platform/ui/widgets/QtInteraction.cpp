#include "QtInteraction.h"

#include "platform/settings/DefaultsStore.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>

namespace {
QMessageBox::Icon iconFor(Interaction::Style style)
{
    switch (style) {
    case Interaction::Style::Informational: return QMessageBox::Information;
    case Interaction::Style::Critical: return QMessageBox::Critical;
    case Interaction::Style::Warning: break;
    }
    return QMessageBox::Warning;
}

QString nameFilter(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return {};
    QStringList globs;
    for (const QString& extension : extensions)
        globs << "*." + extension;
    return QObject::tr("Accepted files (%1)").arg(globs.join(' '));
}

QString withExtension(const QString& path, const QString& extension)
{
    if (extension.isEmpty() || path.endsWith("." + extension))
        return path;
    const int slash = path.lastIndexOf('/');
    const int dot = path.lastIndexOf('.');
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + "." + extension;
}

// Dialogs reopen where the last one of their kind (the file type they are for) was answered.
QString folderKey(const QStringList& extensions, bool folders)
{
    const QString kind = folders ? QStringLiteral("folders")
                                 : extensions.isEmpty() ? QStringLiteral("files") : extensions.first();
    return QStringLiteral("dialogFolder/") + kind;
}

QString startFolder(const QString& requested, const QString& key)
{
    if (!requested.isEmpty())
        return requested;
    const QString remembered = DefaultsStore::standard().stringValue(key);
    return QFileInfo(remembered).isDir() ? remembered : QString();
}

void rememberFolder(const QString& key, const QString& chosen, bool isFolder)
{
    DefaultsStore::standard().setValue(key, isFolder ? chosen : QFileInfo(chosen).absolutePath());
}
}

QWidget* QtInteraction::dialogParent() const
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

int QtInteraction::runAlert(const Alert& alert)
{
    const QStringList titles = alert.buttons.isEmpty() ? QStringList {"OK"} : alert.buttons;
    if (!alert.file.isEmpty() || !m_interactive)
        QTextStream(stderr) << logLine(alert) << Qt::endl;
    if (!m_interactive)
        return static_cast<int>(titles.size()) - 1;
    QMessageBox box(dialogParent());
    box.setIcon(iconFor(alert.style));
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    box.setWindowModality(alert.sheet ? Qt::WindowModal : Qt::ApplicationModal);
    QList<QAbstractButton*> buttons;
    for (const QString& title : titles)
        buttons << box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    box.exec();
    const int index = buttons.indexOf(box.clickedButton());
    return index < 0 ? static_cast<int>(buttons.size()) - 1 : index;
}

QStringList QtInteraction::runOpenPanel(const OpenRequest& request)
{
    if (!m_interactive)
        return {};
    const bool folders = request.canChooseDirectories && !request.canChooseFiles;
    const QString key = folderKey(request.allowedExtensions, folders);
    QFileDialog dialog(dialogParent(), request.title, startFolder(request.directory, key));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (request.canChooseDirectories && !request.canChooseFiles)
        dialog.setFileMode(QFileDialog::Directory);
    else
        dialog.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.canChooseDirectories && !request.canChooseFiles);
    dialog.setOption(QFileDialog::ReadOnly, !request.canCreateDirectories);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.allowedExtensions.isEmpty())
        dialog.setNameFilter(nameFilter(request.allowedExtensions));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (!dialog.selectedFiles().isEmpty())
        rememberFolder(key, dialog.selectedFiles().first(), folders);
    return dialog.selectedFiles();
}

std::optional<Interaction::SaveResult> QtInteraction::runSavePanel(const SaveRequest& request)
{
    if (!m_interactive)
        return std::nullopt;
    const QString key = folderKey(request.allowedExtensions, false);
    QFileDialog dialog(dialogParent(), request.title, startFolder(request.directory, key));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !request.choiceTitles.isEmpty());
    dialog.setOption(QFileDialog::ReadOnly, !request.canCreateDirectories);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.allowedExtensions.isEmpty()) {
        dialog.setDefaultSuffix(request.allowedExtensions.first());
        dialog.setNameFilter(nameFilter(request.allowedExtensions));
    }
    dialog.selectFile(request.fileName);

    QComboBox* choices = nullptr;
    if (!request.choiceTitles.isEmpty()) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            choices = new QComboBox(&dialog);
            choices->addItems(request.choiceTitles);
            choices->setCurrentIndex(request.selectedChoice);
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(QObject::tr("Format:"), &dialog), row, 0);
            grid->addWidget(choices, row, 1);
            QObject::connect(choices, &QComboBox::currentIndexChanged, &dialog, [&dialog, &request](int index) {
                const QString extension = request.choiceExtensions.value(index);
                dialog.setDefaultSuffix(extension);
                const QStringList files = dialog.selectedFiles();
                if (!files.isEmpty())
                    dialog.selectFile(QFileInfo(withExtension(files.first(), extension)).fileName());
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberFolder(key, dialog.selectedFiles().first(), false);
    SaveResult result;
    result.choice = choices ? choices->currentIndex() : request.selectedChoice;
    result.path = dialog.selectedFiles().first();
    if (!request.choiceExtensions.isEmpty())
        result.path = withExtension(result.path, request.choiceExtensions.value(result.choice));
    return result;
}

void QtInteraction::showProgress(const QString& title, const QString& text, int maximum)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(m_parent);
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(0);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    m_progress->setWindowTitle(title);
    // The title is also the text while there is no other, so the panel never shows blank.
    m_progress->setLabelText(text.isEmpty() ? title : text);
    m_progress->setMinimumWidth(std::max(360, m_progress->fontMetrics().horizontalAdvance(title) + 160));
    m_progress->setRange(0, maximum);
    m_progress->setValue(0);
    m_progress->show();
}

void QtInteraction::updateProgress(int value, const QString& text)
{
    if (!m_progress)
        return;
    m_progress->setValue(value);
    if (!text.isNull())
        m_progress->setLabelText(text);
}

void QtInteraction::hideProgress()
{
    if (!m_progress)
        return;
    m_progress->setLabelText(QString());
    m_progress->setWindowTitle(QString());
    m_progress->hide();
}

void QtInteraction::setBusyCursor(bool busy)
{
    if (busy) {
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtInteraction::copyText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void QtInteraction::copyData(const QString& mimeType, const QByteArray& data)
{
    auto* mime = new QMimeData;
    mime->setData(mimeType, data);
    QApplication::clipboard()->setMimeData(mime);
}

QByteArray QtInteraction::pastedData(const QString& mimeType)
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime ? mime->data(mimeType) : QByteArray();
}

void QtInteraction::bringToFront()
{
    if (m_parent) {
        m_parent->show();
        m_parent->raise();
        m_parent->activateWindow();
    }
}
