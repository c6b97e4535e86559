/*
 * Builds a Qt dialog on the stack for a request, runs it modally and turns the widgets' final
 * state into a plain answer, so no widget outlives the call that asked. Open and save dialogs
 * share a remembered folder through the settings, and both form panels end in one helper that adds
 * the buttons and runs the dialog. Work runs on a separate thread while a local event loop keeps
 * this one responsive; the worker reaches the panel only through queued calls. The shared progress
 * panel is the exception to the stack rule: it is created at first use, hidden and reused. It, the
 * busy cursor and background work keep state between calls, the latter two as depth counters.
 */
#include "QtInteraction.h"

#include "platform/files/FileReveal.h"
#include "platform/settings/DefaultsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include <algorithm>

namespace {
// A panel of fields: the message above the form, OK (titled `prompt` when given)
// and Cancel below it; true when it was answered with OK.
bool execFormPanel(QDialog& dialog, const QString& message, QFormLayout* form, const QString& prompt)
{
    // Constructing the layout on the dialog installs it there, and addLayout below hands the form
    // over to it. The callers therefore create the form with new and don't delete it. The dialog
    // itself belongs to the caller, which can still read its fields after this returns.
    auto* column = new QVBoxLayout(&dialog);
    if (!message.isEmpty()) {
        auto* label = new QLabel(message, &dialog);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    if (!prompt.isEmpty())
        buttons->button(QDialogButtonBox::Ok)->setText(prompt);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

// Runs `work` on a worker thread while this thread serves events (`flags`); returns when it has returned.
void workServingEvents(const std::function<void()>& work,
                       QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    // The loop belongs to the calling thread, so the queued quit is handled here and not on the
    // worker. If the work ends before exec starts, the quit waits in the event queue and ends the
    // loop as soon as it runs, so it can't be missed.
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(flags);
    // The worker holds references to the loop and the work, so it must have ended before either
    // goes out of scope.
    worker.join();
}

QMessageBox::Icon iconFor(Interaction::Style style)
{
    switch (style) {
    case Interaction::Style::Informational: return QMessageBox::Information;
    case Interaction::Style::Critical: return QMessageBox::Critical;
    // Warning leaves the switch and shares the final return. With no default case, a compiler can
    // point out a style added later and not handled here.
    case Interaction::Style::Warning: break;
    }
    return QMessageBox::Warning;
}

// Builds one filter from the extensions, given without their dots: "pdf" and "png" become
// "Accepted files (*.pdf *.png)".
QString nameFilter(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return {};
    QStringList globs;
    for (const QString& extension : extensions)
        globs << "*." + extension;
    return QObject::tr("Accepted files (%1)").arg(globs.join(' '));
}

// The panel of a running task, told from the worker through queued calls.
class PanelProgress final : public TaskProgress {
public:
    // Keeps only a reference, so the panel must outlive this object. Updates are queued ahead of
    // the quit that ends the task's event loop, so they run while both still exist.
    explicit PanelProgress(QProgressDialog& panel) : m_panel(panel) {}

    void setTitle(const QString& title) override
    {
        // The label is replaced as well, which drops the text line of the previous step until
        // setText supplies a new one.
        QMetaObject::invokeMethod(&m_panel, [this, title] { m_panel.setWindowTitle(title); m_panel.setLabelText(title); },
                                  Qt::QueuedConnection);
    }
    void setText(const QString& text) override
    {
        // The window title is read when the queued call runs on the panel's thread, not when the
        // worker asks. A title set just before is therefore already in place: title "Export", then
        // text "Page 2", shows "Export" above "Page 2".
        QMetaObject::invokeMethod(&m_panel, [this, text] { m_panel.setLabelText(m_panel.windowTitle() + "\n" + text); },
                                  Qt::QueuedConnection);
    }
    void setProgress(int done, int total) override
    {
        QMetaObject::invokeMethod(&m_panel, [this, done, total] {
            // The range goes first so that the value falls inside it. From the busy state, 3 of 10
            // sets the range 0 to 10 and then the value 3; 4 of 10 afterwards changes only the
            // value. Skipping equal values also matters because setValue on a modal progress
            // dialog processes events itself.
            if (m_panel.maximum() != total)
                m_panel.setRange(0, total);
            if (m_panel.value() != done)
                m_panel.setValue(done);
        }, Qt::QueuedConnection);
    }
    bool isCancelled() const override { return m_cancelled.load(); }
    void cancel() { m_cancelled = true; }

private:
    QProgressDialog& m_panel;
    // Written by the panel's thread and read by the worker, hence atomic. Nothing sets it back, so
    // one object serves one task.
    std::atomic<bool> m_cancelled {false};
};

// Replaces the last extension or appends one when there is none; an empty extension leaves the
// path alone. With "png", "/out/plan.pdf" has its last dot at 9 and its last slash at 4, so it
// becomes "/out/plan.png". In "/v1.2/plan" the dot at 3 lies before the slash at 5 and belongs to
// a folder, so the result is "/v1.2/plan.png".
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
    // Only the first extension counts: "pdf" and "txt" together give "dialogFolder/pdf". Open and
    // save dialogs whose lists begin alike thus share a folder, and reordering a list changes
    // which one is remembered.
    const QString kind = folders ? QStringLiteral("folders")
                                 : extensions.isEmpty() ? QStringLiteral("files") : extensions.first();
    return QStringLiteral("dialogFolder/") + kind;
}

// A requested folder wins and is passed on unchecked. A remembered one is used only if it is still
// a folder; otherwise the result is empty.
QString startFolder(const QString& requested, const QString& key)
{
    if (!requested.isEmpty())
        return requested;
    const QString remembered = DefaultsStore::standard().stringValue(key);
    return QFileInfo(remembered).isDir() ? remembered : QString();
}

// A chosen folder is stored itself, a chosen file by the folder it lies in: "/a/b/plan.pdf" stores
// "/a/b".
void rememberFolder(const QString& key, const QString& chosen, bool isFolder)
{
    DefaultsStore::standard().setValue(key, isFolder ? chosen : QFileInfo(chosen).absolutePath());
}
}

// The active window comes first, so a question raised from another dialog appears over that
// dialog. The result may be null when no window is active and the parent window is unset or
// destroyed.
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
    // The last button is the answer when nobody can be asked: index 2 of three buttons, 0 for a
    // lone "OK". Callers should therefore put the choice that is right without a user last.
    if (!m_interactive)
        return static_cast<int>(titles.size()) - 1;
    QMessageBox box(dialogParent());
    box.setIcon(iconFor(alert.style));
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    box.setWindowModality(alert.sheet ? Qt::WindowModal : Qt::ApplicationModal);
    // Kept in the order of the titles, because the platform may arrange the buttons differently on
    // screen. The index returned refers to this list.
    QList<QAbstractButton*> buttons;
    for (const QString& title : titles)
        buttons << box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    box.exec();
    const int index = buttons.indexOf(box.clickedButton());
    // When no listed button was clicked, indexOf gives -1 and the last button answers, as in the
    // non-interactive case.
    return index < 0 ? static_cast<int>(buttons.size()) - 1 : index;
}

