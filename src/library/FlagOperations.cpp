#include "FlagOperations.h"

#include "app/PlaylistController.h"

QString FlagOperations::imageForCode(qint64 code)
{
    switch (code) {
    case 901: return QStringLiteral("flag_Green.png");
    case 902: return QStringLiteral("flag_Yellow.png");
    case 903: return QStringLiteral("flag_Orange.png");
    case 904: return QStringLiteral("flag_Red.png");
    case 905: return QStringLiteral("flag_Purple.png");
    case 906: return QStringLiteral("flag_Blue.png");
    case 907: return QStringLiteral("flag_Grey.png");
    default: return {};
    }
}

void FlagOperations::setFlagImage(const Sender& sender)
{
    const QList<MoviePtr> selected = m_controller.movieArrayController().selectedObjects();
    for (const MoviePtr& movie : selected) {
        movie->setFlagString(QString::asprintf("%li", static_cast<long>(sender.tag)));
        if (sender.tag == 900)
            movie->setFlag(QString());
        else if (sender.tag >= 901 && sender.tag <= 907)
            movie->setFlag(imageForCode(sender.tag));
    }
    if (!selected.isEmpty())
        m_controller.reloadTables();
}
