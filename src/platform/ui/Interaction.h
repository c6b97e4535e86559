#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The one way logic talks to the user: alerts, sheets, open and save dialogs,
// the progress panel, the busy cursor, the clipboard and bringing the
// application to the front. The Qt implementation shows real dialogs; tests
// use a scripted one. Main thread only.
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

    virtual ~Interaction() = default;

    // Returns the index of the button pressed: 0 for the first.
    virtual int runAlert(const Alert& alert) = 0;

    // Paths chosen, or empty when cancelled.
    virtual QStringList runOpenPanel(const OpenRequest& request) = 0;
    virtual std::optional<SaveResult> runSavePanel(const SaveRequest& request) = 0;

    // The shared progress panel. A maximum of 0 shows an indeterminate bar.
    virtual void showProgress(const QString& title, const QString& text, int maximum) = 0;
    virtual void updateProgress(int value, const QString& text) = 0;
    virtual void hideProgress() = 0;

    virtual void setBusyCursor(bool busy) = 0;

    virtual void copyText(const QString& text) = 0;
    virtual void copyData(const QString& mimeType, const QByteArray& data) = 0;
    virtual QByteArray pastedData(const QString& mimeType) = 0;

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