QStringList QtInteraction::runOpenPanel(const OpenRequest& request)
{
    if (!m_interactive)
        return {};
    // A request that allows both files and folders is treated as a file chooser; only folders
    // without files selects the folder mode and its remembered place.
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
    // Reached only after confirmation, so a cancelled dialog leaves the remembered folder as it
    // was. With several files the first one decides.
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
    // The format pop-up is inserted into the dialog's own layout, which a native dialog doesn't
    // offer. This must be set before the layout is asked for below.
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
            // Set before the signal is connected, so the initial choice doesn't rewrite the
            // proposed file name. Only a later change by the user does.
            choices->setCurrentIndex(request.selectedChoice);
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(QObject::tr("Format:"), &dialog), row, 0);
            grid->addWidget(choices, row, 1);
            QObject::connect(choices, &QComboBox::currentIndexChanged, &dialog, [&dialog, &request](int index) {
                // An index without an extension gives an empty string, and withExtension then
                // leaves the name as it is. The captured references stay valid because the dialog
                // runs and closes within this call.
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
    // Without a pop-up the requested choice is returned unchanged.
    result.choice = choices ? choices->currentIndex() : request.selectedChoice;
    result.path = dialog.selectedFiles().first();
    if (!request.choiceExtensions.isEmpty())
        result.path = withExtension(result.path, request.choiceExtensions.value(result.choice));
    return result;
}

std::optional<QStringList> QtInteraction::runFieldsPanel(const FieldsRequest& request)
{
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(request.title);
    auto* form = new QFormLayout;
    QList<QLineEdit*> fields;
    for (qsizetype i = 0; i < request.labels.size(); ++i) {
        // A label without a matching value starts empty, since value(i) tolerates an index past
        // the end. The answer has one text per label, in label order.
        auto* field = new QLineEdit(request.values.value(i), &dialog);
        field->setMinimumWidth(360);
        form->addRow(request.labels.at(i), field);
        fields << field;
    }
    if (!execFormPanel(dialog, request.message, form, request.prompt))
        return std::nullopt;
    QStringList values;
    for (QLineEdit* field : fields)
        values << field->text();
    return values;
}

std::optional<QList<Interaction::Option>> QtInteraction::runOptionsPanel(const OptionsRequest& request)
{
    if (!m_interactive)
        return std::nullopt;
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(request.title);
    auto* form = new QFormLayout;
    // Every kind of option adds exactly one widget here, in option order. Reading the answers back
    // by index relies on that, so a new kind must add its widget too.
    QList<QWidget*> fields;
    for (const Option& option : request.options) {
        switch (option.kind) {
        case Option::Kind::Check: {
            auto* box = new QCheckBox(option.label, &dialog);
            box->setChecked(option.checked);
            form->addRow(QString(), box);
            fields << box;
            break;
        }
        case Option::Kind::Choice: {
            auto* popUp = new QComboBox(&dialog);
            popUp->addItems(option.choices);
            popUp->setCurrentIndex(option.selected);
            form->addRow(option.label, popUp);
            fields << popUp;
            break;
        }
        case Option::Kind::Number: {
            auto* number = new QSpinBox(&dialog);
            // The range must precede the value: a spin box starts with 0 to 99 and would cut a
            // value of 500 to 99.
            number->setRange(option.minimum, option.maximum);
            number->setValue(option.value);
            number->setSuffix(option.suffix);
            form->addRow(option.label, number);
            fields << number;
            break;
        }
        }
    }
    if (!execFormPanel(dialog, request.message, form, request.prompt))
        return std::nullopt;
    // Starting from a copy keeps labels, choices and limits, so the caller gets its options back
    // with only the answered member changed. The widget's type, not the option's kind, decides
    // which member that is.
    QList<Option> options = request.options;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(fields.at(i)))
            options[i].checked = box->isChecked();
        else if (auto* popUp = qobject_cast<QComboBox*>(fields.at(i)))
            options[i].selected = popUp->currentIndex();
        else if (auto* number = qobject_cast<QSpinBox*>(fields.at(i)))
            options[i].value = number->value();
    }
    return options;
}

