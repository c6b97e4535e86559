/*
 * Creates the one shared notification object on its first use.
 */
#include "NotificationCenter.h"

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter center;
    return center;
}
