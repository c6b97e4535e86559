#include "SessionLifecycle.h"

#include "app/PlaylistController.h"

void SessionLifecycle::loadTempSession(const Sender&)
{
}

void SessionLifecycle::saveTempSession()
{
}

void SessionLifecycle::dragSessionImport(const QString&)
{
}