bool QtInteraction::runTask(const Task& task)
{
    QProgressDialog panel(dialogParent());
    panel.setWindowModality(Qt::ApplicationModal);
    panel.setWindowTitle(task.title);
    panel.setLabelText(task.text.isEmpty() ? task.title : task.title + "\n" + task.text);
    // Busy until the work first reports a total above 0.
    panel.setRange(0, 0);
    panel.setMinimumDuration(0);
    // Otherwise the panel would reset and hide itself on reaching its maximum, though the work may
    // still be running.
    panel.setAutoClose(false);
    panel.setAutoReset(false);
    panel.setMinimumWidth(380);
    if (!task.cancellable)
        panel.setCancelButton(nullptr);
    PanelProgress progress(panel);
    QObject::connect(&panel, &QProgressDialog::canceled, &panel, [&progress, &panel] {
        progress.cancel();
        panel.setLabelText(QObject::tr("Cancelling..."));
        // The dialog hides itself when cancelled. Showing it again keeps input blocked until the
        // work notices the request and returns.
        panel.show();
    });

    panel.show();
    workServingEvents([&task, &progress] { task.work(progress); });
    panel.hide();
    // Cancel counts even if the work went on to finish, so the caller gets false in that case too.
    return !progress.isCancelled();
}

void QtInteraction::runBehindProgress(const std::function<void()>& work)
{
    // Input waits for the work's result to be applied, so none acts on a half-done operation.
    ++m_behindProgressDepth;
    // User input is held back, not discarded, and arrives once events are served normally again.
    // Other events still run and may come back in here, so the depth is a counter raised before
    // the loop: a nested call takes it from 1 to 2 and back to 1, and isRunningBehindProgress
    // stays true.
    workServingEvents(work, QEventLoop::ExcludeUserInputEvents);
    --m_behindProgressDepth;
}

void QtInteraction::showProgress(const QString& title, const QString& text, int maximum)
{
    // The pointer clears itself if the parent window takes the panel down with it, and the next
    // call then builds a new one.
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
    // Widens the panel for a long title: one 300 pixels wide gives 460, while one of 150 gives 310
    // and falls back to 360.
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
    // A null string keeps the current text, while an empty but non-null one clears it.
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
        // Calls nest, and only the outermost pair touches Qt's stack of override cursors: true,
        // true, false, false takes the depth through 1, 2, 1, 0. A surplus false stops at the
        // depth check, so the count can't go below zero.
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
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

QByteArray QtInteraction::pastedData(const QString& mimeType)
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Absent data and data of zero length both come back as an empty array, so the caller can't
    // tell them apart.
    return mime ? mime->data(mimeType) : QByteArray();
}

void QtInteraction::copyHtml(const QString& html, const QString& plainText)
{
    // Both forms go into one object because a second setMimeData would replace the first. The
    // receiving application picks the form it understands.
    auto* mime = new QMimeData;
    mime->setHtml(html);
    mime->setText(plainText);
    QApplication::clipboard()->setMimeData(mime);
}

void QtInteraction::revealInFileManager(const QStringList& paths)
{
    FileReveal::reveal(paths);
}

void QtInteraction::bringToFront()
{
    if (m_parent) {
        // Shown first, since a hidden window can be neither raised nor activated.
        m_parent->show();
        m_parent->raise();
        m_parent->activateWindow();
    }
}
