#include "LinkHandler.h"

#include "platform/ui/Interaction.h"

void LinkHandler::handleURLEvent(const QUrl& url)
{
    if (!m_registered)
        return;
    // Item and playlist links are not opened by this version; say so rather than drop them.
    m_interaction.inform("This Link Cannot Be Opened",
                         QString("Tellreel does not open links of this kind yet:\n%1").arg(url.toDisplayString()));
}
