#include "FlagOperations.h"

#include "app/PlaylistController.h"

void FlagOperations::setFlagImage(const Sender& sender)
{
    const QList<MoviePtr> selected = m_controller.movieArrayController().selectedObjects();
    for (const MoviePtr& movie : selected) {
        movie->setFlagString(QString::asprintf("%li", static_cast<long>(sender.tag)));
        if (sender.tag == 900)
            movie->setFlag(QString());
        else if (sender.tag >= 901 && sender.tag <= 907)
            movie->setFlag(Movie::flagImageName(sender.tag));
    }
    if (!selected.isEmpty())
        m_controller.reloadTables();
}
