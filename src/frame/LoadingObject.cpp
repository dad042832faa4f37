/*
 * Asks for the start scene from awake, needing no update.
 */
#include "frame/LoadingObject.h"

#include "host/Host.h"

void LoadingObject::awake() { host().loadScene(StartScene); }
