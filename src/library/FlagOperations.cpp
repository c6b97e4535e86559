/*
 * Stores a flag code and its image on each selected item and redraws the tables if there was one.
 */
#include "FlagOperations.h"

#include "library/MainWindowPort.h"
#include "session/Session.h"

void FlagOperations::setFlagImage(const Sender& sender)
{
    setFlag(sender.tag);
}

void FlagOperations::setFlag(qint64 code)
{
    const QList<MoviePtr> selected = m_session.movieArrayController().selectedObjects();
    for (const MoviePtr& movie : selected) {
        // Stored as decimal text, such as "901", the form ItemFilter compares with.
        movie->setFlagString(QString::asprintf("%li", static_cast<long>(code)));
        if (code == 900)
            movie->setFlag(QString());
        else if (code >= 901 && code <= 907)
            movie->setFlag(Movie::flagImageName(code));
    }
    if (!selected.isEmpty())
        m_window.reloadTables();
}
