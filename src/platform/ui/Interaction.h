#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

// What work running behind the progress panel may tell it. Any thread.
class TaskProgress {
public:
    virtual ~TaskProgress() = default;
    // The panel's title.
    virtual void setTitle(const QString& title) = 0;
    // The line under the title.
    virtual void setText(const QString& text) = 0;
    // How far the work is: `done` of `total` steps; a total of 0 shows a busy bar.
    virtual void setProgress(int /*done*/, int /*total*/) {}
    // The user pressed Cancel; the work should stop and return.
    virtual bool isCancelled() const = 0;
};

// The one way logic talks to the user: alerts, sheets, open and save dialogs,
// text fields, the progress panel and work run behind it, the busy cursor,
// the clipboard, the file manager and bringing the application to the
// front. The Qt implementation shows real dialogs; tests use a scripted one.
// Main thread only.
class Interaction {
public:
    enum class Style { Warning, Informational, Critical };

    struct Alert {
        QString message;
        QString informativeText;
        QStringList buttons;          // first is the default; empty means one "OK"
        Style style = Style::Warning;
        bool sheet = false;           // attached to the front window rather than free-standing
        // The file an alert about a file (unreadable, not writable, damaged) is about.
        // Such an alert is also written to standard error as one line (logLine).
        QString file = {};
    };

    struct OpenRequest {
        QString title;
        QString prompt;               // the confirm button
        QString message;
        QString directory;            // where the dialog starts; empty for the last place
        bool canChooseFiles = true;
        bool canChooseDirectories = false;
        bool canCreateDirectories = false;
        bool allowsMultipleSelection = false;
        QStringList allowedExtensions; // empty allows every file

        // A chooser of one or more existing files, of the given extensions (any when empty).
        static OpenRequest files(const QString& title, const QString& prompt, bool multiple,
                                 const QStringList& extensions = {})
        {
            OpenRequest r;
            r.title = title;
            r.prompt = prompt;
            r.allowsMultipleSelection = multiple;
            r.allowedExtensions = extensions;
            return r;
        }

        // A chooser of one or more existing folders.
        static OpenRequest folders(const QString& title, const QString& prompt, bool canCreate, bool multiple)
        {
            OpenRequest r;
            r.title = title;
            r.prompt = prompt;
            r.canChooseFiles = false;
            r.canChooseDirectories = true;
            r.canCreateDirectories = canCreate;
            r.allowsMultipleSelection = multiple;
            return r;
        }
    };

    struct SaveRequest {
        QString title;
        QString prompt;
        QString directory;
        QString fileName;             // proposed name
        QStringList allowedExtensions; // first is the default extension
        bool canCreateDirectories = true;
        // An optional pop-up of choices under the file name (an export format),
        // each with the extension it switches the name to.
        QStringList choiceTitles;
        QStringList choiceExtensions;
        int selectedChoice = 0;
    };

    struct SaveResult {
        QString path;
        int choice = 0;
    };

    // A small form of labelled text fields.
    struct FieldsRequest {
        QString title;
        QString message;
        QStringList labels;
        QStringList values;           // the fields' starting texts
        QString prompt;               // the confirm button
    };

    // One option of an options form: a checkbox, a pop-up of choices or a whole number.
    struct Option {
        enum class Kind { Check, Choice, Number };
        Kind kind = Kind::Check;
        QString label;
        bool checked = false;
        QStringList choices;
        int selected = 0;
        int value = 0;
        int minimum = 0;
        int maximum = 0;
        QString suffix;               // after a number: its unit
    };

    struct OptionsRequest {
        QString title;
        QString message;
        QString prompt;               // the confirm button
        QList<Option> options;
    };

    // Work for a worker thread. It must not touch records: it gets values and
    // returns values, which the caller applies once runTask has returned.
    struct Task {
        QString title;
        QString text;
        bool cancellable = true;
        std::function<void(TaskProgress&)> work;
    };

    virtual ~Interaction() = default;

    // Returns the index of the button pressed: 0 for the first.
    virtual int runAlert(const Alert& alert) = 0;

    // Paths chosen, or empty when cancelled.
    virtual QStringList runOpenPanel(const OpenRequest& request) = 0;
    virtual std::optional<SaveResult> runSavePanel(const SaveRequest& request) = 0;

    // The fields' texts as confirmed, or nothing when cancelled.
    virtual std::optional<QStringList> runFieldsPanel(const FieldsRequest& request) = 0;

    // The options as confirmed, or nothing when cancelled. A port without forms cancels.
    virtual std::optional<QList<Option>> runOptionsPanel(const OptionsRequest&) { return std::nullopt; }

    // Runs the task's work on a worker thread behind a modal progress panel
    // (with Cancel when cancellable) and returns when the work has returned.
    // Meanwhile the main thread keeps serving events, so the windows paint.
    // False when the user cancelled.
    virtual bool runTask(const Task& task) = 0;

    // Runs work on a worker thread while the shared progress panel stays as it
    // is, and returns when the work has returned. The same rule as a task's
    // work: values in, values out, no records. A port with an event loop keeps
    // serving events meanwhile.
    virtual void runBehindProgress(const std::function<void()>& work)
    {
        std::thread worker(work);
        worker.join();
    }

    // The shared progress panel. A maximum of 0 shows an indeterminate bar.
    virtual void showProgress(const QString& title, const QString& text, int maximum) = 0;
    virtual void updateProgress(int value, const QString& text) = 0;
    virtual void hideProgress() = 0;

    virtual void setBusyCursor(bool busy) = 0;

    virtual void copyText(const QString& text) = 0;
    virtual void copyData(const QString& mimeType, const QByteArray& data) = 0;
    virtual QByteArray pastedData(const QString& mimeType) = 0;
    // Rich text with links: the HTML and its plain text, on the clipboard together.
    virtual void copyHtml(const QString& html, const QString& plainText) = 0;

    // Shows the files selected in the desktop's file manager.
    virtual void revealInFileManager(const QStringList& paths) = 0;

    virtual void bringToFront() = 0;

    // Shorthand for an alert with an informative text and one "OK" button.
    void inform(const QString& message, const QString& informativeText, Style style = Style::Warning)
    {
        runAlert({message, informativeText, {"OK"}, style, false});
    }
    // The same for an alert about a file.
    void informAboutFile(const QString& file, const QString& message, const QString& informativeText)
    {
        runAlert({message, informativeText, {"OK"}, Style::Warning, false, file});
    }

    // An alert as one line of a log: "tellreel: FILE: MESSAGE INFORMATIVE", line breaks as spaces.
    static QString logLine(const Alert& alert);
};
