#pragma once

#include "export/ReviewReport.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Sender.h"

#include <QString>

class Session;
class TaskProgress;

// The review report of the selected playlists, as PDF or HTML (chosen in the
// save dialog), its stills made behind the progress panel with Cancel. A
// cancelled or failed report leaves no file; a failure names the file and why.
class ReviewReportExporter {
public:
    static inline const QString reportTitle = QStringLiteral("Review Report...");
    static inline const QString pdfFormat = QStringLiteral("PDF");
    static inline const QString htmlFormat = QStringLiteral("HTML");

    ReviewReportExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}
    // The stills go through this colour management (it must outlive the exporter).
    void useColourManagement(const ColourManagement* management) { m_colour = management; }

    void exportReviewReport(const Sender& sender);

    // The options form of a report, and the options it confirmed.
    static Interaction::OptionsRequest optionsRequest(const ReviewReport::Options& options);
    static ReviewReport::Options confirmedOptions(const QList<Interaction::Option>& confirmed,
                                                  ReviewReport::Options options);

    // HTML for an .html or .htm path, else PDF.
    static bool isHtmlPath(const QString& path);

    // Makes the report at `path` on the calling thread, telling `progress`
    // (which may cancel). Empty when written; else why not, with *cancelled
    // set when the user stopped it.
    static QString make(const ReviewReport::Contents& contents, const QString& path, TaskProgress& progress,
                        bool* cancelled);

private:
    QList<PlaylistPtr> reportedPlaylists() const;

    Session& m_session;
    Interaction& m_interaction;
    const ColourManagement* m_colour = nullptr;
};
